#pragma once

// A stand-in for Korvane's main window: it makes its caption findable from its own
// thread, as another program's window is, and logs every message it is sent with
// the report section of the settings file as it stood when the message came.

#include "platform/ipc.h"

#include <QThread>

#include <mutex>
#include <string>
#include <vector>

struct StubReport {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string strType, strName, strFile;  // the report section when the message came
};

class StubMainWindow {
public:
    StubMainWindow(std::string strCaption, std::string strIniPath, std::string strSection);
    ~StubMainWindow();
    StubMainWindow(const StubMainWindow&) = delete;
    StubMainWindow& operator=(const StubMainWindow&) = delete;

    bool IsListening() const { return m_bListening; }
    std::vector<StubReport> Reports() const;

private:
    QThread m_thread;
    CaptionListener* m_pListener = nullptr;
    bool m_bListening = false;
    std::string m_strIniPath;
    std::string m_strSection;
    mutable std::mutex m_mutex;
    std::vector<StubReport> m_reports;
};
