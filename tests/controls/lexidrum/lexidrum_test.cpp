/*
 * Tests the word-list control directly. It covers index parsing, dictionary file paths,
 * incremental search, switching between English- and Chinese-keyed dictionaries, broken
 * installations, scrolling, key, wheel and mouse input, highlight painting and the font and colour
 * setters. LexidrumFixture sets the application folder to a temporary folder, and InstallBoth
 * writes both test dictionaries and their index. Control then creates the control lazily, at a
 * fixed size inside a shown host, and calls Init. MessageLog answers every message box and records
 * it, while the host records each change notice the control sends.
 */
#include "controls/lexidrum/dictionarylist.h"
#include "controls/lexidrum/lexidrumctrl.h"
#include "controls/lexidrum/lexidrumocxctrl.h"
#include "lexidrumtest_support.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "resources/dicts/dictwriter.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Expected caption and texts of the message boxes the control shows when dictionaries or words are
// missing.
const std::string kCaption = "提示信息";
const std::string kNoDictionaries = "您没有安装字典!";
const std::string kNoWords = "字典中没有单词!";
// Index that names both test dictionaries, one line each, ended by CRLF.
const std::string kInstalled = "00英汉词典;EnDict\r\n01汉英词典;CnDict\r\n";

// The list window is 200 x 182 pixels inside its one-pixel edge: rows of 18 pixels
// at a pitch of 19 give ceil(182 / 19) + 2 = 12 visible rows.
constexpr int kVisibleRows = 12;
constexpr int kRowHeight = 18;
// Record count of the English test dictionary, on which the scroll expectations are built.
const int kRecordCount = static_cast<int>(EnglishTestWords().size());
// First row expected at the bottom of the scroll range. With 12 visible rows this is kRecordCount
// - 10.
const int kLastFirstRow = kRecordCount - kVisibleRows + 2;

// Records every message box request while it lives and answers each with IDOK, so the control
// never waits on a dialog.
class MessageLog {
public:
    std::vector<MessageBoxRequest> boxes;

private:
    // The answerer is declared after boxes, so the vector is built before the callback can push
    // into it and is destroyed after the callback is gone.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        boxes.push_back(box);
        return IDOK;
    }};
};

class LexidrumFixture : public ::testing::Test {
protected:
    LexidrumFixture() { SetAppFolder(m_folder.Gbk()); }
    ~LexidrumFixture() override { SetAppFolder(std::string()); }

    void InstallBoth()
    {
        WriteEnglishDictionary(m_folder, "EnDict");
        WriteChineseDictionary(m_folder, "CnDict");
        WriteIndex(m_folder, kInstalled);
    }

    // Creates the control in a shown parent, at the size the tests count rows for.
    CLexidrumOcxCtrl& Control()
    {
        // Built on first use so a test can install dictionaries before Init. The size 202 x 184
        // leaves the 200 x 182 area inside the one-pixel edge that the row counts assume.
        if (!m_pControl) {
            m_pControl = new CLexidrumOcxCtrl(&m_host);
            m_pControl->setGeometry(0, 0, 202, 184);
            m_host.resize(220, 200);
            m_host.show();
            m_pControl->Init();
        }
        return *m_pControl;
    }
    CLexidrumCtrl& List() { return *Control().List(); }
    // The list's scroll bar, found as its QScrollBar child.
    QScrollBar& Bar() { return *List().findChild<QScrollBar*>(); }
    const std::string& Selected() { return List().SelectedRecord().strWord; }
    // Row number of the first painted row, or -1 when nothing is painted. It is compared with
    // FirstRow to check that painting follows scrolling.
    int FirstShown() { return List().ShownRows().empty() ? -1 : List().ShownRows().begin()->first; }

    TempFolder m_folder;
    MessageLog m_log;
    NotifyRecorder m_host;
    CLexidrumOcxCtrl* m_pControl = nullptr;
};

using LexidrumSearch = LexidrumFixture;
using LexidrumInstall = LexidrumFixture;
using LexidrumScroll = LexidrumFixture;
using LexidrumInput = LexidrumFixture;

} // namespace

// Each row gives the index text and the name/id pairs expected. Parsing stops at the first empty
// line, a missing id reads empty, and fields after the second are ignored.
TEST(LexidrumDictionaryList, ParsesLinesUpToTheFirstEmptyOne)
{
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, std::string>> want;
    };
    const Row rows[] = {
        {"crlf", "00英汉;EnDict\r\n01汉英;CnDict\r\n", {{"00英汉", "EnDict"}, {"01汉英", "CnDict"}}},
        {"no final break", "00英汉;EnDict", {{"00英汉", "EnDict"}}},
        {"empty line ends the list", "00A;a\n\n01B;b\n", {{"00A", "a"}}},
        {"blank first line", "\r\n00A;a\r\n", {}},
        {"missing id", "00A\n", {{"00A", ""}}},
        {"extra fields", "00A;a;note\n", {{"00A", "a"}}},
        {"empty file", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<std::string, std::string>> got;
        for (const DictionaryListEntry& e : ParseDictionaryList(row.text))
            got.emplace_back(e.strName, e.strId);
        EXPECT_EQ(got, row.want);
    }
}

// An id that is empty or contains a separator or a parent reference yields no path, so an index
// cannot name a file outside the Dicts folder.
TEST(LexidrumDictionaryList, FileIdsStayInTheDictionaryFolder)
{
    EXPECT_EQ(DictionaryFilePath("/app/Dicts", "EnDict"), "/app/Dicts/EnDict.dic");
    for (const char* id : {"", "../Secret", "sub/EnDict", "/etc/EnDict", "a\\b"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DictionaryFilePath("/app/Dicts", id), "");
    }
}

TEST_F(LexidrumSearch, TypingLetterByLetterSelectsAndNotifiesOnChange)
{
    InstallBoth();
    struct Row {
        const char* typed;
        const char* selected;
        bool notified;  // a notice only when the selected word changes
    };
    // The rows run in order against one control, so each expectation starts from the selection
    // left by the row before.
    const Row rows[] = {
        {"t", "take", true},
        {"ta", "take", false},
        {"tak", "take", false},
        {"take", "take", false},
        {"take ", "take", false},  // the lookup trims both ends
        {"take o", "take off", true},
        {"takea", "takeaway", true},
        {"  TAKEA", "takeaway", false},  // blanks on the left and letter case do not count
        {"a", "a", true},
        {"ab", "abandon", true},
        {"abc", "able", true},  // scans on from the "ab" prefix
        {"app", "Apple", true},
        {"w02", "w0200", true},
        {"zo", "zoo", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        m_host.notices.clear();
        Control().Search(row.typed);
        EXPECT_EQ(Selected(), row.selected);
        // ASSERT ends the row when the count is wrong, so the checks below never read a notice
        // that is not there.
        ASSERT_EQ(m_host.notices.size(), row.notified ? 1u : 0u);
        if (row.notified) {
            EXPECT_EQ(m_host.notices[0], std::make_pair(WPARAM(0), LPARAM(0)));
            // After a change, the list scrolls so that the selected record is the first row, and
            // painting starts there too.
            EXPECT_EQ(List().FirstRow(), List().SelectedRecord().nRecordNumber);
            EXPECT_EQ(FirstShown(), List().FirstRow());
        }
    }
    EXPECT_TRUE(m_log.boxes.empty());
}

TEST_F(LexidrumSearch, ChineseTextSwitchesDictionaryAndFontAndBack)
{
    InstallBoth();
    // English text keeps type code 00 and Arial at height -13.
    Control().Search("a");
    EXPECT_EQ(List().CurrentTypeCode(), "00");
    EXPECT_EQ(List().Font().lfFaceName, "Arial");
    EXPECT_EQ(List().Font().lfHeight, -13);

    m_host.notices.clear();
    // Chinese text switches to the type 01 dictionary and its font. It sets TotalHeight to (words
    // + 2) * 18 and sends a notice with WPARAM 1.
    Control().Search("学");
    EXPECT_EQ(List().CurrentTypeCode(), "01");
    EXPECT_EQ(Selected(), "学生");
    EXPECT_EQ(List().Font().lfFaceName, "宋体");
    EXPECT_EQ(List().Font().lfHeight, -14);
    EXPECT_EQ(List().TotalHeight(), (static_cast<int>(ChineseTestWords().size()) + 2) * kRowHeight);
    ASSERT_EQ(m_host.notices.size(), 1u);
    EXPECT_EQ(m_host.notices[0], std::make_pair(WPARAM(1), LPARAM(0)));

    Control().Search("学习");
    EXPECT_EQ(Selected(), "学习");

    // Latin text switches back to the English dictionary, its font and its height of (kRecordCount
    // + 2) * 18.
    Control().Search("bad");
    EXPECT_EQ(List().CurrentTypeCode(), "00");
    EXPECT_EQ(Selected(), "bad");
    EXPECT_EQ(List().Font().lfFaceName, "Arial");
    EXPECT_EQ(List().TotalHeight(), (kRecordCount + 2) * kRowHeight);
    EXPECT_TRUE(m_log.boxes.empty());
}

TEST_F(LexidrumSearch, SelectedRecordFlagTellsWhetherTheTextIsAPrefix)
{
    InstallBoth();
    struct Row {
        const char* typed;
        const char* selected;
        int flag;
    };
    const Row rows[] = {
        {"abl", "able", 1},
        {"ABLE", "able", 1},
        {"abc", "able", 0},  // "abc" is not where "able" begins
        {"able to", "about", 0},  // past "able": the scan stops at the next word
    };
    // Each row uses a fresh control, so a flag never depends on an earlier search.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        NotifyRecorder host;
        CLexidrumOcxCtrl control(&host);
        control.Init();
        control.Search(row.typed);
        // GetSelectWordInfo returns the record's address as an integer, and that address must be
        // the list's own SelectedRecord.
        auto* pRecord = reinterpret_cast<WordInfo*>(static_cast<std::intptr_t>(control.GetSelectWordInfo()));
        ASSERT_EQ(pRecord, &control.List()->SelectedRecord());
        EXPECT_EQ(pRecord->strWord, row.selected);
        EXPECT_EQ(pRecord->byFlag, row.flag);
    }
}

TEST_F(LexidrumSearch, RecordAddressStaysWhileItsContentsFollowTheSelection)
{
    InstallBoth();
    Control().Search("about");
    const std::int64_t first = Control().GetSelectWordInfo();
    Control().Search("zoo");
    // The integer address from the first search stays the same. It now describes zoo, the last
    // record, number kRecordCount - 1.
    ASSERT_EQ(Control().GetSelectWordInfo(), first);
    const auto* pRecord = reinterpret_cast<const WordInfo*>(static_cast<std::intptr_t>(first));
    EXPECT_EQ(pRecord->strWord, "zoo");
    EXPECT_EQ(pRecord->strExplain, "n. zoo的释义");
    EXPECT_EQ(pRecord->nRecordNumber, kRecordCount - 1);
}

TEST_F(LexidrumInstall, MissingOrBrokenInstallationsGiveDefinedResults)
{
    struct Row {
        const char* name;
        const char* index;  // nullptr: no Index.txt
        const char* search;
        std::string wantBox;
        UINT wantIcon;
        const char* wantSelected;
    };
    const Row rows[] = {
        {"no index", nullptr, "a", kNoDictionaries, MB_ICONINFORMATION, ""},
        {"empty index", "", "a", kNoDictionaries, MB_ICONINFORMATION, ""},
        {"missing file", "00英汉;Missing\r\n", "a", kNoDictionaries, MB_ICONINFORMATION, ""},
        {"id leaves the folder", "00英汉;../EnDict\r\n", "a", kNoDictionaries, MB_ICONINFORMATION, ""},
        {"empty dictionary", "00空词典;Empty\r\n", "a", kNoWords, MB_ICONERROR, ""},
        // No Chinese-keyed dictionary: an empty list, no message.
        {"no dictionary of the kind", "00英汉;EnDict\r\n", "学", "", 0, ""},
        // Sorted before the good one by name; left out because it does not load.
        {"broken dictionary first", "00坏词典;Broken\r\n00英汉;EnDict\r\n", "ab", "", 0, "abandon"},
    };
    // Each row gets its own folder with the English dictionary, an empty dictionary, a broken one,
    // and the row's index if it has one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        SetAppFolder(folder.Gbk());
        WriteEnglishDictionary(folder, "EnDict");
        {
            // A dictionary of type code 00 with no words, used by the empty dictionary row.
            DictionaryHeader h;
            h.TypeCode = "00";
            CDictionaryWriter writer(h);
            std::string error;
            ASSERT_TRUE(writer.Save(folder.Gbk("Dicts/Empty.dic"), error)) << error;
        }
        // Broken.dic holds four bytes that do not load as a dictionary.
        ASSERT_TRUE(WriteFileAtomic(folder.Gbk("Dicts/Broken.dic"), std::string("\x05" "abc", 4)));
        if (row.index)
            WriteIndex(folder, row.index);

        NotifyRecorder host;
        CLexidrumOcxCtrl control(&host);
        control.Init();
        // Clears boxes left by earlier rows, so only this Search's messages count.
        m_log.boxes.clear();
        control.Search(row.search);
        if (row.wantBox.empty()) {
            EXPECT_TRUE(m_log.boxes.empty());
        } else {
            ASSERT_EQ(m_log.boxes.size(), 1u);
            EXPECT_EQ(m_log.boxes[0].strText, row.wantBox);
            EXPECT_EQ(m_log.boxes[0].strCaption, kCaption);
            // Only the icon bits of the box type are compared.
            EXPECT_EQ(m_log.boxes[0].nType & MB_ICONMASK, row.wantIcon);
        }
        EXPECT_EQ(control.List()->SelectedRecord().strWord, row.wantSelected);
        // A notice is expected only when some word ended up selected.
        EXPECT_EQ(host.notices.size(), *row.wantSelected ? 1u : 0u);
    }
}

TEST_F(LexidrumScroll, BarActionsMoveTheFirstRowWithinTheList)
{
    InstallBoth();
    Control().Search("a");
    // Confirms the 12 visible rows that the steps below are built on.
    ASSERT_EQ(List().VisibleRows(), kVisibleRows);
    struct Step {
        const char* name;
        std::function<void(QScrollBar&)> act;
        int wantFirst;
    };
    // Wraps a slider action into a step that triggers it on the bar.
    const auto action = [](QAbstractSlider::SliderAction a) { return [a](QScrollBar& bar) { bar.triggerAction(a); }; };
    // The steps run in order. Page down moves kVisibleRows - 2 = 10 rows, a further line gives 11,
    // and page up returns to 1. The next page up clamps at 0, and a thumb at 100 * 18 + 7 = 1807
    // pixels rounds down to row 100.
    const Step steps[] = {
        {"line down", action(QAbstractSlider::SliderSingleStepAdd), 1},
        {"line up", action(QAbstractSlider::SliderSingleStepSub), 0},
        {"line up at the top", action(QAbstractSlider::SliderSingleStepSub), 0},
        {"page down", action(QAbstractSlider::SliderPageStepAdd), kVisibleRows - 2},
        {"line down", action(QAbstractSlider::SliderSingleStepAdd), kVisibleRows - 1},
        {"page up", action(QAbstractSlider::SliderPageStepSub), 1},
        {"page up near the top stops at 0", action(QAbstractSlider::SliderPageStepSub), 0},
        {"thumb dragged", [](QScrollBar& bar) { bar.setSliderPosition(100 * kRowHeight + 7); }, 100},
        {"bottom", action(QAbstractSlider::SliderToMaximum), kLastFirstRow},
        {"line down at the bottom", action(QAbstractSlider::SliderSingleStepAdd), kLastFirstRow},
        {"page down at the bottom", action(QAbstractSlider::SliderPageStepAdd), kLastFirstRow},
        {"top", action(QAbstractSlider::SliderToMinimum), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(Bar());
        EXPECT_EQ(List().FirstRow(), step.wantFirst);
        EXPECT_EQ(FirstShown(), step.wantFirst);
        // Bar value and ScrollPos are both in pixels: the first row times 18.
        EXPECT_EQ(Bar().value(), step.wantFirst * kRowHeight);
        EXPECT_EQ(List().ScrollPos(), step.wantFirst * kRowHeight);
    }
    // Scrolling changes what is shown, not what is selected.
    EXPECT_EQ(Selected(), "a");
}

TEST_F(LexidrumScroll, ThumbBeyondSixteenBitsReachesTheRightRow)
{
    InstallBoth();
    Control().Search("a");
    // Tall rows make the scroll range pass 65535 pixels; a row height reaches the
    // range at the next switch of dictionary.
    Control().SetRowHeight(200);
    Control().Search("学");
    Control().Search("a");
    ASSERT_GT(List().TotalHeight(), 65535);
    // Rows of 200 pixels: ceil(182 / 201) + 2 = 3 visible rows.
    Bar().setSliderPosition(Bar().maximum());
    // At the maximum the first row is kRecordCount - 3 + 2, the last possible first row for 3
    // visible rows.
    EXPECT_EQ(List().FirstRow(), kRecordCount - 3 + 2);
    // 330 * 200 + 10 = 66010 is past 65535, yet it still divides down to row 330.
    Bar().setSliderPosition(330 * 200 + 10);
    EXPECT_EQ(List().FirstRow(), 330);
}

TEST_F(LexidrumInput, KeysAndWheelScrollByLines)
{
    InstallBoth();
    Control().Search("a");
    struct Step {
        const char* name;
        std::function<void(QWidget*)> act;
        int wantFirst;
    };
    // Sends one vertical wheel event at point (20, 20) of the widget with the given angle delta.
    const auto wheel = [](int delta) {
        return [delta](QWidget* w) {
            QWheelEvent ev(QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &ev);
        };
    };
    // One line scrolls per 120 of wheel delta. So -360 moves down 3 lines from 1 to 4, +120 moves
    // back to 3, -100 moves no line, and +600 asks for 5 lines up from 3 but stops at 0.
    const Step steps[] = {
        {"down key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, 1},
        {"down key again", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, 2},
        {"up key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); }, 1},
        {"other keys do nothing", [](QWidget* w) { QTest::keyClick(w, Qt::Key_PageDown); }, 1},
        {"wheel down 360: three lines", wheel(-360), 4},
        {"wheel up 120: one line", wheel(120), 3},
        {"wheel under 120 does nothing", wheel(-100), 3},
        {"wheel up 600 stops at the top", wheel(600), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(&List());
        EXPECT_EQ(List().FirstRow(), step.wantFirst);
        EXPECT_EQ(Bar().value(), step.wantFirst * kRowHeight);
    }
}

TEST_F(LexidrumInput, ClickSelectsTheRowUnderThePointer)
{
    InstallBoth();
    Control().Search("a");
    m_host.notices.clear();
    // y = 3 * 18 + 5 = 59 falls in the fourth row on screen, which shows about while the list
    // starts at a. The notice has LPARAM 1, and the clicked row scrolls to the top.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, QPoint(30, 3 * kRowHeight + 5));
    EXPECT_EQ(Selected(), "about");
    ASSERT_EQ(m_host.notices.size(), 1u);
    EXPECT_EQ(m_host.notices[0], std::make_pair(WPARAM(0), LPARAM(1)));
    EXPECT_EQ(List().FirstRow(), 3);

    // The same row again: nothing changes, nothing is sent.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, QPoint(90, 3 * kRowHeight + 1));
    EXPECT_EQ(m_host.notices.size(), 1u);

    // After a scroll the rows under the pointer are the scrolled ones.
    Bar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int first = List().FirstRow();
    QTest::mouseClick(&List(), Qt::LeftButton, {}, QPoint(30, 1 * kRowHeight + 2));
    EXPECT_EQ(List().SelectedRecord().nRecordNumber, first + 1);
    EXPECT_EQ(m_host.notices.size(), 2u);
}

TEST_F(LexidrumInput, SelectedRowIsHighlighted)
{
    InstallBoth();
    Control().Search("able");
    Control().SetBkColor(RGB(255, 255, 255));
    const QImage image = List().grab().toImage();
    // The selected word is the top row; the row below it is not highlighted.
    EXPECT_EQ(image.pixelColor(2, kRowHeight / 2), QColor(200, 220, 240));
    EXPECT_EQ(image.pixelColor(1, kRowHeight / 2), QColor(130, 175, 210));
    EXPECT_EQ(image.pixelColor(2, kRowHeight + kRowHeight / 2), QColor(255, 255, 255));
}

TEST_F(LexidrumInput, FontAndColourSettersAreStoredForThePainting)
{
    InstallBoth();
    CLexidrumOcxCtrl& c = Control();
    EXPECT_FALSE(c.GetFontBold());
    c.SetFontBold(0x10000);  // only the low 16 bits count
    EXPECT_FALSE(c.GetFontBold());
    c.SetFontBold(1);
    EXPECT_TRUE(c.GetFontBold());
    c.SetFontItalic(1);
    c.SetFontUnderline(1);
    EXPECT_TRUE(c.GetFontItalic());
    EXPECT_TRUE(c.GetFontUnderline());
    // An empty face falls back to Arial.
    c.SetFontFace("");
    EXPECT_EQ(c.GetFontFace(), "Arial");
    // The face is cut to at most 31 bytes without splitting a character: the 20 letters plus the
    // first five of the eight characters.
    c.SetFontFace(std::string(20, 'x') + "宋体宋体宋体宋体");
    EXPECT_LE(c.GetFontFace().size(), 31u);
    EXPECT_EQ(c.GetFontFace().substr(20), "宋体宋体宋");
    // The font size is stored as given, including a negative value.
    c.SetFontSize(-20);
    EXPECT_EQ(c.GetFontSize(), -20);
    c.SetTextColor(RGB(1, 2, 3));
    c.SetBkColor(RGB(4, 5, 6));
    EXPECT_EQ(c.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(c.GetBkColor(), RGB(4, 5, 6));
    // Before any search, the dictionary name and id both read empty.
    EXPECT_EQ(c.GetDictionary(), "");
    EXPECT_EQ(c.GetDictionaryID(), "");
}
