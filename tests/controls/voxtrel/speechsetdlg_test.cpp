// The speech settings dialog: its lists, what OK and Cancel write, and how it looks.

#include "controls/voxtrel/speechsetdlg.h"
#include "controls/voxtrel/voicetokens.h"
#include "controls/voxtrel/voxtrelapp.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "resources/voxtrel/voxtreldialogs.h"
#include "support/tempfolder.h"
#include "uikit/skin/skinsettings.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder and an application built on it, so settings written by
// one test never reach another. The skin folder is set in the constructor body, so it is in place
// before any test opens a dialog.
class VoxtrelSettingsDialog : public ::testing::Test {
protected:
    VoxtrelSettingsDialog() : m_app(m_folder.Gbk())
    {
        // The skin images come from the built application folder.
        GetSkinSettings().strCommonFolder = KORV_APP_DIR "/Skin/Common/";
    }

    std::string Ini() const { return m_app.m_strIniPath; }
    std::string Read(const char* key) const { return GetPrivateProfileString("Speech", key, "<none>", Ini()); }

    // The dialog has no parent, so the returned pointer alone decides when it is destroyed. A
    // failed exposure wait is recorded as a test failure, but the dialog is still returned.
    std::unique_ptr<CSpeechSetDlg> Open()
    {
        auto pDlg = std::make_unique<CSpeechSetDlg>(m_app, nullptr);
        pDlg->Create();
        pDlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pDlg.get()));
        return pDlg;
    }

    // Returns an empty list when no combo box has that id, because the loop checks pCombo. Shown
    // below dereferences the control without such a check.
    QStringList Items(CSpeechSetDlg& dlg, int nId) const
    {
        QStringList items;
        auto* pCombo = dlg.FindChildControl<QComboBox>(nId);
        for (int i = 0; pCombo && i < pCombo->count(); ++i)
            items << pCombo->itemText(i);
        return items;
    }

    QString Shown(CSpeechSetDlg& dlg, int nId) const { return dlg.FindChildControl<QComboBox>(nId)->currentText(); }

    // m_folder is declared before m_app, and members are built in declaration order, so the folder
    // exists when m_app's constructor takes its path.
    TempFolder m_folder;
    CVoxtrelApp m_app;
};

// With the default pronunciation, the male English list starts with an empty entry, holds the
// American male voice and not the female one, and shows the American male. The recording folder
// field shows Word/Speech/us under the test folder. The screenshot is written under the build
// folder, and its save is checked.
TEST_F(VoxtrelSettingsDialog, ListsTheInstalledVoicesOfEachRole)
{
    auto pDlg = Open();
    const QStringList male = Items(*pDlg, IDC_SPEECH_EN_MALE);
    ASSERT_GE(male.size(), 2);
    EXPECT_EQ(male.front(), QString());
    EXPECT_TRUE(male.contains(QStringLiteral("English (America) Male")));
    EXPECT_FALSE(male.contains(QStringLiteral("English (America) Female")));
    EXPECT_EQ(Shown(*pDlg, IDC_SPEECH_EN_MALE), QStringLiteral("English (America) Male"));
    EXPECT_TRUE(Items(*pDlg, IDC_SPEECH_CN_FEMALE).contains(QStringLiteral("Chinese (Mandarin, latin as English) Female")));
    EXPECT_EQ(GbkToQString(pDlg->GetDlgItem(IDC_SPEECH_REAL_FOLDER)->GetWindowText()),
              GbkToQString(m_folder.Gbk("Word/Speech/us")));

    QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
    EXPECT_TRUE(pDlg->grab().save(QStringLiteral(KORV_BUILD_DIR "/screens/speech-settings.png")));
}

// Clicking the UK button swaps the American voices for British ones and moves the folder field to
// Word/Speech/uk. EnglishVoiceType stays unwritten, so the click alone writes nothing to the
// settings file.
TEST_F(VoxtrelSettingsDialog, BritishPronunciationRefillsWithoutWriting)
{
    auto pDlg = Open();
    pDlg->FindChildControl<QRadioButton>(IDC_SPEECH_UK)->click();
    EXPECT_FALSE(Items(*pDlg, IDC_SPEECH_EN_MALE).contains(QStringLiteral("English (America) Male")));
    EXPECT_TRUE(Items(*pDlg, IDC_SPEECH_EN_MALE).contains(QStringLiteral("English (Great Britain) Male")));
    EXPECT_EQ(GbkToQString(pDlg->GetDlgItem(IDC_SPEECH_REAL_FOLDER)->GetWindowText()),
              GbkToQString(m_folder.Gbk("Word/Speech/uk")));
    EXPECT_EQ(Read("EnglishVoiceType"), "<none>");
}

// The inner block closes the cancelled dialog before a second one opens. In the second dialog the
// Chinese male box is set to its empty entry, and the typed voice is entered again after the UK
// click refills the lists. OK then writes the typed text, the British male shown after the refill,
// an empty ChineseMale, and "1" for EnglishVoiceType.
TEST_F(VoxtrelSettingsDialog, OkWritesTheVoicesAsShownCancelWritesNothing)
{
    {
        auto pDlg = Open();
        pDlg->FindChildControl<QComboBox>(IDC_SPEECH_EN_FEMALE)->setEditText(QStringLiteral("Typed Voice"));
        pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
        EXPECT_EQ(Read("EnglishFemale"), "<none>");
    }
    auto pDlg = Open();
    pDlg->FindChildControl<QComboBox>(IDC_SPEECH_EN_FEMALE)->setEditText(QStringLiteral("Typed Voice"));
    pDlg->FindChildControl<QComboBox>(IDC_SPEECH_CN_MALE)->setCurrentIndex(0);
    pDlg->FindChildControl<QRadioButton>(IDC_SPEECH_UK)->click();
    pDlg->FindChildControl<QComboBox>(IDC_SPEECH_EN_FEMALE)->setEditText(QStringLiteral("Typed Voice"));
    pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(Read("EnglishFemale"), "Typed Voice");
    EXPECT_EQ(Read("EnglishMale"), "English (Great Britain) Male");
    EXPECT_EQ(Read("ChineseMale"), "");
    EXPECT_EQ(Read("EnglishVoiceType"), "1");
}

// A configured name that differs only in letter case shows with the installed voice's spelling. A
// name with no installed voice leaves the field empty rather than showing a default.
TEST_F(VoxtrelSettingsDialog, ConfiguredNamesShowWhenInstalled)
{
    WritePrivateProfileString("Speech", "ChineseFemale", "chinese (mandarin, latin as pinyin) female", Ini());
    WritePrivateProfileString("Speech", "EnglishMale", "VW Paul", Ini());
    auto pDlg = Open();
    EXPECT_EQ(Shown(*pDlg, IDC_SPEECH_CN_FEMALE), QStringLiteral("Chinese (Mandarin, latin as Pinyin) Female"));
    EXPECT_EQ(Shown(*pDlg, IDC_SPEECH_EN_MALE), QString());
}

}  // namespace
