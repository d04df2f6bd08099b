/*
 * Runs the Sonvault and Pagevault download programs end to end. Each VaultRun test builds an
 * application folder of its own, a loopback HTTP server and a listening window under a unique
 * caption, then calls the program's InitInstance. While the program runs, a Driver works through
 * its modal windows from timer ticks. Each step looks at the active modal widget, checks what it
 * shows, and either acts or returns false to be tried again. After the run, the tests check the
 * files written, the settings file, the message boxes that Run collected and the reports the
 * listening window recorded. The last test starts the built executables as separate processes.
 */
#include "tools/sonvault/downloadlessondlg.h"
#include "tools/sonvault/sonvaultapp.h"
#include "tools/sonvault/sonvaultdlg.h"
#include "tools/sonvault/sonvaultlistdlg.h"

#include "common/lessons/readlesson.h"
#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "common/xml/xmldoc.h"
#include "common/zip/zipextractor.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "support/httpserver.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "tools/sonvault/lessonfixtures.h"
#include "tools/sonvault/stubmainwindow.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Drives the program's modal windows from outside: each step is tried every few
// milliseconds from whatever modal loop runs, and acts once its condition holds.
// Steps never wait themselves; an action that opens a modal window is queued, so
// that the driver keeps running inside that window's loop.
class Driver {
public:
    using Step = std::function<bool()>;

    // nBoundMs caps the whole run. When m_bound fires, ticking stops and the run is marked timed
    // out. A 50 ms closer then ends the active modal Dialog with IDABORT on each firing, so nested
    // modal loops unwind one at a time and InitInstance can return.
    explicit Driver(int nBoundMs = 90000)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_bound.setSingleShot(true);
        QObject::connect(&m_bound, &QTimer::timeout, [this] {
            m_bTimedOut = true;
            m_timer.stop();
            // Close whatever is open, innermost first.
            QTimer* pCloser = new QTimer(&m_timer);
            QObject::connect(pCloser, &QTimer::timeout, [] {
                // Only Dialog subclasses are ended; when no modal widget is active, or it is some
                // other widget, the firing does nothing.
                if (auto* pDialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget()))
                    pDialog->EndDialog(IDABORT);
            });
            pCloser->start(50);
        });
        m_bound.start(nBoundMs);
    }

    // Steps run in the order they were added. The name is what Stuck reports while the step has
    // not yet returned true.
    void Add(std::string strWhat, Step step) { m_steps.emplace_back(std::move(strWhat), std::move(step)); }
    // Ticks every 20 ms. Run calls this before InitInstance, so the ticks arrive from inside the
    // program's modal loops.
    void Start() { m_timer.start(20); }
    bool TimedOut() const { return m_bTimedOut; }
    // Names the first step that has not yet succeeded, or "none" once every step has.
    std::string Stuck() const { return m_nNext < m_steps.size() ? m_steps[m_nNext].first : "none"; }
    bool Finished() const { return m_nNext == m_steps.size(); }

    // A zero-delay single shot runs fn from the event loop after the current step has returned. An
    // action that opens a modal window therefore does not block the step, and the driver keeps
    // ticking inside that window's loop.
    static void Later(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

private:
    void Tick()
    {
        // m_bInStep stops re-entry. A step that spins an event loop, for example through
        // SendMessage or a message box, lets the timer fire again, and without this the same step
        // would run inside itself.
        if (m_bInStep || m_nNext >= m_steps.size())
            return;
        m_bInStep = true;
        // A step that returns false is tried again on the next tick; a step that returns true
        // moves on to the next one.
        if (m_steps[m_nNext].second())
            ++m_nNext;
        m_bInStep = false;
        // After the last step succeeds the timer stops, so no step runs again and Finished stays
        // true.
        if (m_nNext >= m_steps.size())
            m_timer.stop();
    }

    QTimer m_timer;
    QTimer m_bound;
    std::vector<std::pair<std::string, Step>> m_steps;
    std::size_t m_nNext = 0;
    bool m_bInStep = false;
    bool m_bTimedOut = false;
};

template <class T>
T* Modal()
{
    // Null when no modal widget is active or it is of another type, so steps can poll with it
    // until the window they expect is up.
    return dynamic_cast<T*>(QApplication::activeModalWidget());
}

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    // The search resumes one character past each match, so overlapping matches count:
    // CountOf("aaa", "aa") is 2.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A lesson offered by the test server: listed in its category and packaged from a
// bundled lesson.
struct ServedLesson {
    // Its folder, date and file also form the package's path on the server.
    ListedLesson listed;
    std::string package;
};

// A download program run in an application folder of its own against a loopback
// lesson server, with a stub main window listening for its reports.
class VaultRun : public ::testing::Test {
protected:
    // Must run first in each test. It links the built Skin folder into the test's application
    // folder and points both the app folder and TMPDIR there. It writes the server URL and the
    // program's download folder to the settings file, then starts the listening window whose
    // caption the command lines name.
    void Prepare(const VaultProgram& program)
    {
        m_pProgram = &program;
        fs::create_directory_symlink(fs::path(KORV_APP_DIR) / "Skin", m_app.Path() / "Skin");
        SetAppFolder(m_app.Gbk());
        // The lessons are unpacked in the temporary folder: one of this test's own.
        fs::create_directory(m_app.Path() / "tmp");
        m_pTemp = std::make_unique<ScopedEnv>("TMPDIR", (m_app.Path() / "tmp").string());
        m_strIni = m_app.Gbk("Korvane.ini");
        WritePrivateProfileString("LessonServer", "Server", m_server.Url(""), m_strIni);
        WritePrivateProfileString(program.pszSettingsSection, "DownloadFolder", m_app.Gbk("下载"), m_strIni);
        // The process id and a counter that persists across tests make each caption distinct, so
        // test processes running side by side do not find each other's window.
        static int nRun = 0;
        m_strCaption = str::Format("Korvane 英语学习 %d-%d", int(::getpid()), ++nRun);
        m_pStub = std::make_unique<StubMainWindow>(m_strCaption, m_strIni, program.pszName);
        ASSERT_TRUE(m_pStub->IsListening());
    }
    // Clears the app folder that Prepare set, so later code does not keep using this test's
    // folder.
    ~VaultRun() override { SetAppFolder(""); }

    // The download folder is built in GBK, as written to the settings file; ToDiskPath gives the
    // path as it stands on disk.
    fs::path Root() const { return ToDiskPath(m_app.Gbk("下载/") + m_pProgram->pszRootFolder); }
    fs::path Category(const std::string& strName) const
    {
        return ToDiskPath(m_app.Gbk("下载/") + m_pProgram->pszRootFolder + "/" + strName);
    }
    fs::path Module() const { return m_app.Path() / m_pProgram->pszModuleFolder; }

    void ServeCategory(const std::string& strId, const std::vector<ServedLesson>& lessons)
    {
        std::vector<ListedLesson> listed;
        for (const ServedLesson& lesson : lessons) {
            listed.push_back(lesson.listed);
            std::string strDate = lesson.listed.strDate;
            str::Remove(strDate, '-');
            m_server.ServeFile("/" + lesson.listed.strFolder + "/" + strDate + "/" + lesson.listed.strFile + ".zip",
                               lesson.package);
        }
        m_server.ServeFile("/lesson/data/" + strId + ".xml", MakeLessonListXml(listed));
    }

    // Gives the module folder a category list and the matching pictures, as if an earlier update
    // had already run.
    void WriteCategoryList(const std::vector<ListedCategory>& categories)
    {
        fs::create_directories(Module());
        std::ofstream(Module() / "Download.lst") << MakeCategoryListXml(categories);
        // The pictures, as the last list update left them.
        const std::string package = MakeCategoryPackage(categories);
        std::ofstream(m_app.Path() / "pictures.zip", std::ios::binary) << package;
        CZipExtractor extractor;
        ASSERT_TRUE(extractor.ExtractAll(m_app.Gbk("pictures.zip"), FromDiskPath(Module()), nullptr));
    }

    // Runs the program as started by the main program, with the driver's steps.
    void Run(CSonvaultApp& app, const std::string& strCommandLine, Driver& driver)
    {
        // Every message box is answered OK at once and its text kept in m_boxes, so no box blocks
        // the run and tests can check what was shown. The answerer lasts only for this run.
        ScopedMessageBoxAnswerer answer([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.strText);
            return IDOK;
        });
        // The driver starts before InitInstance, so its steps run inside the modal loops that
        // InitInstance enters.
        driver.Start();
        app.InitInstance(strCommandLine);
        std::string strBoxes;
        for (const std::string& strBox : m_boxes)
            strBoxes += strBox + "\n";
        // Both checks name the step that was still pending; the timeout check also lists the texts
        // of any boxes shown.
        EXPECT_FALSE(driver.TimedOut()) << "stuck at: " << driver.Stuck() << "; boxes: " << strBoxes;
        EXPECT_TRUE(driver.Finished()) << "stuck at: " << driver.Stuck();
    }

    // The last step: the category window ends the program once it is closed.
    static void AddCloseCategoryWindow(Driver& driver)
    {
        // Tried again until the category window is the active modal widget, then ended with
        // IDCANCEL.
        driver.Add("category window closed", [] {
            auto* pWnd = Modal<CSonvaultDlg>();
            if (pWnd)
                pWnd->EndDialog(IDCANCEL);
            return pWnd != nullptr;
        });
    }

    // Steps that tick the rows of the named lessons in the open list, download them
    // and wait until the download dialog has ended; the list is then closed.
    void AddDownloadSteps(Driver& driver, std::vector<std::string> names, std::size_t nRowsAtStart,
                          std::function<void(CSonvaultListDlg&)> tune = {}, const char* pszScreen = nullptr)
    {
        // Captures names, tune and pszScreen by copy, because the step runs from the timer after
        // AddDownloadSteps has returned.
        driver.Add("lesson list shown", [=, this] {
            auto* pList = Modal<CSonvaultListDlg>();
            if (!pList || !pList->Grid()->isVisible())
                return false;
            if (pszScreen) {
                EXPECT_TRUE(SaveScreen(*pList, pszScreen));
            }
            // nRowsAtStart counts the header row at row 0: two listed lessons give 3 rows.
            EXPECT_EQ(std::size_t(pList->Grid()->GetRowCount()), nRowsAtStart);
            if (tune)
                tune(*pList);
            // Column 1 holds the lesson name and column 0 the check box. Every row whose name is
            // in names gets ticked.
            for (int nRow = 1; nRow < pList->Grid()->GetRowCount(); ++nRow)
                for (const std::string& strName : names)
                    if (pList->Grid()->GetItemText(nRow, 1) == strName)
                        pList->Grid()->SetCheck(nRow, 0, TRUE);
            // OK is deferred because it opens the download dialog modally. Sent from here, that
            // dialog's loop would run inside this step with m_bInStep set, and no further step
            // could run.
            Driver::Later([pList] { pList->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0); });
            return true;
        });
        driver.Add("download dialog opened", [] { return Modal<CDownloadLessonDlg>() != nullptr; });
        // Succeeds once the list is the active modal widget again, which means the download dialog
        // has ended. The remaining row and lesson counts are kept for the test before the list is
        // closed.
        driver.Add("download dialog closed", [this] {
            auto* pList = Modal<CSonvaultListDlg>();
            if (!pList)
                return false;
            m_nRowsAfter = pList->Grid()->GetRowCount();
            m_nLessonsAfter = pList->Lessons().size();
            pList->EndDialog(IDCANCEL);
            return true;
        });
    }

    const VaultProgram* m_pProgram = nullptr;
    TempFolder m_app;
    TestHttpServer m_server;
    std::string m_strIni;
    std::string m_strCaption;
    std::unique_ptr<ScopedEnv> m_pTemp;
    std::unique_ptr<StubMainWindow> m_pStub;
    std::vector<std::string> m_boxes;
    // Stays -1 unless the download steps reached the point after the download dialog ended.
    int m_nRowsAfter = -1;
    std::size_t m_nLessonsAfter = 0;
};

// Packages bundled audio lesson nBundled under strCode, and lists it in folder "audio" under
// strName and strDate.
ServedLesson AudioLesson(int nBundled, const std::string& strName, const std::string& strCode, const std::string& strDate)
{
    return {{"audio", strName, strCode, "1", strDate}, MakeLessonPackage(MakeAudioItemList(LoadBundledLesson("audio", nBundled)), strCode)};
}

ServedLesson ReadingLesson(int nBundled, const std::string& strName, const std::string& strCode,
                           const std::string& strDate, const std::string& strType)
{
    return {{"read", strName, strCode, strType, strDate},
            MakeLessonPackage(MakeReadingItemList(LoadBundledLesson("reading", nBundled), true), strCode)};
}

// Seven categories with one disabled, so six are shown. The category page tests use this to check
// where a row of shown categories breaks.
const std::vector<ListedCategory> kSixCategories = {
    {"slow", "1", "慢速英语"}, {"story", "1", "英语故事"}, {"hidden", "0", "已隐藏"}, {"song", "1", "英文歌曲"},
    {"news", "1", "新闻英语"}, {"classic", "1", "经典教材"}, {"exam", "1", "考试听力"},
};

TEST_F(VaultRun, SonvaultEndToEndFromTheCategoryPage)
{
    Prepare(SonvaultProgram());
    WriteCategoryList(kSixCategories);
    // The update brings the hidden category back, a new one, and hostile entries.
    m_server.ServeFile("/data/sonvault.zip",
                       MakeCategoryPackage({{"slow", "1", "慢速英语"}, {"hidden", "1", "已隐藏"}, {"talk", "1", "英语对话"},
                                            {"../up", "1", "上级"}, {"dots", "1", ".."}, {"empty", "1", ""}},
                                           {{"../../evil.gif", "x"}, {"/tmp/sonvault-evil.gif", "x"}}));
    const BundledLesson first = LoadBundledLesson("audio", 1);
    // The second lesson's name holds characters that cannot stand in a file name.
    ServeCategory("slow", {AudioLesson(1, first.strChineseTitle, "A00001", "2024-01-05"),
                           AudioLesson(2, "Lesson*2: Moon", "A00002", "2024-02-01")});

    CSonvaultApp app;
    Driver driver;
    driver.Add("category page", [this] {
        auto* pWnd = Modal<CSonvaultDlg>();
        // Waits until the page shows all six categories, since the page may not be built yet on
        // earlier ticks.
        if (!pWnd || CountOf(pWnd->Page().GetBodyHtml(), "class=\"subItem\"") != 6)
            return false;
        const std::string body = pWnd->Page().GetBodyHtml();
        EXPECT_EQ(body.find("Type_hidden"), std::string::npos);
        // Five to a row: the sixth shown category follows the only break.
        EXPECT_EQ(CountOf(body, "<br>"), 1) << body;
        EXPECT_LT(body.find("<br>"), body.find("Type_exam"));
        EXPECT_GT(body.find("<br>"), body.find("Type_classic"));
        EXPECT_TRUE(SaveScreen(*pWnd, "sonvault.png"));
        // ID_OK on the category page starts the list update, which the next step waits for.
        pWnd->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        return true;
    });
    driver.Add("list updated and reported", [this] {
        auto* pWnd = Modal<CSonvaultDlg>();
        // The first report belongs to the update, with lParam 0; the lesson's report comes later
        // with lParam 1.
        if (m_pStub->Reports().empty() || !pWnd)
            return false;
        EXPECT_EQ(m_pStub->Reports().front().lParam, 0);
        const std::string body = pWnd->Page().GetBodyHtml();
        EXPECT_NE(body.find("Type_talk"), std::string::npos);
        EXPECT_EQ(body.find("Type_hidden"), std::string::npos);  // hidden by the learner, stays hidden
        // Only slow and talk are shown after the update. The earlier six are replaced, hidden
        // stays out, and the entries named with .., a path or nothing are skipped.
        EXPECT_EQ(CountOf(body, "class=\"subItem\""), 2);
        // The picture's link, as the page sends it; the lesson list runs modally.
        Driver::Later([pWnd] { pWnd->Page().OnAppCmd("Type_slow"); });
        return true;
    });
    // Three rows: the header and the two served lessons. Only the first lesson is ticked.
    AddDownloadSteps(driver, {first.strChineseTitle}, 3, {}, "sonvault-list.png");
    AddCloseCategoryWindow(driver);
    Run(app, m_strCaption, driver);

    // The list update: the hidden category is still hidden, the hostile ones were skipped.
    CXmlDoc list;
    ASSERT_TRUE(list.Load(FromDiskPath(Module() / "Download.lst")));
    // The learner's Enable="0" survives, although the update listed hidden as enabled.
    EXPECT_NE(list.GetDoc().find("Type=\"hidden\" Enable=\"0\""), std::string::npos) << list.GetDoc();
    EXPECT_TRUE(fs::exists(Module() / "images" / "talk.gif"));
    EXPECT_FALSE(fs::exists(m_app.Path() / "up.gif"));
    EXPECT_FALSE(fs::exists(m_app.Path() / "evil.gif"));
    EXPECT_FALSE(fs::exists("/tmp/sonvault-evil.gif"));

    // The lesson: its files under the category, the subtitles from its item list.
    const fs::path category = Category("慢速英语");
    const std::string strFile = first.strChineseTitle;
    // FolderTree names files as the disk does, in UTF-8.
    const auto onDisk = [](const std::string& gbk) { return ToDiskPath(gbk).generic_string(); };
    EXPECT_EQ(FolderTree(category),
              (std::set<std::string>{onDisk(strFile + ".jpg"), onDisk(strFile + ".mls"), onDisk(strFile + ".mp3")}));
    CMediaLyricFile mls;
    // ReadMls gives 1 here for a readable file. Its line count and first Chinese line must match
    // the bundled lesson.
    ASSERT_EQ(mls.ReadMls(FromDiskPath(category) + "/" + strFile + ".mls"), 1);
    EXPECT_EQ(mls.m_mapLines.size(), first.lines.size());
    EXPECT_EQ(mls.m_mapLines.begin()->second.strChinese, first.lines[0].second);

    // One report for the update, one for the lesson, sent after the section was written.
    const std::vector<StubReport> reports = m_pStub->Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].msg, WM_PAGES_NOTIFY);
    EXPECT_EQ(reports[1].wParam, 0u);
    EXPECT_EQ(reports[1].lParam, 1);
    EXPECT_EQ(reports[1].strType, "慢速英语");
    EXPECT_EQ(reports[1].strName, first.strChineseTitle);
    // File joins the listed date without dashes and the code: 2024-01-05 and A00001 give
    // 20240105A00001.
    EXPECT_EQ(reports[1].strFile, "20240105A00001");
    // The downloaded lesson left the list, leaving the header and one lesson.
    EXPECT_EQ(m_nRowsAfter, 2);
    EXPECT_EQ(m_nLessonsAfter, 1u);
    EXPECT_TRUE(m_boxes.empty());
    // Nothing is left in the folder the lesson was unpacked into.
    EXPECT_TRUE(FolderTree(ToDiskPath(GetTempFolder() + "Korvane/Audio/")).empty());
}

TEST_F(VaultRun, SonvaultListFromItsCommandLineSkipsInstalledLessons)
{
    Prepare(SonvaultProgram());
    // An installed lesson is known by its recording.
    fs::create_directories(Category("慢速英语"));
    std::ofstream(Category("慢速英语") / "Installed.mp3") << "x";
    // The category listed oldest first: its lessons leave the list under the key they
    // were listed with.
    ServeCategory("oldest-first", {AudioLesson(1, "Installed", "A00001", "2024-01-05"),
                           AudioLesson(3, "Lesson*3", "A00003", "2024-03-01"),
                           AudioLesson(4, "Unit 4: Weather", "A00004", "2024-04-01")});
    CSonvaultApp app;
    Driver driver;
    // Three rows: the header and the two lessons not yet installed. Names are ticked as the list
    // shows them, with the colon already replaced.
    AddDownloadSteps(driver, {"Lesson*3", "Unit 4- Weather"}, 3);
    Run(app, m_strCaption + "|oldest-first|慢速英语", driver);
    // The files take the cleaned name, with * dropped and : turned into -. The report below still
    // carries Lesson*3.
    EXPECT_EQ(FolderTree(Category("慢速英语")),
              (std::set<std::string>{"Installed.mp3", "Lesson3.jpg", "Lesson3.mls", "Lesson3.mp3",
                                     "Unit 4- Weather.jpg", "Unit 4- Weather.mls", "Unit 4- Weather.mp3"}));
    const std::vector<StubReport> reports = m_pStub->Reports();
    ASSERT_EQ(reports.size(), 2u);
    // The bottom row first: here the newer lesson.
    EXPECT_EQ(reports[0].strName, "Unit 4- Weather");
    EXPECT_EQ(reports[0].strFile, "20240401A00004");
    EXPECT_EQ(reports[1].strName, "Lesson*3");
    EXPECT_EQ(reports[1].strFile, "20240301A00003");
    // Both lessons left the list, so only the header row remains.
    EXPECT_EQ(m_nRowsAfter, 1);
    EXPECT_EQ(m_nLessonsAfter, 0u);
}

TEST_F(VaultRun, PagevaultEndToEndFromItsCommandLine)
{
    Prepare(PagevaultProgram());
    const BundledLesson one = LoadBundledLesson("reading", 1);
    const BundledLesson two = LoadBundledLesson("reading", 2);
    ServeCategory("essay", {ReadingLesson(1, one.strChineseTitle, "R00001", "2024-01-05", "2"),
                            ReadingLesson(2, two.strChineseTitle, "R00002", "2024-02-06", "3")});
    CPagevaultApp app;
    Driver driver;
    AddDownloadSteps(driver, {one.strChineseTitle, two.strChineseTitle}, 3);
    Run(app, m_strCaption + "|essay|英语美文", driver);

    const fs::path category = Category("英语美文");
    // Reading lessons are stored as <date><code>.rls files, with their recordings in Audio,
    // pictures in Images, and a Default.lst index.
    EXPECT_EQ(FolderTree(category),
              (std::set<std::string>{"Audio", "Audio/20240105s1.mp3", "Audio/20240206s1.mp3", "Images",
                                     "Images/20240105p1.jpg", "Images/20240206p1.jpg", "20240105R00001.rls",
                                     "20240206R00002.rls", "Default.lst"}));
    CReadLesson lesson;
    ASSERT_TRUE(lesson.Load(FromDiskPath(category / "20240206R00002.rls")));
    EXPECT_EQ(lesson.m_strName, two.strTitle);
    EXPECT_EQ(lesson.m_nT, 3);
    EXPECT_EQ(lesson.m_mapItems.size(), two.lines.size());
    // Fetched from the bottom row up (the older first); the newer is listed first.
    CXmlDoc list;
    list.Load(FromDiskPath(category / "Default.lst"));
    std::vector<std::string> files;
    while (list.FindElement("I"))
        files.push_back(list.GetAttribute("F"));
    // Default.lst lists the newer lesson first, although it was fetched second.
    EXPECT_EQ(files, (std::vector<std::string>{"20240206R00002.rls", "20240105R00001.rls"}));
    const std::vector<StubReport> reports = m_pStub->Reports();
    ASSERT_EQ(reports.size(), 2u);
    for (const StubReport& report : reports) {
        EXPECT_EQ(report.msg, WM_PAGES_NOTIFY);
        EXPECT_EQ(report.wParam, 0u);
        EXPECT_EQ(report.lParam, 0);
        EXPECT_EQ(report.strType, "英语美文");
    }
    // Pagevault reports carry the .rls file name with lParam 0, where Sonvault reports date plus
    // code with lParam 1.
    EXPECT_EQ(reports[0].strFile, "20240105R00001.rls");
    EXPECT_EQ(reports[1].strName, two.strChineseTitle);
    // Each program writes only its own settings section: Pagevault's File holds the last lesson,
    // and the Sonvault section stays unwritten.
    EXPECT_EQ(GetPrivateProfileString("Pagevault", "File", "", m_strIni), "20240206R00002.rls");
    EXPECT_EQ(GetPrivateProfileString("Sonvault", "File", "none", m_strIni), "none");
}

TEST_F(VaultRun, PagevaultCategoryPageWithoutCaptionReportsNothing)
{
    // Runs with an empty command line, so there is no caption: the program opens on its category
    // page and has no window to report to.
    Prepare(PagevaultProgram());
    WriteCategoryList(kSixCategories);
    m_server.ServeFile("/data/pagevault.zip", MakeCategoryPackage({{"essay", "1", "英语美文"}}));
    CPagevaultApp app;
    Driver driver;
    driver.Add("category page", [] {
        auto* pWnd = Modal<CSonvaultDlg>();
        if (!pWnd || CountOf(pWnd->Page().GetBodyHtml(), "class=\"subItem\"") != 6)
            return false;
        const std::string body = pWnd->Page().GetBodyHtml();
        // Four to a row: breaks after the fourth shown category.
        EXPECT_EQ(CountOf(body, "<br>"), 1);
        EXPECT_GT(body.find("<br>"), body.find("Type_news"));
        EXPECT_LT(body.find("<br>"), body.find("Type_classic"));
        EXPECT_EQ(pWnd->FindControl(200), nullptr);  // no folder button
        EXPECT_TRUE(SaveScreen(*pWnd, "pagevault.png"));
        pWnd->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        return true;
    });
    driver.Add("list updated", [] {
        auto* pWnd = Modal<CSonvaultDlg>();
        if (!pWnd || pWnd->Page().GetBodyHtml().find("Type_essay") == std::string::npos)
            return false;
        pWnd->EndDialog(IDCANCEL);
        return true;
    });
    Run(app, "", driver);
    // The data folder is set up even without a caption.
    EXPECT_TRUE(fs::exists(m_app.Path() / "Read" / "Data"));
    EXPECT_TRUE(m_pStub->Reports().empty());
    // With no caption, NotifyMainWindow finds no window and returns false.
    EXPECT_FALSE(app.NotifyMainWindow(0, 0));
}

TEST_F(VaultRun, SonvaultBadLessonListsShowOnlyGoodLessons)
{
    Prepare(SonvaultProgram());
    const std::string good = MakeLessonListXml({{"audio", "good", "A00001", "1", "2024-01-05"}});
    const struct {
        const char* what;
        TestHttpServer::Handler answer;
        // rows includes the header row.
        int rows;
    } cases[] = {
        {"404", [](const auto& send, const auto&) { send(HttpAnswer(404, "Not Found", "", "missing")); }, 1},
        {"500", [](const auto& send, const auto&) { send(HttpAnswer(500, "Internal Server Error", "", "oops")); }, 1},
        {"web page", [](const auto& send, const auto&) {
             send(HttpAnswer(200, "OK", "Content-Type: text/html\r\n", "<html><body>Welcome</body></html>"));
         }, 1},
        {"cut list", [good](const auto& send, const auto&) { send(HttpAnswer(200, "OK", "", good.substr(0, 80))); }, 1},
        {"hostile lessons", [](const auto& send, const auto&) {
             // Of these entries, only good, ../../evil and /etc/passwd are listed, with their
             // slashes stripped from the names. The entries with an empty name, a bad code, a bad
             // folder or a bad date are dropped, which leaves 4 rows.
             send(HttpAnswer(200, "OK", "", MakeLessonListXml({
                 {"audio", "good", "A00001", "1", "2024-01-05"},
                 {"audio", "../../evil", "A00002", "1", "2024-01-06"},
                 {"audio", "/etc/passwd", "A00003", "1", "2024-01-07"},
                 {"audio", "", "A00004", "1", "2024-01-08"},
                 {"audio", "bad code", "../x/y", "1", "2024-01-09"},
                 {"../..", "bad folder", "A00006", "1", "2024-01-10"},
                 {"audio", "bad date", "A00007", "1", "2024/01/11"},
             })));
         }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case installs its own handler and removes the stored lists under Data, so the list
        // is fetched again from the server.
        m_server.Handle("/lesson/data/slow.xml", c.answer);
        fs::remove_all(Module() / "Data");
        CSonvaultApp app;
        Driver driver;
        driver.Add("list shown", [&] {
            auto* pList = Modal<CSonvaultListDlg>();
            if (!pList || !pList->Grid()->isVisible())
                return false;
            EXPECT_EQ(pList->Grid()->GetRowCount(), c.rows);
            std::vector<std::string> names;
            for (int nRow = 1; nRow < pList->Grid()->GetRowCount(); ++nRow)
                names.push_back(pList->Grid()->GetItemText(nRow, 1));
            for (const std::string& strName : names)
                EXPECT_TRUE(strName == "....evil" || strName == "etcpasswd" || strName == "good") << strName;
            // The count label leaves out the header: 4 rows give a count of 3.
            EXPECT_EQ(pList->GetDlgItemText(1002), str::Format("教材总数:%d", c.rows - 1));
            if (c.rows > 1) {
                // Enter in the query box searches; the count stays that of the category.
                QWidget* pQuery = pList->GetDlgItem(1001).widget();
                // The padded, upper-case query still matches only good, so the search trims spaces
                // and ignores case.
                pList->SetDlgItemText(1001, "  GOOD ");
                pQuery->setFocus();
                QTest::keyClick(pQuery, Qt::Key_Return);
                EXPECT_EQ(pList->Grid()->GetRowCount(), 2);
                EXPECT_EQ(pList->Grid()->GetItemText(1, 1), "good");
                EXPECT_TRUE(pList->isVisible());  // Enter does not close the list
                // An empty query brings back every lesson and the full count.
                pList->SetDlgItemText(1001, "");
                QTest::keyClick(pQuery, Qt::Key_Return);
                EXPECT_EQ(pList->Grid()->GetRowCount(), c.rows);
                EXPECT_EQ(pList->GetDlgItemText(1002), str::Format("教材总数:%d", c.rows - 1));
            }
            pList->EndDialog(IDCANCEL);
            return true;
        });
        Run(app, m_strCaption + "|slow|慢速英语", driver);
        // No bad list ever raises a message box.
        EXPECT_TRUE(m_boxes.empty());
    }
    EXPECT_TRUE(m_pStub->Reports().empty());
}

TEST_F(VaultRun, SonvaultBadLessonPackagesInstallNothing)
{
    Prepare(SonvaultProgram());
    const std::string zip = MakeLessonPackage(MakeAudioItemList(LoadBundledLesson("audio", 3)), "A00001");
    const struct {
        const char* what;
        TestHttpServer::Handler answer;
    } cases[] = {
        {"404", [](const auto& send, const auto&) { send(HttpAnswer(404, "Not Found", "", "missing")); }},
        {"500", [](const auto& send, const auto&) { send(HttpAnswer(500, "Internal Server Error", "", "oops")); }},
        {"web page", [](const auto& send, const auto&) {
             send(HttpAnswer(200, "OK", "Content-Type: text/html\r\n", "<html><body>Welcome</body></html>"));
         }},
        {"cut package", [zip](const auto& send, const auto&) { send(HttpAnswer(200, "OK", "", zip.substr(0, zip.size() - 60))); }},
        {"escaping entries", [](const auto& send, const auto&) {
             // A complete package plus entries whose paths climb out of the unpack folder or are
             // absolute.
             std::vector<TestZipEntry> entries = MakeLessonPackageEntries("", "A00001");
             entries.push_back({"../../../evil.mp3", "x"});
             entries.push_back({"/tmp/sonvault-evil.mp3", "x"});
             send(HttpAnswer(200, "OK", "", MakeTestZipBytes(entries)));
         }},
        {"connection dropped", [zip](const auto& send, const auto&) {
             // Declares the full length but sends only half, so the transfer ends early.
             send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(zip.size()) + "\r\n\r\n" + zip.substr(0, zip.size() / 2));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_server.ServeFile("/lesson/data/slow.xml", MakeLessonListXml({{"audio", "Lesson", "A00001", "1", "2024-01-05"}}));
        m_server.Handle("/audio/20240105/A00001.zip", c.answer);
        CSonvaultApp app;
        Driver driver;
        AddDownloadSteps(driver, {"Lesson"}, 2);
        Run(app, m_strCaption + "|slow|慢速英语", driver);
        // A failed download leaves the lesson in the list.
        EXPECT_EQ(m_nRowsAfter, 2);  // still offered
        EXPECT_TRUE(FolderTree(Category("慢速英语")).empty());
        const std::set<std::string> unpacked = FolderTree(ToDiskPath(GetTempFolder() + "Korvane/Audio/"));
        EXPECT_TRUE(unpacked.empty()) << *unpacked.begin();
        EXPECT_FALSE(fs::exists("/tmp/sonvault-evil.mp3"));
        EXPECT_FALSE(fs::exists(m_app.Path() / "evil.mp3"));
        EXPECT_TRUE(m_boxes.empty());
    }
    EXPECT_TRUE(m_pStub->Reports().empty());
    // No section was written for any of the failed lessons.
    EXPECT_EQ(GetPrivateProfileString("Sonvault", "Name", "none", m_strIni), "none");
}

TEST_F(VaultRun, SonvaultGivesUpAStalledTransferAndIgnoresItsLateEnd)
{
    Prepare(SonvaultProgram());
    // "Stalled" is the older and lies below: it is fetched first and stalls.
    ServeCategory("slow", {AudioLesson(1, "Stalled", "A00001", "2024-01-03"), AudioLesson(2, "Fine", "A00002", "2024-01-04")});
    const std::string stalled = MakeLessonPackage(MakeAudioItemList(LoadBundledLesson("audio", 1)), "A00001");
    std::atomic<bool> given_up{false};
    m_server.Handle("/audio/20240103/A00001.zip", [&](const auto& send, const std::atomic<bool>& stopping) {
        // Sends the headers and the first 100 bytes, then one byte every 20 ms until the server
        // stops or a send fails. A failed send means the program closed the connection.
        send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(stalled.size()) + "\r\n\r\n" + stalled.substr(0, 100));
        // A trickle too thin to change the shown progress, until the program hangs up.
        for (std::size_t i = 100; !stopping && i < stalled.size(); ++i) {
            if (!send(stalled.substr(i, 1))) {
                given_up = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    CSonvaultApp app;
    Driver driver;
    // Two watchdog ticks shorten the wait before a transfer that makes no progress is given up.
    AddDownloadSteps(driver, {"Stalled", "Fine"}, 3, [](CSonvaultListDlg& list) { list.m_nWatchdogTicks = 2; });
    Run(app, m_strCaption + "|slow|慢速英语", driver);
    EXPECT_TRUE(given_up);
    // The next lesson started only once the given-up transfer had ended, and that
    // end installed nothing.
    EXPECT_EQ(FolderTree(Category("慢速英语")), (std::set<std::string>{"Fine.jpg", "Fine.mls", "Fine.mp3"}));
    ASSERT_EQ(m_pStub->Reports().size(), 1u);
    EXPECT_EQ(m_pStub->Reports()[0].strName, "Fine");
    EXPECT_EQ(m_nRowsAfter, 2);
    EXPECT_TRUE(m_boxes.empty());
}

// With no lesson server at the address the settings give, the learner reads which
// address could not be reached and which setting named it: after a list update and
// when a category's lessons are asked for. A category whose picture never came shows
// no broken picture.
class VaultUnreachable : public VaultRun {
protected:
    // When bOwnListServer is set, a separate ListServer address is also configured, so the second
    // box must name that address and key rather than Server.
    void Check(const VaultProgram& program, bool bOwnListServer)
    {
        Prepare(program);
        // One category's picture came with an earlier update; the other's did not.
        WriteCategoryList({{"slow", "1", "慢速英语"}});
        // Rewrites the list to add story, whose picture was never unpacked.
        std::ofstream(Module() / "Download.lst") << MakeCategoryListXml({{"slow", "1", "慢速英语"}, {"story", "1", "英语故事"}});
        const std::string strDead = DeadAddress();
        WritePrivateProfileString("LessonServer", "Server", strDead, m_strIni);
        std::string strListServer = strDead;
        if (bOwnListServer) {
            strListServer = DeadAddress() + "/lists";
            WritePrivateProfileString("LessonServer", "ListServer", strListServer, m_strIni);
        }
        // Box nBox must report the failed connection, name the address, and name the
        // [LessonServer] key that supplied it.
        const auto told = [this](std::size_t nBox, const std::string& strAddress, const char* pszKey) {
            ASSERT_GT(m_boxes.size(), nBox);
            for (const std::string& strPart : {std::string("无法连接教材服务器"), strAddress,
                                               std::string("[LessonServer] 的 ") + pszKey + " 设置"})
                EXPECT_NE(m_boxes[nBox].find(strPart), std::string::npos) << m_boxes[nBox];
        };

        CSonvaultApp app(program);
        Driver driver;
        driver.Add("category page", [this] {
            auto* pWnd = Modal<CSonvaultDlg>();
            if (!pWnd || CountOf(pWnd->Page().GetBodyHtml(), "class=\"subItem\"") != 2)
                return false;
            const std::string body = pWnd->Page().GetBodyHtml();
            // Only the category whose picture exists gets an img tag.
            EXPECT_EQ(CountOf(body, "<img"), 1) << body;
            EXPECT_NE(body.find("slow.gif"), std::string::npos);
            EXPECT_EQ(body.find("story.gif"), std::string::npos);
            EXPECT_TRUE(m_boxes.empty());
            pWnd->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
            return true;
        });
        // The first box comes from the failed update; the story category is then opened from the
        // page.
        driver.Add("update told", [&] {
            auto* pWnd = Modal<CSonvaultDlg>();
            if (!pWnd || m_boxes.empty())
                return false;
            told(0, strDead, "Server");
            Driver::Later([pWnd] { pWnd->Page().OnAppCmd("Type_story"); });
            return true;
        });
        driver.Add("list told", [&] {
            auto* pList = Modal<CSonvaultListDlg>();
            // Waits for the list and its box, the second one shown.
            if (!pList || !pList->Grid()->isVisible() || m_boxes.size() < 2)
                return false;
            told(1, strListServer, bOwnListServer ? "ListServer" : "Server");
            pList->EndDialog(IDCANCEL);
            return true;
        });
        AddCloseCategoryWindow(driver);
        Run(app, m_strCaption, driver);
        // Exactly one box for the update and one for the list.
        EXPECT_EQ(m_boxes.size(), 2u);
    }

    static std::string DeadAddress()
    {
        // A server is opened only to learn a port and then closed, so the address refuses
        // connections.
        int nPort = 0;
        {
            TestHttpServer closed;
            nPort = closed.Port();
        }
        return "http://127.0.0.1:" + std::to_string(nPort);
    }
};

TEST_F(VaultUnreachable, SonvaultNamesTheServerSetting)
{
    Check(SonvaultProgram(), false);
}

TEST_F(VaultUnreachable, PagevaultNamesTheServerAndListServerSettings)
{
    Check(PagevaultProgram(), true);
}

}  // namespace

namespace {

// The programs themselves, started as the main program starts them, each from a
// copy in an application folder of the test's own: the list of the category on the
// command line is fetched from the server the settings name, into the program's folder.
TEST(SonvaultPagevaultPrograms, StartFromTheMainProgramsCommandLine)
{
    // Each executable, and the folder under which it stores its lesson lists.
    const struct {
        const char* exe;
        const char* folder;
    } programs[] = {{"Sonvault", "Audio"}, {"Pagevault", "Read"}};
    for (const auto& program : programs) {
        SCOPED_TRACE(program.exe);
        TempFolder app;
        TestHttpServer server;
        std::atomic<int> requests{0};
        // Counts requests so the test can check that the list is fetched exactly once.
        server.Handle("/lesson/data/essay.xml", [&](const auto& send, const auto&) {
            ++requests;
            send(HttpAnswer(200, "OK", "", MakeLessonListXml({{"a", "Lesson", "A00001", "1", "2024-01-05"}})));
        });
        fs::create_directory_symlink(fs::path(KORV_APP_DIR) / "Skin", app.Path() / "Skin");
        fs::copy_file(fs::path(KORV_APP_DIR) / program.exe, app.Path() / program.exe);
        WritePrivateProfileString("LessonServer", "Server", server.Url(""), app.Gbk("Korvane.ini"));

        QProcess process;
        // The single argument takes the same caption|id|name form as the command lines used by the
        // other tests.
        QStringList arguments = {QString::fromUtf8("Korvane 英语学习|essay|英语美文")};
        process.start(QString::fromStdString((app.Path() / program.exe).string()), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
        const fs::path list = app.Path() / program.folder / "Data" / "essay.xml";
        // Allows up to 60 s for the request and the saved list to appear.
        EXPECT_TRUE(WaitUntil([&] { return requests > 0 && fs::exists(list); }, 60000));
        // The program keeps running after saving the list, so the test stops it.
        EXPECT_EQ(process.state(), QProcess::Running);
        process.terminate();
        // If the process has not ended 10 s after terminate, it is killed.
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
        EXPECT_EQ(requests, 1);
    }
}

}  // namespace
