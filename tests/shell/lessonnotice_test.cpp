// The lesson download programs and the main window joined: the program runs under
// the main program's own name (so that it has its edition text), its audio and
// reading pages start the real Sonvault and Pagevault from the application folder as
// the learner's commands do, a loopback lesson server serves a category's lessons,
// and the learner's ticks and clicks reach the other program through the X server.
// The lesson the other program installs shows in the page's list without a restart.

#include "common/system/filehelpers.h"
#include "common/xml/xmldoc.h"
#include "modules/audiomainpage.h"
#include "modules/audio/list/audiolistctrl.h"
#include "modules/read/list/readlistctrl.h"
#include "modules/read/mainpage/readmainpage.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "support/httpserver.h"
#include "support/korvanewindow.h"
#include "support/wait.h"
#include "tools/sonvault/lessonfixtures.h"
#include "tools/sonvault/sonvaultapp.h"
#include "tools/sonvault/sonvaultlistdlg.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skindialog.h"

#include <QImage>
#include <QTreeWidget>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Another program's top-level window as the X server knows it: found by the
// process that made it and its caption, clicked with the events a mouse gives,
// and read back pixel by pixel.
class ForeignWindow {
public:
    ForeignWindow()
    {
        int nScreen = 0;
        m_pConn = xcb_connect(nullptr, &nScreen);
        if (xcb_connection_has_error(m_pConn)) {
            xcb_disconnect(m_pConn);
            m_pConn = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_pConn));
        for (int i = 0; i < nScreen && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
    }
    ~ForeignWindow()
    {
        if (m_pConn)
            xcb_disconnect(m_pConn);
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    bool IsOpen() const { return m_pConn != nullptr; }

    // The shown window of process `pid` with that caption (UTF-8), looked for among
    // the top-level windows and, under a window manager, inside their frames.
    bool Find(qint64 pid, const std::string& strName)
    {
        m_window = 0;
        std::function<bool(xcb_window_t, int)> search = [&](xcb_window_t parent, int nDepth) {
            xcb_query_tree_reply_t* pTree = xcb_query_tree_reply(m_pConn, xcb_query_tree(m_pConn, parent), nullptr);
            if (!pTree)
                return false;
            const xcb_window_t* pChildren = xcb_query_tree_children(pTree);
            const int nChildren = xcb_query_tree_children_length(pTree);
            bool bFound = false;
            for (int i = 0; i < nChildren && !bFound; ++i) {
                if (Cardinal(pChildren[i], "_NET_WM_PID") == pid && Name(pChildren[i]) == strName
                    && IsViewable(pChildren[i])) {
                    m_window = pChildren[i];
                    bFound = true;
                } else if (nDepth < 2) {
                    bFound = search(pChildren[i], nDepth + 1);
                }
            }
            std::free(pTree);
            return bFound;
        };
        return search(m_root, 0);
    }

    QSize Size()
    {
        xcb_get_geometry_reply_t* pReply = xcb_get_geometry_reply(m_pConn, xcb_get_geometry(m_pConn, m_window), nullptr);
        const QSize size = pReply ? QSize(pReply->width, pReply->height) : QSize();
        std::free(pReply);
        return size;
    }

    // What the screen shows at a point of the window: another window over it would
    // be read instead, so the test runs alone on its display.
    QRgb Pixel(QPoint pt)
    {
        xcb_get_image_reply_t* pReply = xcb_get_image_reply(
            m_pConn,
            xcb_get_image(m_pConn, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, static_cast<std::int16_t>(pt.x()),
                          static_cast<std::int16_t>(pt.y()), 1, 1, ~0u),
            nullptr);
        QRgb rgb = 0;
        if (pReply && xcb_get_image_data_length(pReply) >= 4) {
            const std::uint8_t* p = xcb_get_image_data(pReply);
            rgb = qRgb(p[2], p[1], p[0]);
        }
        std::free(pReply);
        return rgb;
    }

    void Click(QPoint pt)
    {
        xcb_translate_coordinates_reply_t* pAt = xcb_translate_coordinates_reply(
            m_pConn,
            xcb_translate_coordinates(m_pConn, m_window, m_root, static_cast<std::int16_t>(pt.x()),
                                      static_cast<std::int16_t>(pt.y())),
            nullptr);
        const QPoint ptRoot = pAt ? QPoint(pAt->dst_x, pAt->dst_y) : pt;
        std::free(pAt);
        m_nTime += 1000;
        for (std::uint8_t type : {XCB_MOTION_NOTIFY, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
            xcb_button_press_event_t ev;
            std::memset(&ev, 0, sizeof ev);
            ev.response_type = type;
            ev.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
            ev.time = m_nTime += 10;
            ev.root = m_root;
            ev.event = m_window;
            ev.root_x = static_cast<std::int16_t>(ptRoot.x());
            ev.root_y = static_cast<std::int16_t>(ptRoot.y());
            ev.event_x = static_cast<std::int16_t>(pt.x());
            ev.event_y = static_cast<std::int16_t>(pt.y());
            ev.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
            ev.same_screen = 1;
            xcb_send_event(m_pConn, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        }
        xcb_flush(m_pConn);
    }

private:
    std::uint32_t Atom(const char* pName)
    {
        xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
            m_pConn, xcb_intern_atom(m_pConn, 0, static_cast<std::uint16_t>(std::strlen(pName)), pName), nullptr);
        const std::uint32_t atom = pReply ? pReply->atom : 0;
        std::free(pReply);
        return atom;
    }

    qint64 Cardinal(xcb_window_t window, const char* pProperty)
    {
        xcb_get_property_reply_t* pReply = xcb_get_property_reply(
            m_pConn, xcb_get_property(m_pConn, 0, window, Atom(pProperty), XCB_ATOM_CARDINAL, 0, 1), nullptr);
        qint64 nValue = -1;
        if (pReply && pReply->format == 32 && xcb_get_property_value_length(pReply) >= 4)
            nValue = *static_cast<const std::uint32_t*>(xcb_get_property_value(pReply));
        std::free(pReply);
        return nValue;
    }

    std::string Name(xcb_window_t window)
    {
        xcb_get_property_reply_t* pReply = xcb_get_property_reply(
            m_pConn, xcb_get_property(m_pConn, 0, window, Atom("_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::string name;
        if (pReply && pReply->format == 8)
            name.assign(static_cast<const char*>(xcb_get_property_value(pReply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(pReply)));
        std::free(pReply);
        return name;
    }

    bool IsViewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* pReply =
            xcb_get_window_attributes_reply(m_pConn, xcb_get_window_attributes(m_pConn, window), nullptr);
        const bool bViewable = pReply && pReply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(pReply);
        return bViewable;
    }

    xcb_connection_t* m_pConn = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    std::uint32_t m_nTime = 1000;
};

// Where the lesson list of the download programs has its parts, from a list window
// made here from the same template, fonts and skin as the other program's.
struct ListWindowLayout {
    QSize size;
    QPoint ptFirstTick;   // the tick box of the first lesson
    QPoint ptHeader;      // a spot of the grid's header, drawn once the lessons are listed
    QRgb header = 0;
    QPoint ptDownload;    // "下载选中"
};

ListWindowLayout MeasureListWindow(const VaultProgram& program, const std::string& strAppFolder)
{
    ListWindowLayout layout;
    CSonvaultApp app(program);
    app.LoadAppPaths(strAppFolder);
    CSonvaultListDlg dlg(app);
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    if (!dlg.Create())
        return layout;
    CListGridCtrl* pGrid = dlg.Grid();
    CRect rcHeader, rcDate;
    pGrid->GetCellRect(0, 0, &rcHeader);
    pGrid->GetCellRect(0, 2, &rcDate);
    layout.size = dlg.size();
    layout.ptFirstTick = pGrid->mapTo(&dlg, QPoint((rcHeader.left + rcHeader.right) / 2,
                                                   rcHeader.bottom + 1 + CListGridCtrl::kDefaultRowHeight / 2));
    const QPoint ptHeaderInGrid(rcDate.left + 3, rcDate.top + 3);
    layout.ptHeader = pGrid->mapTo(&dlg, ptHeaderInGrid);
    layout.header = pGrid->grab().toImage().pixel(ptHeaderInGrid);
    layout.ptDownload = dlg.FindControl(CSkinDialog::ID_OK)->m_rect.ToQRect().center();
    return layout;
}

class LessonNoticeTest : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        ASSERT_TRUE(m_x11.IsOpen());
        for (const char* pszProgram : {"Sonvault", "Pagevault"})
            fs::copy_file(fs::path(KORV_APP_DIR) / pszProgram, m_folder.Path() / pszProgram);
        m_strIni = m_folder.Gbk("Korvane.ini");
        WritePrivateProfileString("LessonServer", "Server", m_server.Url(""), m_strIni);
    }

    void TearDown() override
    {
        // The download programs started by the pages end with the test.
        for (const char* pszProgram : {"Sonvault", "Pagevault"})
            EndProcesses(m_folder.Gbk(pszProgram), ProcessMatch::FullPath);
        KorvaneWindowTest::TearDown();
    }

    // The category `strId` of the server offers one lesson, made from a bundled one.
    void ServeLesson(const std::string& strId, const ListedLesson& lesson, const std::string& strItemList)
    {
        std::string strDate = lesson.strDate;
        str::Remove(strDate, '-');
        m_server.ServeFile("/" + lesson.strFolder + "/" + strDate + "/" + lesson.strFile + ".zip",
                           MakeLessonPackage(strItemList, lesson.strFile));
        m_server.Handle("/lesson/data/" + strId + ".xml", [this, xml = MakeLessonListXml({lesson})](const auto& send, const auto&) {
            send(HttpAnswer(200, "OK", "", xml));
            ++m_nListRequests;
        });
    }

    // The learner ticks the only lesson in the other program's list and downloads it.
    void DownloadTheListedLesson(const VaultProgram& program)
    {
        const ListWindowLayout layout = MeasureListWindow(program, m_folder.Gbk());
        ASSERT_TRUE(layout.size.isValid());
        const auto processes = [&] { return FindProcesses(m_folder.Gbk(program.pszName), ProcessMatch::FullPath); };
        ASSERT_TRUE(WaitUntil([&] { return processes().size() == 1; }, 20000)) << program.pszName << " not started";
        const qint64 pid = processes().front();
        ASSERT_TRUE(WaitUntil([&] { return m_x11.Find(pid, GbkToUtf8("文件列表")); }, 60000)) << "no lesson list";
        EXPECT_EQ(m_x11.Size(), layout.size);
        // The grid replaces the loading page once the list has come.
        ASSERT_TRUE(WaitUntil([&] { return m_nListRequests > 0 && m_x11.Pixel(layout.ptHeader) == layout.header; }, 60000))
            << "no lessons listed";
        // Sent in order on one connection: the tick is made before the download starts.
        m_x11.Click(layout.ptFirstTick);
        m_x11.Click(layout.ptDownload);
    }

    // The main window on its reading page.
    CReadMainPage* ShowReadingPage()
    {
        PrepareApp();
        ShowMainWindow(QSize(1100, 760));
        if (HasFatalFailure())
            return nullptr;
        m_pWnd->SwitchPage(3);
        return dynamic_cast<CReadMainPage*>(m_pWnd->GetPage(3));
    }

    static bool TreeHolds(QTreeWidget& tree, const std::string& strName)
    {
        const QString name = GbkToQString(strName);
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
                if (tree.topLevelItem(i)->child(j)->text(0) == name)
                    return true;
        return false;
    }

    ForeignWindow m_x11;
    TestHttpServer m_server;
    std::atomic<int> m_nListRequests{0};
    std::string m_strIni;
};

TEST_F(LessonNoticeTest, AudioLessonFromSonvaultShowsInTheAudioList)
{
    // A list of the audio page with its category id, empty so far; lessons go to the
    // application folder's "Audio".
    fs::create_directories(m_folder.Path() / "Audio/PlayList");
    CXmlDoc playList;
    ASSERT_TRUE(playList.SetDoc("<PlayList><Download><Item Name=\"慢速英语\" Type=\"101\"/></Download></PlayList>"));
    ASSERT_TRUE(playList.Save(m_folder.Gbk("Audio/PlayList/news.lst")));
    WritePrivateProfileString("Audio", "Type", "慢速英语", m_strIni);
    const BundledLesson bundled = LoadBundledLesson("audio", 1);
    const std::string strName = bundled.strChineseTitle;
    ServeLesson("101", {"audio", strName, "A00001", "1", "2024-01-05"}, MakeAudioItemList(bundled));

    PrepareApp();
    ShowMainWindow(QSize(1100, 760));
    EXPECT_EQ(m_pWnd->GetWindowText(), GetEditionCode());
    EXPECT_FALSE(GetEditionCode().empty());
    m_pWnd->SwitchPage(4);
    auto* pPage = dynamic_cast<CAudioMainPage*>(m_pWnd->GetPage(4));
    ASSERT_NE(pPage, nullptr);
    CAudioListCtrl& tree = pPage->GetLessonTree();
    ASSERT_TRUE(WaitUntil([&] { return tree.topLevelItemCount() > 0; }, 20000));
    ASSERT_FALSE(TreeHolds(tree, strName));
    tree.setCurrentItem(tree.topLevelItem(0));
    pPage->OnDownloadList();

    DownloadTheListedLesson(SonvaultProgram());
    EXPECT_TRUE(WaitUntil([&] { return TreeHolds(tree, strName); }, 60000)) << "the list did not take the new lesson";
    EXPECT_EQ(GetPrivateProfileString("Sonvault", "Name", "", m_strIni), strName);
}

TEST_F(LessonNoticeTest, ReadingLessonFromPagevaultShowsInTheReadingList)
{
    // The reading categories the program comes with; lessons go to the application
    // folder's "read".
    fs::create_directories(m_folder.Path() / "Read");
    fs::copy_file(fs::path(KORV_APP_DIR) / "Read" / "Download.lst", m_folder.Path() / "Read" / "Download.lst");
    const BundledLesson bundled = LoadBundledLesson("reading", 1);
    const std::string strName = bundled.strChineseTitle;
    ServeLesson("Essay", {"read", strName, "R00001", "2", "2024-01-05"}, MakeReadingItemList(bundled, true));

    CReadMainPage* pPage = ShowReadingPage();
    ASSERT_NE(pPage, nullptr);
    CReadListCtrl& tree = *pPage->GetTree();
    QTreeWidgetItem* pType = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (int i = 0; i < tree.topLevelItemCount() && !pType; ++i)
            if (tree.topLevelItem(i)->text(0) == GbkToQString("英语美文"))
                pType = tree.topLevelItem(i);
        return pType != nullptr;
    }, 20000));
    ASSERT_FALSE(TreeHolds(tree, strName));
    tree.setCurrentItem(pType);
    pPage->OnDownloadList();

    DownloadTheListedLesson(PagevaultProgram());
    EXPECT_TRUE(WaitUntil([&] { return TreeHolds(tree, strName); }, 60000)) << "the list did not take the new lesson";
    EXPECT_EQ(GetPrivateProfileString("Pagevault", "File", "", m_strIni), "20240105R00001.rls");
}

TEST_F(LessonNoticeTest, ReadingLessonOfACategoryWhoseNameIsNoFolderNameShowsInTheReadingList)
{
    // Pagevault cleans the name for the category's folder (outer blanks, ":", "?",
    // "*") and reports that folder; the reading list finds the lesson all the same.
    const std::string strCategory = " 美文: 精选?*篇 ";
    const std::string strFolder = "美文- 精选？篇";
    fs::create_directories(m_folder.Path() / "Read");
    CXmlDoc list;
    ASSERT_TRUE(list.SetDoc("<List><Type Type=\"Essay\" Enable=\"1\" Name=\"" + strCategory + "\"/></List>"));
    ASSERT_TRUE(list.Save(m_folder.Gbk("Read/Download.lst")));
    const BundledLesson bundled = LoadBundledLesson("reading", 1);
    const std::string strName = bundled.strChineseTitle;
    ServeLesson("Essay", {"read", strName, "R00001", "2", "2024-01-05"}, MakeReadingItemList(bundled, true));

    CReadMainPage* pPage = ShowReadingPage();
    ASSERT_NE(pPage, nullptr);
    CReadListCtrl& tree = *pPage->GetTree();
    ASSERT_TRUE(WaitUntil([&] { return tree.topLevelItemCount() == 2; }, 20000));
    QTreeWidgetItem* pType = tree.topLevelItem(0);
    ASSERT_EQ(tree.GetOriginalText(pType), strCategory);
    tree.setCurrentItem(pType);
    pPage->OnDownloadList();

    DownloadTheListedLesson(PagevaultProgram());
    EXPECT_TRUE(WaitUntil([&] { return TreeHolds(tree, strName); }, 60000)) << "the list did not take the new lesson";
    EXPECT_EQ(GetPrivateProfileString("Pagevault", "Type", "", m_strIni), strFolder);
    EXPECT_TRUE(FileExists(m_folder.Gbk("Read/" + strFolder + "/20240105R00001.rls")));
    // Read again from the folder, the lesson stays and opens.
    tree.LoadList();
    ASSERT_TRUE(tree.SelectLesson(strCategory, strName));
    std::string strType, strLesson, strKey;
    ASSERT_TRUE(tree.GetItemInfo(tree.currentItem(), strType, strLesson, strKey));
    EXPECT_EQ(strKey, "20240105R00001");
}

}  // namespace
