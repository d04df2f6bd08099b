/*
 * Wraps each method of the film player control as a call by dispatch id through InvokeHelper,
 * naming the type of every argument and of the result. File and subtitle texts are scrambled with
 * kFileKey before they go out, while the application name goes as plain text. A failed call or an
 * unbound wrapper yields the zero of the result's type; void methods yield nothing.
 */
#include "common/wrappers/vidronactrl.h"

#include "common/text/scrambler.h"

namespace {

// Dispatch ids of the control's methods.
enum : DISPID {
    // Each id is used by exactly one wrapper method below; the numbers skipped are ids that no
    // method here calls.
    kPlay = 2, kPause = 3, kStop = 4, kSetMediaFile = 11, kGetDuration = 13, kGetPosition = 14,
    kSetPosition = 15, kGetSupportMediaType = 16, kResizeVideoWindow = 19, kIsStopped = 22, kIsPaused = 23,
    kSetRate = 26, kRefreshHtml = 27, kSetSubtitle = 28, kShowEnglish = 29, kShowChinese = 30,
    kSetSubtitleShowType = 32, kGetSubtitleShowType = 33, kSetEnglishSubtitleFont = 34,
    kSetChineseSubtitleFont = 35, kSetAppName = 37,
};

}  // namespace

BOOL CVidronaCtrl::Play()
{
    BOOL bResult = FALSE;
    InvokeHelper(kPlay, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CVidronaCtrl::Pause()
{
    BOOL bResult = FALSE;
    InvokeHelper(kPause, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CVidronaCtrl::Stop()
{
    BOOL bResult = FALSE;
    InvokeHelper(kStop, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

void CVidronaCtrl::SetMediaFile(const std::string& strPath)
{
    InvokeHelper(kSetMediaFile, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR}, ScrambleText(strPath, kFileKey));
}

double CVidronaCtrl::GetDuration()
{
    double dResult = 0;
    InvokeHelper(kGetDuration, DISPATCH_METHOD, VT_R8, &dResult, {});
    return dResult;
}

double CVidronaCtrl::GetPosition()
{
    double dResult = 0;
    InvokeHelper(kGetPosition, DISPATCH_METHOD, VT_R8, &dResult, {});
    return dResult;
}

void CVidronaCtrl::SetPosition(double dSeconds)
{
    InvokeHelper(kSetPosition, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_R8}, dSeconds);
}

std::string CVidronaCtrl::GetSupportMediaType()
{
    std::string strResult;
    // The text result comes back through Finish's VT_BSTR branch as a std::string, and is empty on
    // failure.
    InvokeHelper(kGetSupportMediaType, DISPATCH_METHOD, VT_BSTR, &strResult, {});
    return strResult;
}

void CVidronaCtrl::ResizeVideoWindow(long lLeft, long lTop, long lWidth, long lHeight)
{
    // All four values go as 32-bit integers, in the order left, top, width, height.
    InvokeHelper(kResizeVideoWindow, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_I4, VT_I4, VT_I4, VT_I4}, lLeft, lTop,
                 lWidth, lHeight);
}

BOOL CVidronaCtrl::IsStopped()
{
    BOOL bResult = FALSE;
    InvokeHelper(kIsStopped, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CVidronaCtrl::IsPaused()
{
    BOOL bResult = FALSE;
    InvokeHelper(kIsPaused, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

void CVidronaCtrl::SetRate(double dRate)
{
    InvokeHelper(kSetRate, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_R8}, dRate);
}

BOOL CVidronaCtrl::RefreshHtml()
{
    BOOL bResult = FALSE;
    InvokeHelper(kRefreshHtml, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

void CVidronaCtrl::SetSubtitle(const std::string& strEnglish, const std::string& strChinese)
{
    // The two texts are scrambled separately, each with kFileKey, and sent as two text arguments
    // in the order English, then Chinese.
    InvokeHelper(kSetSubtitle, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR, VT_BSTR},
                 ScrambleText(strEnglish, kFileKey), ScrambleText(strChinese, kFileKey));
}

void CVidronaCtrl::ShowEnglish(BOOL bShow)
{
    // BOOL is integral, so VT_BOOL sends true for any nonzero value; 2 arrives as true.
    InvokeHelper(kShowEnglish, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BOOL}, bShow);
}

void CVidronaCtrl::ShowChinese(BOOL bShow)
{
    InvokeHelper(kShowChinese, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BOOL}, bShow);
}

void CVidronaCtrl::SetSubtitleShowType(long lType)
{
    // The show type goes as a plain 32-bit integer; its meanings belong to the control.
    InvokeHelper(kSetSubtitleShowType, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_I4}, lType);
}

long CVidronaCtrl::GetSubtitleShowType()
{
    LONG lResult = 0;
    // On failure this returns 0, the same value as a show type of 0.
    InvokeHelper(kGetSubtitleShowType, DISPATCH_METHOD, VT_I4, &lResult, {});
    return lResult;
}

void CVidronaCtrl::SetEnglishSubtitleFont()
{
    InvokeHelper(kSetEnglishSubtitleFont, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

void CVidronaCtrl::SetChineseSubtitleFont()
{
    InvokeHelper(kSetChineseSubtitleFont, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

void CVidronaCtrl::SetAppName(const std::string& strName)
{
    // Unlike the file and subtitle texts, the name goes unscrambled, converted only from GBK to
    // UTF-16.
    InvokeHelper(kSetAppName, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR}, strName);
}
