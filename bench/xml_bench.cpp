// Parse, load and walk speed of CXmlDoc against pugixml on a generated lesson-like
// file of about 20 MB, and the memory CXmlDoc needs for it.

#include "bench/benchhome.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"

#include <pugixml.hpp>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr std::size_t kTargetBytes = 20u * 1024 * 1024;
constexpr int kRuns = 7;

// Values look like scrambled lesson text: letters, digits and a few signs, now and
// then a Chinese word (UTF-8 in the file, as the program saves it).
std::string ScrambledValue(std::mt19937& rng, int nMin, int nMax)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_!";
    std::uniform_int_distribution<int> length(nMin, nMax);
    std::uniform_int_distribution<int> pick(0, sizeof kChars - 2);
    std::string value;
    int n = length(rng);
    for (int i = 0; i < n; ++i)
        value += kChars[pick(rng)];
    if (rng() % 8 == 0)
        value += "\xe8\xaf\x8d\xe6\xb1\x87";  // "vocabulary" in Chinese, UTF-8
    if (rng() % 16 == 0)
        value += "&amp;";
    return value;
}

std::string GenerateLesson()
{
    std::mt19937 rng(20240601);
    std::string text = "<Info V=\"3\" N=\"" + ScrambledValue(rng, 8, 16) + "\"/>\r\n<Lesson>\r\n";
    int nItem = 0;
    while (text.size() < kTargetBytes) {
        text += "<I E=\"" + ScrambledValue(rng, 4, 14) + "\" C=\"" + ScrambledValue(rng, 2, 10) + "\" P=\"" +
                ScrambledValue(rng, 3, 8) + "\" T=\"" + std::to_string(++nItem * 1375) + "\"/>\r\n";
        if (nItem % 50 == 0)
            text += "<G N=\"" + std::to_string(nItem / 50) + "\">\r\n<S E=\"" + ScrambledValue(rng, 10, 30) +
                    "\"/>\r\n</G>\r\n";
    }
    text += "</Lesson>\r\n";
    return text;
}

// Time this thread ran, so that other work on a busy machine counts as little as it can.
double ThreadMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double BestMs(const std::function<void()>& run)
{
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        const double start = ThreadMs();
        run();
        best = std::min(best, ThreadMs() - start);
    }
    return best;
}

std::size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t PeakRss()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

double Mb(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Reads every item's attributes the way the lesson readers do.
std::size_t WalkXmlDoc(CXmlDoc& doc)
{
    std::size_t nBytes = 0;
    doc.FindElement("Info");
    nBytes += doc.GetAttribute("N").size();
    if (!doc.FindElement("Lesson") || !doc.EnterElement())
        return 0;
    while (doc.FindElement()) {
        nBytes += doc.GetAttribute("E").size() + doc.GetAttribute("C").size() + doc.GetAttribute("P").size() +
                  doc.GetAttribute("T").size();
    }
    return nBytes;
}

std::size_t WalkPugi(const pugi::xml_document& doc)
{
    std::size_t nBytes = 0;
    nBytes += std::string(doc.child("Info").attribute("N").value()).size();
    for (pugi::xml_node item : doc.child("Lesson").children()) {
        nBytes += std::string(item.attribute("E").value()).size() + std::string(item.attribute("C").value()).size() +
                  std::string(item.attribute("P").value()).size() + std::string(item.attribute("T").value()).size();
    }
    return nBytes;
}

} // namespace

int main()
{
    const BenchHome home;
    // Freed memory stays in the process for both parsers, so that every run after
    // the first measures parsing rather than the kernel handing out fresh pages.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("xml_bench_" + std::to_string(::getpid()) + ".xml");
    // Generated in a child process, so that the peak memory of this one shows the load.
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(WriteFileAtomic(FromDiskPath(path), GenerateLesson()) ? 0 : 1);
    int nStatus = 0;
    if (child < 0 || ::waitpid(child, &nStatus, 0) != child || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const std::string strPath = FromDiskPath(path);
    const std::size_t nFileBytes = std::filesystem::file_size(path);
    std::printf("file: %.1f MB, %d runs each, best run shown (thread CPU time)\n", Mb(nFileBytes), kRuns);

    // Memory first, while the process is still small: one load, measured alone.
    std::size_t nHeapBefore = HeapInUse();
    std::size_t nRssBefore = PeakRss();
    std::size_t nUsed = 0;
    std::size_t nPeak = 0;
    {
        CXmlDoc doc;
        doc.Load(strPath);
        nUsed = HeapInUse() - nHeapBefore;
        nPeak = PeakRss() - nRssBefore;
    }

    std::string strUtf8;
    if (!ReadWholeFile(strPath, strUtf8))
        return 1;
    CXmlDoc loaded;
    loaded.Load(strPath);
    const std::string strGbk = loaded.GetDoc();

    // Each run builds and destroys a whole document, as a reader does.
    double msParse = BestMs([&] { CXmlDoc doc(strGbk); });
    double msLoad = BestMs([&] {
        CXmlDoc doc;
        doc.Load(strPath);
    });
    std::size_t nWalked = 0;
    double msWalk = BestMs([&] {
        CXmlDoc doc(strGbk);
        nWalked = WalkXmlDoc(doc);
    });

    double msPugiParse = BestMs([&] {
        pugi::xml_document pdoc;
        pdoc.load_buffer(strUtf8.data(), strUtf8.size());
    });
    double msPugiLoad = BestMs([&] {
        pugi::xml_document pdoc;
        pdoc.load_file(path.c_str());
    });
    std::size_t nPugiWalked = 0;
    double msPugiWalk = BestMs([&] {
        pugi::xml_document pdoc;
        pdoc.load_buffer(strUtf8.data(), strUtf8.size());
        nPugiWalked = WalkPugi(pdoc);
    });

    std::printf("parse         CXmlDoc %8.2f ms   pugixml %8.2f ms\n", msParse, msPugiParse);
    std::printf("load          CXmlDoc %8.2f ms   pugixml %8.2f ms   (file read and decoding included)\n", msLoad,
                msPugiLoad);
    std::printf("parse + walk  CXmlDoc %8.2f ms   pugixml %8.2f ms   (%zu / %zu attribute bytes read)\n", msWalk,
                msPugiWalk, nWalked, nPugiWalked);
    std::printf("CXmlDoc memory: used %.1f MB (%.2fx file), peak %.1f MB (%.2fx file)\n", Mb(nUsed),
                static_cast<double>(nUsed) / nFileBytes, Mb(nPeak), static_cast<double>(nPeak) / nFileBytes);
    std::printf("xml load ratio vs pugixml: %.2f (target <= 1.1)\n", msLoad / msPugiLoad);
    std::printf("xml parse ratio vs pugixml: %.2f\n", msParse / msPugiParse);
    std::printf("xml parse + walk ratio vs pugixml: %.2f (target <= 1.2)\n", msWalk / msPugiWalk);

    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
}
