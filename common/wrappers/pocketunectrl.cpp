/*
 * Calls the audio player control's methods by dispatch id through InvokeHelper and returns what
 * the control answers. Each call passes no argument or one. The media path is scrambled with
 * kFileKey before it goes out. A failed call leaves whatever InvokeHelper wrote in the result.
 */
#include "common/wrappers/pocketunectrl.h"

#include "common/text/scrambler.h"

void CPocketuneCtrl::SetMediaFile(const std::string& strPath)
{
    // The path travels scrambled with kFileKey instead of as plain GBK text.
    InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR}, ScrambleText(strPath, kFileKey));
}

BOOL CPocketuneCtrl::Play()
{
    BOOL bResult = FALSE;
    InvokeHelper(3, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CPocketuneCtrl::Stop()
{
    BOOL bResult = FALSE;
    InvokeHelper(5, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

double CPocketuneCtrl::GetDuration()
{
    double dResult = 0;
    InvokeHelper(7, DISPATCH_METHOD, VT_R8, &dResult, {});
    return dResult;
}

BOOL CPocketuneCtrl::IsStopped()
{
    BOOL bResult = TRUE;
    InvokeHelper(12, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CPocketuneCtrl::IsPaused()
{
    BOOL bResult = FALSE;
    InvokeHelper(13, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CPocketuneCtrl::Pause()
{
    BOOL bResult = FALSE;
    InvokeHelper(4, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

double CPocketuneCtrl::GetPosition()
{
    double dResult = 0;
    InvokeHelper(8, DISPATCH_METHOD, VT_R8, &dResult, {});
    return dResult;
}

void CPocketuneCtrl::SetPosition(double dPosition)
{
    InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_R8}, dPosition);
}
