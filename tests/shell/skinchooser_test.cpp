/*
 * Tests the skin chooser in two layers: BuildSkinTable turns a Skin.xml list into the HTML table
 * of previews and fills a map of accepted skins keyed by folder, and WriteSkinChoice stores a
 * chosen skin's colours and folder in Skin.ini. The dialog tests run CSelectSkinDlg over a copy of
 * the built skins, with the global app folder and skin settings swapped in and restored by the
 * fixture. A parent window counts WM_SKIN_CHANGED, which a chosen skin or the background box must
 * send once before the dialog hides.
 */
#include "shell/skinchooser.h"
#include "support/wait.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/skin/skinsettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

std::string SkinElement(const std::string& name, const std::string& folder, const std::string& title = "419EFF")
{
    // Builds one Skin.xml element; only the name, folder and title colour vary, the button and
    // page colours are fixed.
    return "<Skin Name=\"" + name + "\" Folder=\"" + folder + "\" TitleBK=\"" + title +
           "\" ButtonBK=\"50B4FF\" PageBK=\"E1F0FF\"/>\r\n";
}

std::string Skins(int n)
{
    std::string xml;
    for (int i = 0; i < n; ++i)
        xml += SkinElement("皮肤" + std::to_string(i), "Skin" + std::to_string(i));
    return xml;
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    // Each search restarts after the end of the last match, so matches never overlap.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class SkinChooserTable : public ::testing::Test {
protected:
    std::string Build(const std::string& xml, const std::string& current)
    {
        EXPECT_TRUE(WriteFileAtomic(folder.Gbk("Skin.xml"), xml));
        // The map is a fixture member, so each call adds to whatever earlier calls in the same
        // test left in it.
        return BuildSkinTable(folder.Gbk("Skin.xml"), current, folder.Gbk(), skins);
    }
    TempFolder folder;
    std::map<std::string, SkinInfo> skins;
};

}  // namespace

TEST_F(SkinChooserTable, RowsOfFourWithoutADanglingRow)
{
    struct Row {
        int skins;
        int rowBreaks;
        int rows;
    };
    // Each row gives a skin count with the row breaks and rows expected at four cells per row: 5
    // skins make one full row and one of a single cell, while 4 or 8 leave no empty row behind.
    for (const Row& row : {Row{0, 0, 0}, Row{3, 0, 1}, Row{4, 0, 1}, Row{5, 1, 2}, Row{8, 1, 2}}) {
        SCOPED_TRACE(row.skins);
        const std::string html = Build(Skins(row.skins), "none");
        EXPECT_EQ(static_cast<int>(skins.size()), row.skins);
        EXPECT_EQ(Count(html, "<td class=\"subItem\">"), row.skins);
        EXPECT_EQ(Count(html, "</tr><tr>"), row.rowBreaks);
        EXPECT_EQ(Count(html, "<tr>"), row.rows);
        // A count that is a nonzero multiple of four must close its last row right before the
        // table ends.
        EXPECT_TRUE(EndsWith(html, row.skins % 4 == 0 && row.skins > 0 ? "</td></tr></table>" : "</table>"));
        // The current folder "none" matches no skin, so no highlight div is written.
        EXPECT_EQ(html.find("Select"), std::string::npos);
    }
}

TEST_F(SkinChooserTable, HighlightSitsOverTheCurrentSkin)
{
    struct Row {
        const char* current;
        const char* style;
    };
    // The positions step 105 pixels per column and 81 per row: Skin5 is column 1 of row 1, giving
    // left 70 + 105 = 175 and top 12 + 81 = 93; Skin7 is column 3, giving 70 + 3 * 105 = 385. The
    // lower-case "skin5" shows the current folder is matched regardless of case.
    const Row rows[] = {{"Skin0", "left:70px;top:12px;"}, {"skin5", "left:175px;top:93px;"},
                        {"Skin7", "left:385px;top:93px;"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.current);
        const std::string html = Build(Skins(8), row.current);
        EXPECT_TRUE(EndsWith(html, std::string("</table><div class=\"Select\" style=\"") + row.style + "\"></div>"));
    }
}

TEST_F(SkinChooserTable, HostileNamesAndFoldersNeverReachThePageOrTheSettings)
{
    // Of these eight elements only folders "Good" and "q&quot;x" are accepted; the parent
    // reference, both separators, the empty folder and the 50-character folder are dropped.
    const std::string xml = SkinElement("&lt;img src=x onerror=alert(1)&gt;", "Good") +
                            SkinElement("上一级", "..") + SkinElement("分隔", "a/b") + SkinElement("反斜", "a\\b") +
                            SkinElement("空", "") + SkinElement("长", std::string(50, 'L')) +
                            SkinElement("引号", "q&quot;x") + SkinElement("Good again", "Good", "123456");
    const std::string html = Build(xml, "Good");

    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins.count("q\"x"), 1u);
    // A later element of the same folder replaces the earlier one; both cells stay.
    EXPECT_EQ(skins.at("Good").strName, "Good again");
    // The title "123456" is read as hex and stored with its bytes reversed as a COLORREF, so it
    // becomes 0x563412.
    EXPECT_EQ(skins.at("Good").crTitleBK, 0x563412u);
    // Three cells: both Good elements plus the quoted folder, since replacing the map entry does
    // not remove the first cell.
    EXPECT_EQ(Count(html, "<td class=\"subItem\">"), 3);
    EXPECT_EQ(html.find("<img src=x"), std::string::npos);
    // The name is written back escaped, so the markup it holds stays text.
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // The folder's quote reaches the map decoded but is percent-encoded in the link.
    EXPECT_NE(html.find("href=\"app:Type_q%22x\""), std::string::npos);
    EXPECT_EQ(html.find(".."), std::string::npos);
}

TEST(SkinChooserSettings, ColoursAndFollowingSections)
{
    // "419EFF" is 0xFF9E41 with bytes reversed, which is 16752193; lower-case digits are read too,
    // and text that is not hex gives 0.
    EXPECT_EQ(SkinColorFromHex("419EFF"), 16752193u);
    EXPECT_EQ(SkinColorFromHex("e1f0ff"), 0xFFF0E1u);
    EXPECT_EQ(SkinColorFromHex("zz"), 0u);

    struct Row {
        const char* section;
        bool pagevault;
        bool sonvault;
    };
    // Each section must get its own four keys and SubWindow's Skin; the flags say whether the
    // Pagevault and Sonvault sections must also be pointed at it.
    const Row rows[] = {{"Korvane", true, true},
                        {"KORVANEPRO", true, false},
                        {"KorvaneEdu", false, true},
                        {"KorvaneStd", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.section);
        TempFolder folder;
        const std::string ini = folder.Gbk("Skin.ini");
        const SkinInfo skin{"天空蓝", "Windows8Blue", 16752193, 16757840, 16773345};
        ASSERT_TRUE(WriteSkinChoice(skin, ini, row.section));
        EXPECT_EQ(GetPrivateProfileString(row.section, "TitleBK", "", ini), "16752193");
        EXPECT_EQ(GetPrivateProfileString(row.section, "ButtonBK", "", ini), "16757840");
        EXPECT_EQ(GetPrivateProfileString(row.section, "PageBK", "", ini), "16773345");
        EXPECT_EQ(GetPrivateProfileString(row.section, "SkinPath", "", ini), "Windows8Blue");
        EXPECT_EQ(GetPrivateProfileString("SubWindow", "Skin", "", ini), row.section);
        EXPECT_EQ(GetPrivateProfileString("Pagevault", "Skin", "", ini), row.pagevault ? row.section : "");
        EXPECT_EQ(GetPrivateProfileString("Sonvault", "Skin", "", ini), row.sonvault ? row.section : "");
    }
}

namespace {

// The chooser in a copy of the built application folder's skins.
class SkinChooserDialog : public ::testing::Test {
protected:
    SkinChooserDialog() : m_savedSkin(GetSkinSettings()), m_savedFolder(GetAppFolder())
    {
        // Works on a copy so that choosing a skin writes Skin.ini inside the temporary folder
        // rather than into the built application.
        std::filesystem::copy(std::filesystem::path(KORV_APP_DIR) / "Skin", folder.Path() / "Skin",
                              std::filesystem::copy_options::recursive);
        SetAppFolder(folder.Gbk());
        SetHtmlAppFolder(folder.Gbk());
        ini = folder.Gbk("Skin.ini");
        section = GetExeTitle();
        // The chooser reads the current skin from the global settings, so they are loaded from the
        // temporary folder before any dialog opens.
        GetSkinSettings().Load(folder.Gbk(), ini, section);
        parent.resize(600, 400);
        parent.OnMessagePublic(WM_SKIN_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
            ++skinChanges;
            return 0;
        });
    }
    ~SkinChooserDialog() override
    {
        SetAppFolder(m_savedFolder);
        SetHtmlAppFolder("");
        // The global settings and folder are restored, so later tests see the skin they had
        // before.
        GetSkinSettings() = m_savedSkin;
    }

    // Opens the chooser and waits until the page has built its table.
    std::unique_ptr<CSelectSkinDlg> Open()
    {
        auto dlg = std::make_unique<CSelectSkinDlg>(&parent);
        dlg->Create();
        dlg->show();
        // The copied skin list is expected to give four skins; the second wait makes sure the page
        // has finished writing its cells as well.
        EXPECT_TRUE(WaitUntil([&] { return dlg->Skins().size() == 4; }));
        EXPECT_TRUE(WaitUntil([&] { return dlg->Html().GetBodyHtml().find("subItem") != std::string::npos; }));
        return dlg;
    }

    void RunScript(CSelectSkinDlg& dlg, const QString& script)
    {
        dlg.Html().GetBrowserView()->page()->runJavaScript(script);
    }

    class Parent : public Window {
    public:
        // Makes the protected OnMessage reachable from the fixture's constructor.
        void OnMessagePublic(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn) { OnMessage(msg, std::move(fn)); }
    };

    TempFolder folder;
    Parent parent;
    std::string ini;
    std::string section;
    int skinChanges = 0;

private:
    SkinSettings m_savedSkin;
    std::string m_savedFolder;
};

}  // namespace

TEST_F(SkinChooserDialog, ClickOnAPreviewWritesTheSkinAndCloses)
{
    auto dlg = Open();
    const std::string body = dlg->Html().GetBodyHtml();
    // No skin has been written yet, so the table must still highlight the default one.
    EXPECT_NE(body.find("class=\"Select\""), std::string::npos);  // the default skin is current

    RunScript(*dlg, QStringLiteral("document.querySelector('a[href=\"app:Type_Windows8Green\"]').click();"));
    ASSERT_TRUE(WaitUntil([&] { return skinChanges == 1; }));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(GetPrivateProfileString(section, "SkinPath", "", ini), "Windows8Green");
    // The profile keeps the title colour as the number the chooser converted from hex.
    EXPECT_EQ(GetPrivateProfileInt(section, "TitleBK", -1, ini), 0x6BA61F);
    EXPECT_EQ(GetPrivateProfileString("SubWindow", "Skin", "", ini), section);
}

TEST_F(SkinChooserDialog, UnknownOrHostileFoldersWriteNothing)
{
    auto dlg = Open();
    for (const char* cmd : {"Type_../../etc", "Type_NoSuchSkin", "Type_", "Type_Windows8Blue/../x"}) {
        SCOPED_TRACE(cmd);
        const std::string strCmd = cmd;
        // Commands go in straight as WM_HTML_COMMAND with a pointer to the text; none of them
        // names an accepted folder, so nothing may be written, not even the ini file.
        dlg->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCmd), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(skinChanges, 0);
    EXPECT_FALSE(FileExists(ini));
}

TEST_F(SkinChooserDialog, BackgroundPictureBoxWritesItsSettingAndCloses)
{
    ASSERT_TRUE(WritePrivateProfileString(section, "NoUseBKImage", "1", ini));
    auto dlg = Open();
    // 1048 is the check box's control ID; its starting state mirrors the NoUseBKImage value
    // written above.
    auto* pCheck = dlg->FindChildControl<QCheckBox>(1048);
    ASSERT_NE(pCheck, nullptr);
    EXPECT_TRUE(pCheck->isChecked());
    pCheck->click();
    ASSERT_TRUE(WaitUntil([&] { return skinChanges == 1; }));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(GetPrivateProfileString(section, "NoUseBKImage", "", ini), "0");
    // Only the background setting is written; no skin folder is chosen along with it.
    EXPECT_EQ(GetPrivateProfileString(section, "SkinPath", "", ini), "");
}

TEST_F(SkinChooserDialog, Screenshot)
{
    auto dlg = Open();
    // Let the previews decode and reach the screen before the picture is taken.
    bool bLoaded = false;
    // The script runs asynchronously, so bLoaded is updated by its callback between polls and the
    // wait repeats until every image is decoded.
    WaitUntil([&] {
        dlg->Html().GetBrowserView()->page()->runJavaScript(
            QStringLiteral("Array.from(document.images).every(i => i.complete && i.naturalWidth > 0)"),
            [&](const QVariant& v) { bLoaded = v.toBool(); });
        return bLoaded;
    });
    // A predicate that never holds makes this a fixed 500 ms pause for the pictures to be painted.
    WaitUntil([] { return false; }, 500);
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    EXPECT_TRUE(dlg->grab().save(screens + "/skin-chooser.png"));
}
