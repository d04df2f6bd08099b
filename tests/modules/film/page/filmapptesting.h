#pragma once

// Korvane started on a temporary application folder with the built controls, showing
// the film page, and films made at test time: a few seconds of moving picture and
// tone with an SRT subtitle beside them.

#include "support/korvanewindow.h"

#include "modules/film/list/addmediafolderdlg.h"
#include "modules/film/list/medialistctrl.h"
#include "modules/film/page/mediamainpage.h"
#include "modules/film/panes/filmpanetesting.h"
#include "modules/film/panes/medialyricctrl.h"
#include "platform/messagebox.h"
#include "support/testmedia.h"
#include "support/wait.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace filmapp {

// Three lines of the first four seconds, a second apart.
inline std::vector<filmpanes::Cue> FilmCues()
{
    return {{0, 1000, "Good morning, everyone.", "大家早上好。"},
            {1500, 2500, "Today we watch a short film.", "今天我们看一部短片。"},
            {3000, 4000, "Listen and repeat after me.", "仔细听，跟我读。"}};
}

class FilmAppTest : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        LinkBuiltFolders({"OCX"});
    }

    // The film page of a shown main window, its subtitle pane loaded.
    CMediaMainPage* ShowFilmPage()
    {
        PrepareApp(true);
        ShowMainWindow(QSize(1200, 760));
        if (!m_pWnd)
            return nullptr;
        m_pWnd->SwitchPage(5);
        auto* pPage = dynamic_cast<CMediaMainPage*>(m_pWnd->GetPage(5));
        if (pPage && !WaitUntil([&] { return pPage->IsLyricReady() != FALSE; }))
            return nullptr;
        return pPage;
    }

    // `name`.mp4 of `dSeconds` in `folder` with `subtitle` (an SRT) beside it when given.
    std::string MakeFilm(const std::filesystem::path& folder, const std::string& name, double dSeconds,
                         const std::string& subtitle = "")
    {
        std::filesystem::create_directories(folder);
        const std::filesystem::path film = testmedia::MakeMp4(folder, name + ".mp4", dSeconds, 320, 240);
        EXPECT_FALSE(film.empty()) << "ffmpeg could not make the film";
        if (!subtitle.empty()) {
            EXPECT_TRUE(filmpanes::WriteSrt(FromDiskPath(folder / subtitle), FilmCues()));
        }
        return FromDiskPath(film);
    }

    // Runs `open`, which shows a modal dialog of type T, and answers it once it is up.
    template <class T>
    bool AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer)
    {
        bool bAnswered = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* pDlg = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                timer.stop();
                bAnswered = true;
                answer(*pDlg);
            }
        });
        timer.start(20);
        open();
        return bAnswered;
    }

    // Adds a folder through the page's menu command and its dialog.
    bool AddFolderByDialog(CMediaMainPage& page, const std::string& strFolder, const std::string& strName)
    {
        return AnswerModal<CAddMediaFolderDlg>(
            [&] { page.SendMessage(WM_COMMAND, CMediaMainPage::ID_ADD_FOLDER, 0); },
            [&](CAddMediaFolderDlg& dlg) {
                dlg.SetDlgItemText(CAddMediaFolderDlg::IDC_FOLDER, strFolder);
                dlg.SetDlgItemText(CAddMediaFolderDlg::IDC_NAME, strName);
                dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
            });
    }

    // Selects a film of the list and starts it as the list's double click does.
    static bool PlayFilm(CMediaMainPage& page, const std::string& strGroup, const std::string& strTitle)
    {
        QTreeWidgetItem* pItem = page.GetList()->FindItemByPath(strGroup, strTitle);
        if (!pItem)
            return false;
        page.GetList()->setCurrentItem(pItem);
        page.PlaySelectedFilm();
        return page.GetPlayState() == CMediaMainPage::kPlaying;
    }

    TempFolder m_media;
    std::vector<std::string> m_boxes;
    int m_nAnswer = IDNO;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return m_nAnswer;
    }};
};

}  // namespace filmapp
