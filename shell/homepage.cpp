/*
 * Paints the program's home page: a white left area and a grey right column, four headings, and
 * numbered text links. Clicking a link passes its help topic to the owner's callback. The captions
 * are stored scrambled and decoded once at construction, in traditional or simplified form. The
 * product variant, chosen by the executable's title, supplies the first heading, the introduction
 * and six links. Three image buttons live in a control host, and the two right-hand ones are
 * re-anchored to the right edge on every resize. A button click comes back as WM_SKIN_BUTTON and
 * opens a web address through a replaceable opener.
 */
#include "shell/homepage.h"

#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "resources/homepages/homedialogs.h"
#include "uikit/help/webaddress.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace {

// Headings 2 to 4 and the links for kinds of learners, the same in every variant.
constexpr const char* kHeading2 = "IPAJJMFXIGFSCFJLHTIVHQJMDJEZ";  // 从这里开始学习
constexpr const char* kHeading3 = "GFIFDJIHHQDBEXCQGQBRDWCQANGPILAS";  // 适合你的学习方法
constexpr const char* kHeading4 = "HCHPFXFVAXDYFZIN";  // 遇到问题
constexpr const char* kLearner20 = "HHJHDNANECFUJRJCDWCHFWIGAXFPFWFFCFDKHKHLCIHOJLCBIVHACEDICRAN";  // 中小学生：与课本同步，打好基础
constexpr const char* kLearner21 = "IDGXHOIDJQECJHDGFXEEASIWBOBOEJBZHFGFJQEIBQGWCOEAHAEU";  // 高中生：高考词汇与阅读训练
constexpr const char* kLearner22 = "IPBPFZEFDPAMEIBUHFGWETFVCWBVIXIGDOFDDFFYEMBCIQEGDGCRJTBKHSGM";  // 大学生：四六级、考研一站式备考
constexpr const char* kLearner23 = "GGBNAHAZGOFTBODNBHCYHLGGCIBEJNBXGLCIJKHPBGBCBMGIJFDWESHO";  // 上班族：利用碎片时间提升英语
constexpr const char* kLearner24 = "GOIBEOAUBMDJININCWHPHRAOIEHJJKEIEKCYBYCDFRIQBPFT";  // 零基础：从第一个单词开始
constexpr const char* kMobilePage = "ADFXHRDNEMBPJPAYCXGHFJGCJGIJGQATEQCLEEEMFMINEBGFELEZBNCMBCBVFY";  // https://www.korvane.com/mobile/

// A product variant: the program title that selects it (scrambled; none for the
// variant of every other title), heading 1, the two lines of introduction, the
// captions of links 10 to 14 and 30, and the help topics of those six links.
struct HomeVariant {
    // Decoded with flag 0 and compared with the program title ignoring case. A null title marks
    // the fallback variant.
    const char* scrambledTitle;
    // Index 0 is heading 1, indexes 1 and 2 are the introduction lines (links 0 and 1), indexes 3
    // to 7 are links 10 to 14, and index 8 is link 30.
    std::array<const char*, 9> scrambledTexts;
    // Index i serves link 10 + i for i from 0 to 4, and index 5 serves link 30.
    std::array<const char*, 6> targets;
};

// VariantOf returns the first entry whose title matches and otherwise returns the last entry. The
// null-title variant must therefore stay last.
constexpr std::array<HomeVariant, 4> kVariants = {{
    {"BGIGHHFVBKCPDCCMABDK",
     {
        "IAGKJTJRJHBNHHFHJFGVEOJVBFCWJRELCCGWIFJIHIEKEAJOCDBJDNAEBSCNALDM",  // 欢迎使用 Korvane 英语学习 标准版
        "IKDRCTEYBFICDWFKALARHZIPBECSHZEDBZBDGPHXAKJVBECKJDCOBBCYCKEEAFERIYGWDOBWFEIVGCDBITIYGFBWGYFCHBGT",  // 背单词、练口语、读课文，标准版帮你打好英语基础。
        "IOJIACBLFPFUHWIFHXIOGOBQBGFJBZHOJADYAOJPGJGDFMGBHGFGBOJACDHZCGAOAKHYISJMBMIS",  // 点击下面的链接，查看各模块的使用方法。
        "IKDRCTEYBFICDYETCNGZHODJEHFJITGMHYDLGQFDJVAQ",  // 背单词：十阶段科学复习
        "IEJFAZBLBJDOHWJSCBBCFAGDIEJIAUCXIUHQHZBK",  // 口语对话：分角色跟读
        "HJEPENDLCSFLGTAUBAHAHFBFCNFMJIFDGLJIDIFR",  // 阅读：逐句朗读与查词
        "HGFKBLFICHFNIOIJDPJSJHAMDIIEFLCA",  // 自己制作单词课程
        "GIHCBAJFEAIDGRAIHICCGSCICPAHCMCH",  // 下载更多阅读课程
        "HEDUHBHHHXGKFUHGDHDLCWES",  // 学习方法问答
     },
     {"html/word/index.html",
         "html/spoken/index.html",
         "html/read/index.html",
         "html/word/createlesson.html",
         "html/read/download.html",
         "html/question/index2.html"}},
    {"BGIGHHFVBKCPDCCPGGBA",
     {
        "IAGKJTJRJHBNHHFHJFGVEOJVBFCWJRELCCGWIFJIHIEKEAJOCDBJCJJHDQGFFFEL",  // 欢迎使用 Korvane 英语学习 专业版
        "HGJGIRAGIXGBHUFWDAEFBWATBBGLFACZGBHUJCFKAVEIEQHGHKAYIJGBBFIRDRJIEDDSIHIGJTFMFEGAESJSIVHHJJFRBZBYJRHAHHEL",  // 专业版加强了听力与电影模块，让你在真实语境中学英语。
        "IOJIACBLFPFUHWIFHXIOGOBQBGFJBZHOJADYAOJPGJGDFMGBHGFGBOJACDHZCGAOAKHYISJMBMIS",  // 点击下面的链接，查看各模块的使用方法。
        "IOGYCVIIDICFEZGRGCGECZDQCUABDRGCHCINGFBMFIBWBWDXAQFSDNDX",  // 单词学习入门：三步开始背单词
        "GLBRDZHRCZBXEOGBJSALBAGRFZBEDFGCJDCUDLEBJSHS",  // 听力：逐句精听音频课程
        "IOJMANACDGICBYEKHVJDEQHFAFGSHRCHESFBCLETFKGUCQAZBNCC",  // 电影：双语字幕看大片学英语
        "GIHCBAJFEAIDGRAIGKIYDSGRBFIIGCFV",  // 下载更多听力课程
        "GJJEBCARGMJMHKFAIHHWGMAKDVBZ",  // 为影片准备字幕
        "IIJPDPBYGUIYANCTHDBSDSBY",  // 常见问题解答
     },
     {"html/word/index2.html",
         "html/audio/index.html",
         "html/media/index.html",
         "html/audio/download.html",
         "html/media/download.html",
         "html/question/index.html"}},
    {"BGIGHHFVBKCPDCDIGIJB",
     {
        "IAGKJTJRJHBNHHFHJFGVEOJVBFCWJRELCCIEFSCVCPCBBVJGDZ",  // 欢迎使用 Korvane 单词专家
        "HGJGIUGRJMBLFKJPAIHXACADFUAUHCCJEZCRILGNBJCIJMCBFOAIBXBKFJFBFHIEGQHVCDAXJTBUFSDXELGGAQFP",  // 专注背单词：学习、测试、复习和记录一气呵成。
        "IOJIACBLFPFUHWIFHXIOGOBQBGFJBZHOJADYAOJPIOFHAXEECEJQHZGHIVACBHCTALIT",  // 点击下面的链接，查看每一步的做法。
        "IKDRCTEYBFICDYETCNGZHODJEHFJITGMHYDLGQFDJVAQ",  // 背单词：十阶段科学复习
        "IOGYCVIICBDBJUHLIFBJFAJPCEJAFUJGEXAREECVFABL",  // 单词测试：检查掌握程度
        "IDIIIXFTIMHVIAGKBQGQFHEJIKAABKHVFKBRCIHXDUCYGEFO",  // 复习：每天完成到期的单词
        "HEDUHBHHHQDOICEOFBFYEEFQHAANCXFFGQCRDJBRHOBG",  // 学习记录：图表一目了然
        "HGFKBLFICHFNIOIJDPJSJHAMDIIEFLCA",  // 自己制作单词课程
        "HEDUHBHHHXGKFUHGDHDLCWES",  // 学习方法问答
     },
     {"html/word/index.html",
         "html/word/test.html",
         "html/word/review.html",
         "html/word/record.html",
         "html/word/createlesson.html",
         "html/question/index2.html"}},
    {nullptr,
     {
        "IAGKJTJRJHBNHHFHJFGVEOJVBFCWJRELCCGWIFJIHIEKEAJOCD",  // 欢迎使用 Korvane 英语学习
        "IKDRCTEYBFICDWFKALARHZIPBECSHZEDBZBDGPHXAKJVBCDPDCJMJAITESFUFDAHIGHFBVJAGYGJGMITHMJHIRJCBRHJIZITBBABEAABEOFXHTITCVDM",  // 背单词、练口语、读课文、听录音、看电影，一个程序全部搞定。
        "ILACCTCXGAJIFVHOHRDHJREWFYBPBCAGBLDICJHIAFGDCHBCHIHEJSDJBPEVEDIF",  // 按 F1 可随时打开当前模块的帮助。
        "IKDRCTEYBFICDYETCNGZHODJEHFJITGMHYDLGQFDJVAQIRAFJSFFASBWCVDIDIIBAJFEBRHQ",  // 背单词：十阶段科学复习，牢记每个单词
        "IEJFAZBLBJDOHWJSCBBCFAGDIEJIAUCXIUHQHZBKGJCREUDPCVINFUCYDNFM",  // 口语对话：分角色跟读，纠正发音
        "HJEPENDLCSFLGTAUBAHAHFBFCNFMFAHTIBDQENFEDTIHGOFD",  // 阅读：逐句朗读，随点随查
        "GLBRDZHRCZBXEKHGGEDLIOCUANIEAAEXGJDRESFWGXJLCHDTIPBKESFSJOFJJJFK",  // 听力：音频课程与英文歌曲逐句精听
        "IOJMANACDGICBYEKHVJDEQHFAFGSHRCHESFBCLETFKGUCQAZBNCC",  // 电影：双语字幕看大片学英语
        "IIJPDPBYGUIYANCTHDBSDSBY",  // 常见问题解答
     },
     {"html/word/index.html",
         "html/spoken/index.html",
         "html/read/index.html",
         "html/audio/index.html",
         "html/media/index.html",
         "html/question/index.html"}},
}};

// Paired by index with kLearnerTargets, so both arrays must keep the same length and order.
constexpr std::array<std::pair<int, const char*>, 5> kLearnerLinks = {{
    {20, kLearner20},
    {21, kLearner21},
    {22, kLearner22},
    {23, kLearner23},
    {24, kLearner24},
}};

constexpr std::array<const char*, 5> kLearnerTargets = {
    "html/user/zhongxiaoxue.html", "html/user/gaozhong.html", "html/user/daxuesheng.html",
    "html/user/office.html", "html/user/lingjichu.html"};

// The grey right column's width in pixels. Its left edge, R - 240, is also where the vertical
// divider is drawn.
constexpr int kRightColumn = 240;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX;

// For example, a title that matches no scrambled title, or an empty title, gets the final,
// null-title variant.
const HomeVariant& VariantOf(const std::string& strExeTitle)
{
    for (const HomeVariant& variant : kVariants)
        if (variant.scrambledTitle && str::EqualsNoCase(strExeTitle, DecodeText(variant.scrambledTitle, 0)))
            return variant;
    return kVariants.back();
}

LogFont MessageFont(LONG nHeight, const char* pszFace)
{
    LogFont lf;
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = pszFace;
    return lf;
}

}  // namespace

// The default opener sends addresses to OpenWebAddress; SetUrlOpener can replace it, and a null
// opener makes the buttons do nothing.
CMainPage::CMainPage(QWidget* pParent, ShowHelpFn showHelp, const std::string& strExeTitle)
    : Dialog(MainPageTemplate(), pParent),
      m_lfHeading(MessageFont(22, "黑体")),
      m_lfText(MessageFont(14, "宋体")),
      m_lfSection(MessageFont(20, "黑体")),
      m_lfLink(MessageFont(14, "宋体")),
      m_showHelp(std::move(showHelp)),
      m_openUrl([this](const std::string& strUrl) { OpenWebAddress(this, strUrl); })
{
    // The links are filled before the first paint, because DrawLink would otherwise create empty
    // entries.
    FillLinks(strExeTitle);
    // paintEvent fills the whole page itself (both column rectangles), so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnMessage(WM_SIZE, &CMainPage::OnSize);
    OnMessage(WM_LBUTTONDOWN, &CMainPage::OnLButtonDown);
    OnMessage(WM_MOUSEMOVE, &CMainPage::OnMouseMove);
    OnMessage(WM_LBUTTONUP, &CMainPage::OnLButtonUp);
    OnMessage(WM_SKIN_BUTTON, &CMainPage::OnSkinButton);
}

CMainPage::~CMainPage() = default;

void CMainPage::FillLinks(const std::string& strExeTitle)
{
    const BOOL bTraditional = GetTraditionalChinese();
    const auto decode = [bTraditional](const char* pszScrambled) { return DecodeText(pszScrambled, bTraditional); };
    const HomeVariant& variant = VariantOf(strExeTitle);
    m_strHeadings[0] = decode(variant.scrambledTexts[0]);
    m_strHeadings[1] = decode(kHeading2);
    m_strHeadings[2] = decode(kHeading3);
    m_strHeadings[3] = decode(kHeading4);
    // The introduction lines are kept as links 0 and 1 with no target. OnLButtonDown ignores
    // numbers up to 9, so these lines are not clickable.
    m_links[0] = HomeLink{decode(variant.scrambledTexts[1]), "", {}};
    m_links[1] = HomeLink{decode(variant.scrambledTexts[2]), "", {}};
    // For example, variant text 3 with target 0 becomes link 10, and text 7 with target 4 becomes
    // link 14.
    for (int i = 0; i < 5; ++i)
        m_links[10 + i] = HomeLink{decode(variant.scrambledTexts[3 + i]), variant.targets[i], {}};
    m_links[30] = HomeLink{decode(variant.scrambledTexts[8]), variant.targets[5], {}};
    for (std::size_t i = 0; i < kLearnerLinks.size(); ++i)
        m_links[kLearnerLinks[i].first] = HomeLink{decode(kLearnerLinks[i].second), kLearnerTargets[i], {}};
}

BOOL CMainPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    CreateHomeButtons();
    return TRUE;
}

void CMainPage::CreateHomeButtons()
{
    // Clearing the host first keeps a repeated call from leaving duplicate buttons with the same
    // ids.
    m_host.DeleteAll();
    const HWND hOwner = GetSafeHwnd();
    const std::string& strCommon = GetSkinSettings().strCommonFolder;
    const struct {
        int nID;
        const char* pszImage;
    } buttons[] = {{ID_PICTURE, "Main_Image.png"}, {ID_WEB_SITE, "Main_AD.png"}, {ID_MOBILE, "Android_LearnWord.png"}};
    for (const auto& button : buttons) {
        // Buttons are created with empty rectangles; PlaceButtons gives them their places just
        // below.
        auto pButton = std::make_unique<CImageButton>(hOwner, button.nID, 0, 0, 0, 0, "");
        pButton->SetImage(strCommon + button.pszImage, 1);
        m_host.Add(std::move(pButton));
    }
    PlaceButtons();
}

void CMainPage::PlaceButtons()
{
    // Only the two right-hand buttons depend on the width. With a width of 800, the web-site
    // button spans x 570 to 790 and y 8 to 211, and the mobile button spans x 568 to 632 and y 228
    // to 292. The picture stays at 18,18 to 178,138.
    const int R = width();
    const int T = 0;
    if (CControlBase* p = FindControl(ID_PICTURE))
        p->m_rect = {18, 18, 178, 138};
    if (CControlBase* p = FindControl(ID_WEB_SITE))
        p->m_rect = {R - 230, T + 8, R - 10, T + 211};
    if (CControlBase* p = FindControl(ID_MOBILE))
        p->m_rect = {R - 232, T + 228, R - 168, T + 292};
}

void CMainPage::DrawLink(QPainter& dc, int nLink, const CRect& rc)
{
    // A missing number gets an empty entry, as the map's lookup makes one.
    HomeLink& link = m_links[nLink];
    DrawSkinText(dc, link.strCaption, rc, kTextFormat);
    link.rect = rc;
}

void CMainPage::paintEvent(QPaintEvent* pEvent)
{
    // Kept for DrawControls, which receives the whole client area but should redraw only the
    // controls in the damaged region.
    m_rcUpdate = CRect::FromQRect(pEvent->rect());
    const int R = width();
    const int B = height();
    QPainter dc(this);
    dc.setClipRect(pEvent->rect());

    dc.fillRect(QRect(0, 0, R - kRightColumn, B), Qt::white);
    dc.fillRect(QRect(R - kRightColumn, 0, kRightColumn, B), QColor(0xFA, 0xFA, 0xFA));
    dc.setPen(QPen(QColor(0xDA, 0xDA, 0xDA), 1));
    dc.drawLine(R - kRightColumn, 0, R - kRightColumn, B);
    // The horizontal divider at y 220 falls between the web-site button, which ends at 211, and
    // the mobile button, which starts at 228.
    dc.drawLine(R - kRightColumn, 220, R, 220);

    dc.setPen(Qt::black);
    dc.setFont(MakeFont(m_lfHeading));
    // Heading 1 and the introduction start at x 200, to the right of the picture, which ends at x
    // 178.
    DrawSkinText(dc, m_strHeadings[0], {200, 24, R, 48}, kTextFormat);
    dc.setFont(MakeFont(m_lfText));
    for (int i = 0; i < 2; ++i)
        DrawLink(dc, i, {200, 64 + 24 * i, R, 82 + 24 * i});

    dc.setFont(MakeFont(m_lfSection));
    DrawSkinText(dc, m_strHeadings[1], {24, 150, R, 182}, kTextFormat);
    dc.setFont(MakeFont(m_lfLink));
    // Each link is 26 pixels high. Link 10 spans y 182 to 208 and link 14 spans y 286 to 312, just
    // above heading 3 at 315.
    for (int n = 10; n <= 14; ++n)
        DrawLink(dc, n, {32, 26 * n - 78, 260, 26 * n - 52});

    dc.setFont(MakeFont(m_lfSection));
    DrawSkinText(dc, m_strHeadings[2], {24, 315, R, 347}, kTextFormat);
    dc.setFont(MakeFont(m_lfLink));
    // Link 20 spans y 347 to 373 and link 24 spans y 451 to 477, just above heading 4 at 480.
    for (int n = 20; n <= 24; ++n)
        DrawLink(dc, n, {32, 26 * n - 173, 260, 26 * n - 147});

    dc.setFont(MakeFont(m_lfSection));
    DrawSkinText(dc, m_strHeadings[3], {24, 480, R, 512}, kTextFormat);
    dc.setFont(MakeFont(m_lfLink));
    DrawLink(dc, 30, {32, 512, 260, 538});

    DrawControls(dc, CRect{0, 0, R, B});
}

void CMainPage::DrawControls(QPainter& dc, const CRect&)
{
    // Draws the host's controls inside the rectangle stored by paintEvent, not the rcClient
    // argument.
    m_host.DrawControls(dc, m_rcUpdate, true);
}

void CMainPage::OnSize(WPARAM, LPARAM)
{
    // Re-anchors the right-hand buttons to the new width, then repaints the whole page.
    PlaceButtons();
    update();
}

void CMainPage::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    // Links are tested in ascending number order, and the first hit handles the click without
    // reaching the buttons.
    for (const auto& [nLink, link] : m_links) {
        // Links up to 9 are plain text. A rectangle with equal top and bottom belongs to a link
        // that has never been drawn.
        if (nLink > 9 && link.rect.top != link.rect.bottom && link.rect.PtInRect(pt)) {
            if (m_showHelp)
                m_showHelp(link.strTarget);
            return;
        }
    }
    // The press reaches the host only when its hot control, the one set by mouse moves, lies under
    // the point.
    if (m_host.m_pHotControl && m_host.m_pHotControl->m_rect.PtInRect(pt))
        m_host.OnLButtonDown(pt);
}

void CMainPage::OnMouseMove(WPARAM, LPARAM lParam)
{
    m_host.OnMouseMove(PointOf(lParam));
}

void CMainPage::OnLButtonUp(WPARAM, LPARAM lParam)
{
    // The host returns the control released over, and its id goes through the same WM_SKIN_BUTTON
    // path that OnSkinButton handles.
    if (CControlBase* pClicked = m_host.OnLButtonUp(PointOf(lParam)))
        SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(pClicked->m_nID), 0);
}

void CMainPage::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (!m_openUrl)
        return;
    // ID_PICTURE has no action here; only the two right-hand buttons open addresses.
    if (wParam == ID_WEB_SITE)
        m_openUrl(ProductWebSite());
    else if (wParam == ID_MOBILE)
        m_openUrl(DecodeText(kMobilePage, 0));
}
