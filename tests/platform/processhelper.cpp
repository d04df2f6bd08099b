// A second program for the process and caption-message tests:
//   sleep <seconds>                      stays alive
//   stubborn <seconds>                   stays alive and ignores SIGTERM
//   echo <file> <args...>                writes its arguments, one a line, to <file>
//   find <caption>                       exit code 0 when a window has the caption
//   send <caption> <msg> <wParam> <lParam>  prints the LRESULT; exit code 0 on delivery
// Captions and arguments arrive as UTF-8, as every command line here does.

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/ipc.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
    if (mode == "sleep" || mode == "stubborn") {
        if (mode == "stubborn")
            std::signal(SIGTERM, SIG_IGN);
        for (int i = std::atoi(argv[2]); i > 0; --i)
            ::sleep(1);
        return 0;
    }
    if (mode == "echo") {
        std::string text;
        for (int i = 3; i < argc; ++i)
            text += std::string(argv[i]) + "\n";
        return WriteFileAtomic(FromDiskPath(argv[2]), text) ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    const std::string caption = Utf8ToGbk(argv[2]);
    if (mode == "find")
        return FindWindowByCaption(caption) ? 0 : 1;
    if (mode == "send" && argc == 6) {
        LRESULT result = 0;
        if (!SendMessageToCaption(caption, UINT(std::strtoul(argv[3], nullptr, 10)),
                                  WPARAM(std::strtoull(argv[4], nullptr, 10)), LPARAM(std::strtoll(argv[5], nullptr, 10)),
                                  &result))
            return 1;
        std::printf("%lld\n", static_cast<long long>(result));
        return 0;
    }
    return 2;
}
