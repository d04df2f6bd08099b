/*
 * Shows GBK-text message boxes with Qt while keeping the numeric styles and results the rest of
 * the program uses. ButtonsOf and IconOf turn the low bits of a style into a button list and an
 * icon. MessageBox then builds and runs the modal box, and maps the clicked button back to its ID
 * value. Two function-local statics hold the default caption and an optional answerer. While an
 * answerer is set, MessageBox returns its answer and shows nothing. ScopedMessageBoxAnswerer
 * installs one for its lifetime and puts the previous one back when destroyed, so instances nest.
 */
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "platform/gbk.h"

namespace {

// A function-local static exists from its first use, whatever order static initialization runs in,
// and is shared by every call.
std::string& DefaultCaption()
{
    static std::string caption;
    return caption;
}

std::function<int(const MessageBoxRequest&)>& Answerer()
{
    static std::function<int(const MessageBoxRequest&)> answerer;
    return answerer;
}

struct BoxButton {
    int nResult;
    const char* pszText;  // GBK
};

// Any type from 6 to 15 in the low nibble falls back to a lone OK button, the same as MB_OK.
std::vector<BoxButton> ButtonsOf(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止(&A)"}, {IDRETRY, "重试(&R)"}, {IDIGNORE, "忽略(&I)"}};
    case MB_YESNOCANCEL: return {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}, {IDCANCEL, "取消"}};
    case MB_YESNO: return {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "重试(&R)"}, {IDCANCEL, "取消"}};
    default: return {{IDOK, "确定"}};
    }
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

void SetMessageBoxCaption(const std::string& strCaption)
{
    DefaultCaption() = strCaption;
}

std::string GetMessageBoxCaption()
{
    return DefaultCaption();
}

int MessageBox(QWidget* pOwner, const std::string& strText, const std::string& strCaption, UINT nType)
{
    MessageBoxRequest request{strText, strCaption.empty() ? DefaultCaption() : strCaption, nType};
    if (Answerer())
        return Answerer()(request);

    const std::vector<BoxButton> buttons = ButtonsOf(nType);
    QMessageBox box(IconOf(nType), GbkToQString(request.strCaption), GbkToQString(request.strText), QMessageBox::NoButton,
                    pOwner ? pOwner : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const BoxButton& b : buttons) {
        // Only Cancel gets the reject role, so Abort, Ignore and No count as accepting answers to
        // Qt.
        const QMessageBox::ButtonRole role = b.nResult == IDCANCEL ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        results.emplace_back(box.addButton(GbkToQString(b.pszText), role), b.nResult);
    }
    // The default field is a zero-based button index: MB_DEFBUTTON2 gives 0x100 >> 8 = 1, the
    // second button. MB_DEFBUTTON3 on an MB_YESNO box gives 2, past its two buttons, so the first
    // button becomes the default.
    const std::size_t nDefault = ((nType & MB_DEFMASK) >> 8) < buttons.size() ? ((nType & MB_DEFMASK) >> 8) : 0;
    box.setDefaultButton(static_cast<QPushButton*>(results[nDefault].first));
    // Escape and the close box answer Cancel where there is one; a lone OK box closes with OK.
    for (const auto& [pButton, nResult] : results)
        if (nResult == IDCANCEL || buttons.size() == 1)
            box.setEscapeButton(pButton);
    box.exec();
    for (const auto& [pButton, nResult] : results)
        if (box.clickedButton() == pButton)
            return nResult;
    // This is reached when no listed button was clicked, so the result matches the escape choice
    // made above.
    return buttons.size() == 1 ? IDOK : IDCANCEL;
}

// The current answerer is moved out before the new one is installed, so the destructor restores
// whatever was active, even an empty one.
ScopedMessageBoxAnswerer::ScopedMessageBoxAnswerer(std::function<int(const MessageBoxRequest&)> answer)
    : m_previous(std::move(Answerer()))
{
    Answerer() = std::move(answer);
}

ScopedMessageBoxAnswerer::~ScopedMessageBoxAnswerer()
{
    Answerer() = std::move(m_previous);
}
