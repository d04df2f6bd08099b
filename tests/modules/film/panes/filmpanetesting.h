#pragma once

// For the tests of the film's subtitle panes: subtitle files written at test time, a
// window that stands in for the film page and keeps what the panes tell it, and
// script evaluation in a pane's page.

#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "platform/window.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"

#include <string>
#include <vector>

namespace filmpanes {

struct Cue {
    int nStartMs;
    int nEndMs;
    std::string strEnglish;  // GBK
    std::string strChinese;
};

inline std::string SrtTime(int nMs)
{
    return str::Format("%02d:%02d:%02d,%03d", nMs / 3600000, nMs / 60000 % 60, nMs / 1000 % 60, nMs % 1000);
}

inline std::string SrtText(const std::vector<Cue>& cues)
{
    std::string strText;
    int n = 1;
    for (const Cue& cue : cues) {
        strText += str::Format("%d\r\n", n++) + SrtTime(cue.nStartMs) + " --> " + SrtTime(cue.nEndMs) + "\r\n" +
                   cue.strEnglish + "\r\n";
        if (!cue.strChinese.empty())
            strText += cue.strChinese + "\r\n";
        strText += "\r\n";
    }
    return strText;
}

inline bool WriteSrt(const std::string& strPath, const std::vector<Cue>& cues)
{
    return WriteFileAtomic(strPath, SrtText(cues));
}

// Five lines, two seconds apart from 1 s on, each two seconds long.
inline std::vector<Cue> FiveCues()
{
    return {{1000, 3000, "Where are you going?", "你去哪儿？"},
            {5000, 7000, "To the station.", "去车站。"},
            {9000, 11000, "The train leaves at six.", "火车六点开。"},
            {13000, 15000, "Then we must hurry.", "那我们得快点。"},
            {17000, 19000, "Let's take a taxi.", "我们打车吧。"}};
}

// What a subtitle file from the internet may hold: markup that would run script,
// a link into the program, 100 000 lines and one line of a megabyte.
inline std::vector<Cue> HostileCues()
{
    std::vector<Cue> cues = {
        {1000, 2000, "<script>document.title='pwned'</script>Hello", "你好"},
        {2000, 3000, "<img src=x onerror=\"document.title='pwned'\">Look", "<b onmouseover=\"document.title='pwned'\">看</b>"},
        {3000, 4000, "<a href=\"app:Quit\">Click me</a>", "<iframe src=\"app:Quit\"></iframe>点我"},
        {4000, 5000, std::string(1 << 20, 'W') + "<script>document.title='pwned'</script>", "长"},
    };
    for (int i = 0; cues.size() < 100000; ++i)
        cues.push_back({5000 + i * 100, 5000 + i * 100 + 90, str::Format("Line %d <i>in</i>", i), "行"});
    return cues;
}

// Stands in for the film page (or the main window): keeps the commands, line jumps and
// word pop-ups the panes send it.
class FilmPageStandIn : public Window {
public:
    FilmPageStandIn()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
            commands.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
        OnMessage(WM_SKIP_TO_LINE, [this](WPARAM w, LPARAM l) -> LRESULT {
            skips.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return 0;
        });
        OnMessage(WM_SHOW_WORD_POPUP, [this](WPARAM w, LPARAM l) -> LRESULT {
            popups.emplace_back(*reinterpret_cast<const std::string*>(w), l);
            return 0;
        });
    }
    int Count(const std::string& strCommand) const
    {
        int n = 0;
        for (const std::string& s : commands)
            n += s == strCommand ? 1 : 0;
        return n;
    }
    std::vector<std::string> commands;
    std::vector<std::pair<int, int>> skips;
    std::vector<std::pair<std::string, LPARAM>> popups;  // as the main window receives them
};

// A script call that fails says so in a message box; in a test it must not wait for
// someone to close it.
class FailedCallsAnswered {
public:
    std::vector<std::string> boxes;

private:
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        boxes.push_back(request.strText);
        return IDOK;
    }};
};

inline std::string Eval(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<failed>";
    return result.ToString();
}

}  // namespace filmpanes
