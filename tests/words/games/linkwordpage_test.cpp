#include "words/games/linkword/linkwordpage.h"

#include "words/games/gamepagetesting.h"
#include "words/games/gametesting.h"
#include "words/games/linkword/linkwordctrl.h"
#include "words/steps/wordrandom.h"

#include "uikit/skin/skinsettings.h"
#include "words/games/common/readablecolor.h"

#include <QTest>

#include <fstream>
#include <iterator>
#include <regex>

namespace {

class LinkWordPageTest : public GamePageTest {
protected:
    CLinkWordPage& Open(const WordInfoMap& words)
    {
        SeedWordRandom(11);
        CLinkWordPage& page = GamePageTest::Open<CLinkWordPage>(9, words);
        EXPECT_NE(page.Grid(), nullptr);
        return page;
    }
    static int CellOf(const CLinkWordCtrl& grid, const std::string& strCard)
    {
        for (const auto& [nCell, card] : grid.Board().Cells())
            if (card == strCard)
                return nCell;
        return -1;
    }
    static void ClickCell(CLinkWordCtrl& grid, int nCell, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&grid, button, {}, grid.CellRect(nCell).center());
    }
    static std::set<std::string> Words(const CLinkWordCtrl& grid)
    {
        std::set<std::string> words;
        for (const auto& [nCell, card] : grid.Board().Cells())
            if (card.rfind("0|", 0) == 0)
                words.insert(card.substr(2));
        return words;
    }
};

TEST_F(LinkWordPageTest, NextGroupDealsEveryGroupInTurn)
{
    CLinkWordPage& page = Open(MakeNumberedWords(19));
    CLinkWordCtrl& grid = *page.Grid();
    EXPECT_EQ(page.GroupCount(), 2);
    EXPECT_EQ(page.GroupIndex(), 0);
    EXPECT_EQ(grid.Board().Cells().size(), 36u);
    EXPECT_TRUE(WaitText(page.Html(), "GroupInfo", "第1组/共2组"));
    EXPECT_NE(Text(page.Html(), "Title").find("共19个单词"), std::string::npos);
    const std::set<std::string> first = Words(grid);

    // The step's words are shuffled: the second group is the one word the first lacks.
    m_fixture.Command("Click_NextGroup", &page);
    EXPECT_EQ(page.GroupIndex(), 1);
    ASSERT_EQ(grid.Board().Cells().size(), 2u);
    const std::string strLast = *Words(grid).begin();
    EXPECT_EQ(first.count(strLast), 0u);
    EXPECT_NE(grid.Board().CardAt(0).substr(0, 1), grid.Board().CardAt(1).substr(0, 1));
    EXPECT_TRUE(WaitText(page.Html(), "GroupInfo", "第2组/共2组"));

    // After the last group the first comes again, in a new layout.
    m_fixture.Command("Click_NextGroup", &page);
    EXPECT_EQ(page.GroupIndex(), 0);
    EXPECT_EQ(Words(grid), first);
}

TEST_F(LinkWordPageTest, ClicksLinkSpeakAndScore)
{
    WordInfoMap words;
    words.emplace(1, MakeGameWord("apple pie", "n. 苹果派#n. 馅饼"));
    words.emplace(2, MakeGameWord("well-known", "adj. 著名的"));
    words.emplace(3, MakeGameWord("o'clock", "adv. 点钟"));
    words.emplace(4, MakeGameWord("<b>bold</b>", "粗体 & 标记"));
    CLinkWordPage& page = Open(words);
    CLinkWordCtrl& grid = *page.Grid();
    ASSERT_EQ(grid.Board().Cells().size(), 8u);
    // The senses of a meaning are joined for the card.
    const int pie = CellOf(grid, "0|apple pie"), pieMeaning = CellOf(grid, "1|n. 苹果派；n. 馅饼");
    const int known = CellOf(grid, "0|well-known"), knownMeaning = CellOf(grid, "1|adj. 著名的");
    ASSERT_GE(pie, 0);
    ASSERT_GE(pieMeaning, 0);

    // A wrong link: the word is heard, the error counted and sounded.
    ClickCell(grid, pie);
    ClickCell(grid, knownMeaning);
    EXPECT_EQ(m_speaker.calls, std::vector<std::string>{"speak:apple pie"});
    EXPECT_EQ(m_sounds, std::vector<int>{kWrongSound});
    EXPECT_TRUE(WaitText(page.Html(), "ErrorCount", "1"));
    EXPECT_EQ(grid.Board().SelectedCell(), -1);

    // Right-click drops a selection; nothing is counted.
    ClickCell(grid, pieMeaning);
    ClickCell(grid, pieMeaning, Qt::RightButton);
    EXPECT_EQ(grid.Board().SelectedCell(), -1);

    // A right link, meaning first.
    ClickCell(grid, pieMeaning);
    ClickCell(grid, pie);
    EXPECT_EQ(grid.Board().RightCount(), 1);
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "1"));
    EXPECT_EQ(m_sounds.back(), kRightSound);
    EXPECT_EQ(CellOf(grid, "0|apple pie"), -1);

    // Sound off: the settings keep it, words are still heard, links are silent.
    SetChecked(page, page.Html(), "chk_OpenVoice", false);
    EXPECT_EQ(Setting("LinkWord", "OpenVoice"), "0");
    const std::size_t nSounds = m_sounds.size();
    ClickCell(grid, known);
    ClickCell(grid, knownMeaning);
    EXPECT_EQ(m_sounds.size(), nSounds);
    EXPECT_EQ(m_speaker.calls.back(), "speak:well-known");
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "2"));

    // Mid-game, with a card selected and markup in a card shown as text.
    ClickCell(grid, CellOf(grid, "0|<b>bold</b>"));
    SaveScreen(*m_pPage, "linkword.png");

    // Activation deals anew with both counts at 0.
    page.SendMessage(WM_PAGE_ACTIVATE, 1, 0);
    EXPECT_EQ(grid.Board().Cells().size(), 8u);
    EXPECT_TRUE(WaitText(page.Html(), "RightCount", "0"));
    EXPECT_EQ(m_speaker.calls.back(), "voice:0");
}

TEST_F(LinkWordPageTest, EmptyStepLeavesTheGridAlone)
{
    CLinkWordPage& page = Open({});
    EXPECT_EQ(page.GroupCount(), 0);
    EXPECT_TRUE(page.Grid()->Board().Cells().empty());
    m_fixture.Command("Click_NextGroup", &page);
    EXPECT_EQ(page.GroupIndex(), 0);
    ClickCell(*page.Grid(), 0);
    ClickCell(*page.Grid(), 1);
    EXPECT_EQ(page.Grid()->Board().ErrorCount(), 0);
}

// The skins as the program installs them: tile colours of plain and selected cards.
struct SkinTiles {
    std::string strFolder;
    COLORREF crTitle = 0;
    COLORREF crButton = 0;
};

std::vector<SkinTiles> InstalledSkins()
{
    std::ifstream file(std::string(KORV_APP_DIR) + "/Skin/Skin.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex skin(R"re(Folder="([^"]+)" TitleBK="([0-9A-Fa-f]{6})" ButtonBK="([0-9A-Fa-f]{6})")re");
    auto colour = [](const std::string& hex) {
        const unsigned long n = std::stoul(hex, nullptr, 16);
        return RGB(static_cast<int>(n >> 16 & 0xFF), static_cast<int>(n >> 8 & 0xFF), static_cast<int>(n & 0xFF));
    };
    std::vector<SkinTiles> skins;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), skin); it != std::sregex_iterator(); ++it)
        skins.push_back({(*it)[1], colour((*it)[2]), colour((*it)[3])});
    return skins;
}

// Words and meanings on the tiles read at 4.5:1 at least on every skin, selected or
// not, in the colour drawn, and keep their red and blue where the tile allows a hue.
TEST_F(LinkWordPageTest, CardTextIsReadableOnEverySkin)
{
    CLinkWordPage& page = Open(MakeNumberedWords(4));
    CLinkWordCtrl& grid = *page.Grid();
    SkinSettings& settings = GetSkinSettings();
    const SkinSettings saved = settings;
    const std::vector<SkinTiles> skins = InstalledSkins();
    ASSERT_GE(skins.size(), 4u);
    // One card selected: its tile takes the title colour.
    ClickCell(grid, 0);
    ASSERT_EQ(grid.Board().SelectedCell(), 0);
    for (const SkinTiles& skin : skins) {
        SCOPED_TRACE(skin.strFolder);
        settings.crTitleBK = skin.crTitle;
        settings.crButtonBK = skin.crButton;
        for (bool bSelected : {false, true}) {
            const COLORREF crTile = bSelected ? skin.crTitle : skin.crButton;
            for (bool bWord : {true, false}) {
                SCOPED_TRACE(std::string(bWord ? "word" : "meaning") + (bSelected ? " selected" : ""));
                const COLORREF crText = grid.CardTextColor(bWord, bSelected);
                EXPECT_GE(ContrastRatio(crText, crTile), 4.5);
                const int r = GetRValue(crText), g = GetGValue(crText), b = GetBValue(crText);
                if (bWord)
                    EXPECT_TRUE(r >= g && r >= b) << r << "," << g << "," << b;
                else
                    EXPECT_TRUE(b >= r && b >= g) << r << "," << g << "," << b;
            }
        }
        // The cards are drawn in those colours: the strongest ink on a word's tile.
        grid.update();
        const QImage image = grid.grab().toImage();
        for (const auto& [nCell, strCard] : grid.Board().Cells()) {
            const QRect rc = grid.CellRect(nCell).adjusted(4, 4, -4, -4);
            const COLORREF crTile = nCell == grid.Board().SelectedCell() ? skin.crTitle : skin.crButton;
            double dStrongest = 1;
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                for (int x = rc.left(); x <= rc.right(); ++x) {
                    const QColor p = image.pixelColor(x, y);
                    dStrongest = std::max(dStrongest, ContrastRatio(RGB(p.red(), p.green(), p.blue()), crTile));
                }
            EXPECT_GE(dStrongest, 4.5) << strCard;
        }
        if (skin.strFolder == "Windows8Coral")
            SaveScreen(grid, "linkword-cards.png");
    }
    settings = saved;
}

}  // namespace
