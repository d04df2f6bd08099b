// Speed of the grid with a large lesson: filling 10 000 rows of 12 columns, painting
// one full viewport, and a line scroll with its repaint.
//
// Run with any Qt platform, e.g.:
//   QT_QPA_PLATFORM=offscreen build/bench/grid_bench

#include "bench/benchhome.h"
#include "platform/window.h"
#include "uikit/grid/listgridctrl.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 12;
constexpr int kRepeats = 20;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Time this thread ran, so that other work on a busy machine does not count.
class CpuTimer {
public:
    CpuTimer() { restart(); }
    void restart() { m_start = Now(); }
    double Ms() const { return (Now() - m_start) / 1e6; }

private:
    static double Now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
    }
    double m_start = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    Window owner;
    owner.resize(1000, 700);

    std::vector<double> fills;
    CListGridCtrl* pGrid = nullptr;
    for (int i = 0; i < 5; ++i) {
        delete pGrid;
        pGrid = new CListGridCtrl(kCols);
        pGrid->Create(&owner, QRect(0, 0, 1000, 700));
        pGrid->SetShowRowNumber(TRUE);
        pGrid->SetCheckColumn(0);
        CpuTimer timer;
        pGrid->SetRedraw(FALSE);
        for (int r = 1; r <= kRows; ++r) {
            pGrid->AddRow();
            pGrid->SetCheck(r, 0, r % 2);
            for (int c = 1; c < kCols; ++c)
                pGrid->SetItemText(r, c, "第" + std::to_string(r) + "行 word " + std::to_string(c));
        }
        pGrid->SetRedraw(TRUE);
        pGrid->ResetScrollBars();
        fills.push_back(timer.Ms());
    }
    owner.show();
    QApplication::processEvents();

    std::printf("grid %d rows x %d columns\n", kRows, kCols);
    std::printf("fill:                   %6.2f ms (thread CPU time, median of %zu; target < 50 ms)\n", Median(fills),
                fills.size());
    pGrid->SetScrollPos32(SB_VERT, kRows * 9);  // the middle of the lesson
    // A large editor window, and about the size the lesson editors give their grids.
    for (QSize size : {QSize(1000, 700), QSize(640, 400)}) {
        pGrid->resize(size);
        QApplication::processEvents();
        QImage image(pGrid->size(), QImage::Format_ARGB32_Premultiplied);
        std::vector<double> paints;
        std::vector<double> scrolls;
        for (int i = 0; i < kRepeats; ++i) {
            CpuTimer timer;
            pGrid->render(&image);
            paints.push_back(timer.Ms());

            timer.restart();
            pGrid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            pGrid->repaint();
            scrolls.push_back(timer.Ms());
        }
        std::printf("%4dx%d paint viewport: %6.2f ms (thread CPU time, median of %zu; target < 5 ms)\n", size.width(),
                    size.height(), Median(paints), paints.size());
        std::printf("%4dx%d line scroll:    %6.2f ms (thread CPU time, median of %zu, with repaint)\n", size.width(),
                    size.height(), Median(scrolls), scrolls.size());
    }
    delete pGrid;
    return 0;
}
