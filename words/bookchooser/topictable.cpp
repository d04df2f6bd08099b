/*
 * Turns a fixed table of subject groups, each with its topics in one blank-separated string, into
 * a list of groups that is built once on first use. From that list it also builds a map from
 * "group|topic" index keys to the place each topic's words come from. TopicGroups keeps its result
 * for the rest of the run. BuildTopicTable walks that list and returns a fresh map on each call. A
 * topic ending in '*' maps to its own name without the star; any other topic maps to its group
 * name and its topic name joined by '|'.
 */
#include "words/bookchooser/topictable.h"

#include "platform/strutil.h"

namespace {

// One row of the fixed table, split into topics only the first time TopicGroups runs.
struct GroupRow {
    const char* pszName;
    const char* pszTopics;  // blank-separated
};

// A row's position is its group number in the table keys, and a topic's place in its row is its
// topic number, so inserting or reordering entries renumbers every later key.
constexpr GroupRow kGroups[] = {
    {"人体", "身体 头 手 腿"},
    {"汽车", "汽车 汽车外设 内部 电气 维修 驾驶 品牌"},
    {"经济", "经济 资本 信贷 生产 耗费 利润 税 世贸"},
    {"交通", "汽车 道路 障碍 道路安全 事故 保险"},
    {"摄影", "摄影 器材 显影"},
    {"物理", "力学 电学 磁学 光学"},
    {"农业", "农业 农场牧场 耕作 农机设备 农牧产品"},
    {"艺术", "艺术 文学 绘画 雕塑 建筑"},
    {"船", "种类 主要部分 帆具"},
    {"娱乐", "马戏 游乐场 舞蹈 其他"},
    {"教育", "教育 科目 学校 教学用品"},
    {"地理", "地理 地图 方位 河海 山脉"},
    {"互联网", "常识 协议 规范"},
    {"法律", "法律 法院 职能 初步调查 诉讼程序 违法 刑罚 其他词汇"},
    {"体育运动", "运动 竞技 体育项目 球类 水上运动 车类 赛马 棒球 足球 游泳 网球"},
    {"搏击竞技", "摔跤 柔道 跆拳道 拳击"},
    {"工作", "工作 劳动条件 劳工冲突 职业 职位"},
    {"动物", "哺乳动物 禽类 爬行动物 鱼类 昆虫 甲壳动物 蠕虫"},
    {"交通运输", "公共汽车 航空 船 铁路"},
    {"电讯", "邮局 电报 电话"},
    {"工具", "木工 机械 园艺 装饰 其他"},
    {"宗教", "宗教 宗教意识 冥世 圣书 神职人员 宗教场所 圣事 祈祷"},
    {"自行车", "一般 构造 维修"},
    {"化学", "试验用具 化合 元素 化合物 化学反应"},
    {"民用航空", "种类 民用航空 飞机 空港 旅行"},
    {"服装", "服装 妆品饰品"},
    {"商业", "商业 市场 组织管理 会计结算 价格 支付"},
    {"会议", "会 会者 议程"},
    {"建筑", "建筑 工作人员 建材 工具 机器 建筑物"},
    {"货币", "国家货币 货币"},
    {"家庭", "人口 家庭 计划 人口普查"},
    {"食品", "食品 餐类 调味 饮料 餐馆"},
    {"外交", "外交机构 外交人员 外交事务 外交活动"},
    {"游戏", "室内游戏 棋类 牌类 儿童游戏 其他"},
    {"保险税收", "保险"},
    {"国际关系", "国际关系 联合国* 和平共处 国际组织"},
    {"亲属", "家族 父母子女 其他"},
    {"烹饪", "厨房 烹调 菜名"},
    {"数学", "数字 几何"},
    {"医学", "医学 疾病* 手术"},
    {"矿业", "采矿 矿物 煤矿"},
    {"电影", "电影 摄制 影片类型 演员 工作人员 放映"},
    {"音乐", "音乐 音乐形式 击键乐器 弦乐器 管乐器 打击乐器"},
    {"石油化工", "开采 产品"},
    {"植物", "花 树 景观植物"},
    {"广播电视", "一般 广播 电视 节目制作"},
    {"铁路", "铁路 客运 车辆 机车 线路"},
    {"纺织", "纺织 纺织品 化学纤维"},
    {"戏剧", "剧目 排演 演出 剧场"},
    {"城市", "城市 街区 居民 市政 交通"},
    {"其他一", "航天* 卫生间* 颜色* 计算机* 星座* 农作物* 疾病* 家畜家禽*"},
    {"其他二", "节日* 花卉* 水果* 旅馆* 政府* 图书馆* 冶金* 蔬菜* 民族*"},
    {"其他三", "报纸* 核能* 出版* 罗马数字* 河流* 航海* 购物* 旅行* 天气*"},
};

}  // namespace

const std::vector<TopicGroup>& TopicGroups()
{
    // A function-local static is initialised once, on the first call, and every later call returns
    // a reference to that same list.
    static const std::vector<TopicGroup> groups = [] {
        std::vector<TopicGroup> list;
        for (const GroupRow& row : kGroups) {
            TopicGroup group{row.pszName, {}};
            // If Split yields empty pieces, they are dropped here, so they never take a topic
            // number.
            for (const std::string& topic : str::Split(row.pszTopics, ' '))
                if (!topic.empty())
                    group.topics.push_back(topic);
            list.push_back(std::move(group));
        }
        return list;
    }();
    return groups;
}

TopicTable BuildTopicTable()
{
    TopicTable table;
    const std::vector<TopicGroup>& groups = TopicGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t t = 0; t < groups[g].topics.size(); ++t) {
            const std::string& topic = groups[g].topics[t];
            // Keys use 0-based indices, so topic 0 of group 5 is "5|0". The map orders its keys as
            // strings, so "10|0" sorts before "2|0".
            const std::string key = std::to_string(g) + "|" + std::to_string(t);
            // Example: "联合国*", topic 1 of group 35, maps to "联合国", while "力学" at "5|0" maps to
            // "物理|力学". "疾病*" appears in two groups, so two keys map to the same name.
            if (!topic.empty() && topic.back() == '*')
                table[key] = topic.substr(0, topic.size() - 1);
            else
                table[key] = groups[g].strName + "|" + topic;
        }
    }
    return table;
}
