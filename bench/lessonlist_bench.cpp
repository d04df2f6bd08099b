// Speed of the lesson list dialog with a large category: reading and parsing a
// 10 000-lesson list file as the server sends it and filling the dialog's grid
// with the lessons, newest first, as the dialog does when the list has arrived.
//
// Run with any Qt platform, e.g.:
//   QT_QPA_PLATFORM=offscreen build/bench/lessonlist_bench

#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "platform/window.h"
#include "tools/sonvault/lessonlist.h"
#include "tools/sonvault/sonvaultlistdlg.h"
#include "uikit/grid/listgridctrl.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLessons = 10000;
constexpr int kRuns = 9;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds this thread ran, so that other work on a busy machine does not count.
double ThreadMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string MakeList()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<list>\r\n";
    for (int i = 0; i < kLessons; ++i)
        text += str::Format("<item><folder>audio</folder><name>Lesson %d: VOA Special English %d</name>"
                            "<file>A%05d</file><type>%d</type><date>20%02d-%02d-%02d</date></item>\r\n",
                            i, i * 7, i, i % 3, 10 + i % 14, 1 + i % 12, 1 + i % 28);
    return text + "</list>\r\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string strPath = FromDiskPath(dir.path().toStdString()) + "/slow.xml";
    if (!WriteFileAtomic(strPath, MakeList()))
        return 1;

    Window owner;
    owner.resize(800, 600);
    CListGridCtrl* pGrid = new CListGridCtrl(3);
    pGrid->Create(&owner, QRect(0, 0, 780, 560));
    pGrid->SetCheckColumn(0);
    owner.show();

    std::vector<double> runs;
    std::size_t nShown = 0;
    for (int i = 0; i < kRuns; ++i) {
        const double dStart = ThreadMs();
        std::string strText, strResult;
        int nFlags = 0;
        CXmlDoc::ReadTextFile(strPath, strText, strResult, nFlags);
        LessonMap lessons;
        ParseLessonListText(strText, SonvaultProgram(), "slow", {}, lessons);
        FillLessonGrid(*pGrid, lessons, "", "http://lessons.example");
        pGrid->repaint();
        runs.push_back(ThreadMs() - dStart);
        nShown = lessons.size();
    }
    std::printf("lesson list: parse and fill %zu lessons: %6.1f ms (thread CPU time, median of %d; target <= 200 ms)\n", nShown,
                Median(runs), kRuns);
    return 0;
}
