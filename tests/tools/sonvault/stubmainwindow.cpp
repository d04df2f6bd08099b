/*
 * Starts a CaptionListener under the given caption on a thread of its own and records each message
 * sent to it. Each record also holds the Type, Name and File keys read from the settings section
 * at the moment the message arrived. Reports returns a copy of the records, taken under the mutex.
 */
#include "tools/sonvault/stubmainwindow.h"

#include "platform/profile.h"

StubMainWindow::StubMainWindow(std::string strCaption, std::string strIniPath, std::string strSection)
    : m_strIniPath(std::move(strIniPath)), m_strSection(std::move(strSection))
{
    m_thread.start();
    m_pListener = new CaptionListener;
    m_pListener->moveToThread(&m_thread);
    // The blocking queued call makes the constructor wait until Start has run on the listener's
    // thread, so IsListening is already set when the constructor returns.
    QMetaObject::invokeMethod(
        m_pListener,
        [this, strCaption] {
            m_bListening = m_pListener->Start(strCaption, [this](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
                StubReport report;
                report.msg = msg;
                report.wParam = wParam;
                report.lParam = lParam;
                // The keys are read when the message arrives, so a report shows whether the
                // section was written before the message was sent.
                report.strType = GetPrivateProfileString(m_strSection, "Type", "", m_strIniPath);
                report.strName = GetPrivateProfileString(m_strSection, "Name", "", m_strIniPath);
                report.strFile = GetPrivateProfileString(m_strSection, "File", "", m_strIniPath);
                std::lock_guard lock(m_mutex);
                m_reports.push_back(report);
                return 0;
            });
        },
        Qt::BlockingQueuedConnection);
}

StubMainWindow::~StubMainWindow()
{
    // The listener is deleted on its own thread, and only then is that thread stopped and joined.
    QMetaObject::invokeMethod(m_pListener, [this] { delete m_pListener; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

std::vector<StubReport> StubMainWindow::Reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}
