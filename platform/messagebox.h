#pragma once

// Message boxes with the original result values (IDOK, IDYES, ...) and styles
// (MB_OKCANCEL | MB_ICONQUESTION ...), taking GBK text.

#include <functional>
#include <string>

#include "platform/messages.h"
#include "platform/types.h"

class QWidget;

// Shows a modal message box over `pOwner` (or the active window) and returns the
// button chosen. An empty caption takes the program's default caption. Closing the
// box without a button gives IDCANCEL when it has a Cancel button, IDOK for MB_OK.
int MessageBox(QWidget* pOwner, const std::string& strText, const std::string& strCaption = std::string(),
               UINT nType = MB_OK);

// The caption of boxes that name none; the program sets its display name at start.
void SetMessageBoxCaption(const std::string& strCaption);
std::string GetMessageBoxCaption();

// A box as it would have been shown; captions are resolved to the default.
struct MessageBoxRequest {
    std::string strText;     // GBK
    std::string strCaption;  // GBK
    UINT nType = MB_OK;
};

// While an instance lives, message boxes are not shown: `answer` receives each one
// and returns the button to report. Tests use it so that nothing waits for a user.
class ScopedMessageBoxAnswerer {
public:
    explicit ScopedMessageBoxAnswerer(std::function<int(const MessageBoxRequest&)> answer);
    ~ScopedMessageBoxAnswerer();
    ScopedMessageBoxAnswerer(const ScopedMessageBoxAnswerer&) = delete;
    ScopedMessageBoxAnswerer& operator=(const ScopedMessageBoxAnswerer&) = delete;

private:
    std::function<int(const MessageBoxRequest&)> m_previous;
};
