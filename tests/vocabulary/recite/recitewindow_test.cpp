/*
 * Tests the recite strip window, its text control and its two settings dialogs under Qt. The
 * placement helpers KeepOnScreen and InitialPosition are checked as plain arithmetic. Opening and
 * closing the strip hide and show the main window and save the position to the ini. Drawing checks
 * paint the two text lines in distinct colours, grab the image and measure where each colour's ink
 * lies. Other cases check the logo click, the layout of the settings dialogs and when each dialog
 * writes its values. The fixture points the application folder at a temporary folder, so
 * GetIniPath gives a fresh file in each test.
 */
#include "vocabulary/recite/recitedlg.h"
#include "vocabulary/recite/recitelyricctrl.h"
#include "vocabulary/recite/recitesetdlg.h"

#include "common/system/filehelpers.h"
#include "platform/profile.h"
#include "recitefakes.h"
#include "resources/vocabulary/recite/recitedialogs.h"
#include "support/tempfolder.h"

#include "vocabulary/services/vocabularyservices.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

// The settings file of each test lives in its own application folder.
class ReciteWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so TearDown can restore the folder for later tests.
        m_savedFolder = GetAppFolder();
        SetAppFolder(m_folder.Gbk());
    }
    void TearDown() override { SetAppFolder(m_savedFolder); }

    TempFolder m_folder;
    std::string m_savedFolder;
};

struct PlaceCase {
    const char* name;
    QRect rect;
    QRect expected;
};

TEST(ReciteWindow, DraggedStripIsPushedBackOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    // Trace: off the right, 700 + 500 passes 800, so x becomes 800 - 500 = 300; off the bottom,
    // 590 + 28 passes 600, so y becomes 572.
    const PlaceCase cases[] = {
        {"inside", {100, 100, 500, 28}, {100, 100, 500, 28}},
        {"off the left and top", {-40, -5, 500, 28}, {0, 0, 500, 28}},
        {"off the right", {700, 50, 500, 28}, {300, 50, 500, 28}},
        {"off the bottom", {10, 590, 500, 28}, {10, 572, 500, 28}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(CReciteDlg::KeepOnScreen(c.rect, screen), c.expected) << c.name;
}

TEST_F(ReciteWindowTest, InitialPositionComesFromTheSettingsOrTheTopCentre)
{
    const QRect screen(0, 0, 800, 600);
    const QSize size(501, 28);
    struct Saved {
        const char* x;
        const char* y;
        QPoint expected;
    };
    const std::string ini = GetIniPath();
    // -1 centres x as (800 - 501) / 2 = 149, or puts y at the top. 30,40 is kept, and 1500,900
    // lies off the screen, so the top centre is used.
    for (const Saved& s : {Saved{"-1", "-1", {149, 0}}, Saved{"30", "40", {30, 40}}, Saved{"-1", "40", {149, 40}},
                           Saved{"1500", "900", {149, 0}}}) {
        WritePrivateProfileString("Recite", "xPos", s.x, ini);
        WritePrivateProfileString("Recite", "yPos", s.y, ini);
        EXPECT_EQ(CReciteDlg::InitialPosition(ini, size, screen), s.expected) << s.x << "," << s.y;
    }
}

TEST_F(ReciteWindowTest, OpeningHidesTheMainWindowAndClosingSavesThePosition)
{
    QWidget mainWnd;
    mainWnd.show();
    FakeClockTimers unused;
    FakeSpeech speech(unused);
    // The main window passed last is hidden on opening and shown again on closing.
    CReciteDlg dlg(speech, nullptr, &mainWnd);
    dlg.Steps().m_words = {{1, {}}};
    dlg.Steps().m_words[1].strWord = "apple";
    dlg.Steps().m_words[1].strExplain = "n. 苹果";
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(mainWnd.isVisible());
    // Create makes the dialog's window the target of speech notifications.
    EXPECT_EQ(speech.hNotify, dlg.GetSafeHwnd());
    ASSERT_NE(dlg.TextControl(), nullptr);
    EXPECT_EQ(dlg.TextControl()->EnglishLine(), "apple");
    // Opening starts playing, so Pause is shown and Play hidden.
    EXPECT_FALSE(dlg.FindControl(CReciteDlg::kPlay)->m_bVisible);
    EXPECT_TRUE(dlg.FindControl(CReciteDlg::kPause)->m_bVisible);

    dlg.SendMessage(WM_SKIN_BUTTON, CReciteDlg::kPause, 0);
    EXPECT_TRUE(dlg.FindControl(CReciteDlg::kPlay)->m_bVisible);
    // KillTimer returning false for each id shows that Pause left no timer running.
    for (unsigned nID : CReciteSteps::kAllTimers)
        EXPECT_FALSE(static_cast<Window&>(dlg).KillTimer(nID)) << nID << " still pending";

    // Sets a spoken range so the saved screenshot shows a coloured part.
    dlg.TextControl()->SetSpokenRange(0, 3, 0);
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    EXPECT_TRUE(dlg.grab().save(screens + QStringLiteral("/recite.png")));

    dlg.move(33, 44);
    // Hiding saves the position moved to and brings the main window back.
    dlg.hide();
    EXPECT_TRUE(mainWnd.isVisible());
    EXPECT_EQ(GetPrivateProfileString("Recite", "xPos", "", GetIniPath()), std::to_string(dlg.geometry().x()));
    EXPECT_EQ(GetPrivateProfileString("Recite", "yPos", "", GetIniPath()), std::to_string(dlg.geometry().y()));
}

struct SpokenCase {
    const char* name;
    std::string english;
    std::string chinese;
    int nStart, nEnd, nKind;
    int nEnglishSpoken, nChineseSpoken;
};

TEST(ReciteLyric, SpokenRangeSplitsTheLines)
{
    // In the second case, kind 1 puts the Chinese range after all 5 English characters, so 0..2
    // covers 2 Chinese ones. An end of 7 or 20 is clamped to each line's length, 5 and 2. -1 marks
    // no range.
    const SpokenCase cases[] = {
        {"part of the English line", "apple", "", 0, 3, 0, 3, 0},
        {"Chinese range moved past the English", "hello", "你好吗", 0, 2, 1, 5, 2},
        {"end beyond the English line", "apple", "苹果", 0, 7, 0, 5, 0},
        {"end beyond both lines", "apple", "苹果", 0, 20, 0, 5, 2},
        {"no range", "apple", "苹果", -1, -1, 0, 0, 0},
    };
    for (const SpokenCase& c : cases) {
        CReciteLyricCtrl ctrl;
        ctrl.SetTexts(c.english, "", c.chinese);
        ctrl.SetSpokenRange(c.nStart, c.nEnd, c.nKind);
        EXPECT_EQ(ctrl.SpokenEnglishChars(), c.nEnglishSpoken) << c.name;
        EXPECT_EQ(ctrl.SpokenChineseChars(), c.nChineseSpoken) << c.name;
    }
}

TEST(ReciteLyric, NewTextsClearTheRangeAndEmptyTextsDrawOnlyTheFrame)
{
    CReciteLyricCtrl ctrl;
    ctrl.resize(200, 24);
    ctrl.SetTexts("apple", "", "");
    ctrl.SetSpokenRange(0, 3, 0);
    ctrl.SetTexts("pear", "", "");
    // New texts reset both ends of the range to -1.
    EXPECT_EQ(ctrl.SpokenStart(), -1);
    EXPECT_EQ(ctrl.SpokenEnd(), -1);

    // With all texts empty, a 1-pixel frame surrounds a background with nothing drawn on it.
    ctrl.SetTexts("", "", "");
    const QImage image = ctrl.grab().toImage();
    const QColor frame(GetRValue(ctrl.m_crFrame), GetGValue(ctrl.m_crFrame), GetBValue(ctrl.m_crFrame));
    const QColor back(GetRValue(ctrl.m_crBackground), GetGValue(ctrl.m_crBackground), GetBValue(ctrl.m_crBackground));
    EXPECT_EQ(image.pixelColor(0, 0), frame);
    EXPECT_EQ(image.pixelColor(199, 23), frame);
    for (int x = 1; x < 199; ++x)
        for (int y = 1; y < 23; ++y)
            ASSERT_EQ(image.pixelColor(x, y), back) << x << "," << y;
}

// The strip is shorter than both lines: the Chinese line waits below the English one
// (out of view) instead of being drawn across it.
TEST(ReciteLyric, ChineseLineNeverOverlapsTheEnglishLineInAShortStrip)
{
    CReciteLyricCtrl ctrl;
    ctrl.resize(300, 24);
    // A red lead under 60 at every inner pixel means no Chinese ink is drawn anywhere in the
    // 24-pixel strip.
    ctrl.m_crChineseText = RGB(255, 0, 0);  // told apart from the grey English line
    ctrl.SetTexts("apple", "", "苹果，一种水果");
    const QImage image = ctrl.grab().toImage();
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ASSERT_LT(pixel.red() - std::max(pixel.green(), pixel.blue()), 60) << x << "," << y;
        }
    }
}

// The rows of the control's image that hold ink of a colour (red or blue dominant).
struct InkRows {
    int nTop = -1;
    int nBottom = -1;
    int nRight = -1;
};

// A pixel counts as ink when the chosen channel leads both others by at least 80. nTop is the
// first such row, nBottom the last one and nRight the rightmost column.
InkRows FindInk(const QImage& image, bool bRed)
{
    InkRows ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            const int nLead = bRed ? p.red() - std::max(p.green(), p.blue()) : p.blue() - std::max(p.red(), p.green());
            if (nLead < 80)
                continue;
            if (ink.nTop < 0)
                ink.nTop = y;
            ink.nBottom = y;
            ink.nRight = std::max(ink.nRight, x);
        }
    return ink;
}

// Opened at any saved position, in either mode, the strip shows the English line whole
// above the whole Chinese line: nothing cut at an edge, nothing drawn over the other.
TEST_F(ReciteWindowTest, BothLinesAreWholeAtEverySavedPositionAndInBothModes)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Saved {
        std::string x, y;
    };
    // Covers the top centre from -1, the corner, mid-screen, a bottom position saved by a shorter
    // strip, and a negative x.
    const Saved positions[] = {{"-1", "-1"},
                               {"0", "0"},
                               {"120", std::to_string(screen.height() / 2)},
                               // Saved by a shorter strip at the very bottom.
                               {"40", std::to_string(screen.height() - 28)},
                               {"-20", "5"}};
    struct Shown {
        const char* name;
        int nMode;
        std::string english;
        std::string chinese;
    };
    const Shown shown[] = {
        {"word", 0, "Wednesday", "n. 星期三"},
        {"example", 0, "They usually go jogging in the park together on Wednesday mornings before work.", ""},
        {"translation", 0, "", "他们通常在星期三上班前的早上一起去公园慢跑。"},
        {"dialogue", 1, "Excuse me, could you tell me how to get to the railway station from here, please?",
         "打扰一下，请问从这里到火车站怎么走？"},
    };
    for (const Saved& saved : positions) {
        for (const Shown& item : shown) {
            SCOPED_TRACE(saved.x + "," + saved.y + " " + item.name);
            WritePrivateProfileString("Recite", "xPos", saved.x, GetIniPath());
            WritePrivateProfileString("Recite", "yPos", saved.y, GetIniPath());
            FakeClockTimers unused;
            FakeSpeech speech(unused);
            CReciteDlg dlg(speech, nullptr, nullptr);
            dlg.Steps().m_nMode = item.nMode;
            ASSERT_TRUE(dlg.Create());
            // Whatever was saved, the strip opened must lie fully on the screen.
            EXPECT_TRUE(screen.contains(dlg.geometry())) << "the strip is off the screen";
            CReciteLyricCtrl* pText = dlg.TextControl();
            ASSERT_NE(pText, nullptr);
            EXPECT_TRUE(dlg.rect().contains(pText->geometry()));
            // The English line is red and the Chinese blue. The grey frame and white background
            // never lead by 80, so FindInk separates the two lines.
            pText->m_crFrame = RGB(128, 128, 128);
            pText->m_crBackground = RGB(255, 255, 255);
            pText->m_crEnglishText = RGB(200, 0, 0);
            pText->m_crChineseText = RGB(0, 0, 200);
            pText->SetTexts(item.english, "", item.chinese);
            const QImage image = pText->grab().toImage();
            const InkRows english = FindInk(image, true);
            const InkRows chinese = FindInk(image, false);
            for (const auto& [pLine, ink, bShown] :
                 {std::tuple{"English", english, !item.english.empty()}, std::tuple{"Chinese", chinese, !item.chinese.empty()}}) {
                SCOPED_TRACE(pLine);
                if (!bShown) {
                    EXPECT_LT(ink.nTop, 0);
                    continue;
                }
                ASSERT_GE(ink.nTop, 0) << "not drawn";
                // Clear of the frame on every side: not cut off.
                EXPECT_GT(ink.nTop, 1);
                EXPECT_LT(ink.nBottom, image.height() - 2);
                EXPECT_LT(ink.nRight, image.width() - 2);
                // At least ten rows of ink, so the text stays readable.
                EXPECT_GE(ink.nBottom - ink.nTop, 9) << "too small to read";
            }
            if (english.nTop >= 0 && chinese.nTop >= 0)
                EXPECT_LT(english.nBottom, chinese.nTop) << "the lines overlap";
            // Each case closes its strip before the next opens one.
            dlg.EndDialog(IDOK);
        }
    }
}

// The logo opens the product's web site through the program's one opener.
TEST_F(ReciteWindowTest, LogoOpensTheWebSite)
{
    std::vector<QWidget*> owners;
    // Swaps the site opener for a recorder of the owner it is called with.
    Vocabulary().openProductWebSite = [&](QWidget* pOwner) { owners.push_back(pOwner); };
    FakeClockTimers unused;
    FakeSpeech speech(unused);
    CReciteDlg dlg(speech, nullptr, nullptr);
    ASSERT_TRUE(dlg.Create());
    const CControlBase* pLogo = dlg.FindControl(CReciteDlg::kLogo);
    ASSERT_NE(pLogo, nullptr);
    // The middle of the logo's rectangle, where the mouse messages are sent.
    const QPoint centre((pLogo->m_rect.left + pLogo->m_rect.right) / 2, (pLogo->m_rect.top + pLogo->m_rect.bottom) / 2);
    // The pointer arrives over the logo, presses and lets go.
    const LPARAM at = MAKELPARAM(centre.x(), centre.y());
    dlg.SendMessage(WM_MOUSEMOVE, 0, at);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    dlg.SendMessage(WM_LBUTTONUP, 0, at);
    // Reset before the assertions, so a failing check cannot leave the opener holding a reference
    // to this test's vector.
    Vocabulary().openProductWebSite = nullptr;
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0], &dlg);
}

// Both settings dialogs can be confirmed, and each switch says what it switches.
TEST_F(ReciteWindowTest, SettingsDialogsHaveOkAndDistinctCaptions)
{
    CReciteWordSetDlg words;
    ASSERT_TRUE(words.Create());
    CReciteSpokenSetDlg lines;
    ASSERT_TRUE(lines.Create());
    for (CSkinDialog* pDlg : std::initializer_list<CSkinDialog*>{&words, &lines}) {
        for (int nID : {CSkinDialog::ID_OK, CSkinDialog::ID_CANCEL}) {
            const CControlBase* pButton = pDlg->FindControl(nID);
            ASSERT_NE(pButton, nullptr) << nID;
            EXPECT_TRUE(pButton->m_bVisible) << nID;
        }
        // Nothing of the dialog lies under its buttons.
        const int nButtonsTop = pDlg->FindControl(CSkinDialog::ID_OK)->m_rect.top;
        for (QWidget* pChild : pDlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (pChild->isVisible())
                EXPECT_LE(pChild->geometry().bottom(), nButtonsTop) << pChild->metaObject()->className();
    }
    std::set<QString> captions;
    // Each checkbox text appears once and gets at least the width it asks for.
    for (QAbstractButton* pBox : words.findChildren<QAbstractButton*>()) {
        EXPECT_TRUE(captions.insert(pBox->text()).second) << pBox->text().toStdString() << " twice";
        EXPECT_GE(pBox->width(), pBox->sizeHint().width()) << pBox->text().toStdString() << " is cut";
    }
    EXPECT_EQ(words.GetDlgItem(IDC_RECITE_SPEECH_EXAMPLE_EXPLAIN).As<QAbstractButton>()->text(),
              QStringLiteral("朗读例句解释"));
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    EXPECT_TRUE(words.grab().save(screens + QStringLiteral("/recite-settings.png")));
    EXPECT_TRUE(lines.grab().save(screens + QStringLiteral("/recite-spoken-settings.png")));
}

TEST_F(ReciteWindowTest, WordSettingsReachTheFileOnlyOnOk)
{
    CReciteWordSetDlg dlg;
    ASSERT_TRUE(dlg.Create());
    auto* pExplain = dlg.GetDlgItem(IDC_RECITE_EXPLAIN_TIMES).As<QComboBox>();
    ASSERT_NE(pExplain, nullptr);
    pExplain->setCurrentIndex(1);
    // Qt emits activated only on user interaction, not on setCurrentIndex, so it is emitted here
    // by hand.
    Q_EMIT pExplain->activated(1);
    dlg.GetDlgItem(IDC_RECITE_FEMALE).As<QAbstractButton>()->click();
    // Nothing is written before OK.
    EXPECT_EQ(GetPrivateProfileString("Recite", "ExplainTimes", "none", GetIniPath()), "none");

    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    // Index 1 is saved as 2; SpellTimes keeps its default of 1 and the female voice gives
    // VoiceType 1.
    EXPECT_EQ(GetPrivateProfileString("Recite", "ExplainTimes", "", GetIniPath()), "2");
    EXPECT_EQ(GetPrivateProfileString("Recite", "SpellTimes", "", GetIniPath()), "1");
    EXPECT_EQ(GetPrivateProfileString("Recite", "VoiceType", "", GetIniPath()), "1");
}

TEST_F(ReciteWindowTest, CountsOutsideTheListSelectNothing)
{
    CReciteWordSetDlg dlg;
    dlg.m_settings.nWordTimes = 11;
    dlg.m_settings.nSpellTimes = 10;
    ASSERT_TRUE(dlg.Create());
    // 11 is not in the list, so nothing is selected; 10 selects index 9, as in a list starting at
    // 1.
    EXPECT_EQ(dlg.GetDlgItem(IDC_RECITE_WORD_TIMES).As<QComboBox>()->currentIndex(), -1);
    EXPECT_EQ(dlg.GetDlgItem(IDC_RECITE_SPELL_TIMES).As<QComboBox>()->currentIndex(), 9);
}

TEST_F(ReciteWindowTest, DialogueSettingsAreWrittenAtOnceEvenWhenCancelled)
{
    CReciteSpokenSetDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The click writes at once and Cancel does not undo it; EnglishTimes is written as well, with
    // its default 3.
    dlg.GetDlgItem(IDC_RECITE_SPOKEN_CHINESE).As<QAbstractButton>()->click();
    dlg.EndDialog(IDCANCEL);
    EXPECT_EQ(GetPrivateProfileString("Recite", "SpeechSpokenChinese", "", GetIniPath()), "1");
    EXPECT_EQ(GetPrivateProfileString("Recite", "SpeechSpokenEnglishTimes", "", GetIniPath()), "3");
}

}  // namespace
