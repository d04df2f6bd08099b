/*
 * Forwards the speech control's methods by dispatch id through InvokeHelper. Texts and file names
 * go unscrambled, converted only from GBK to UTF-16. Flags go as VT_BOOL, counts and voices as
 * 32-bit integers, and the window handle as an unsigned 32-bit integer. A failed call, or one made
 * with no control bound, returns FALSE, 0 or 0.0.
 */
#include "common/wrappers/voxtrelctrl.h"

BOOL CVoxtrelCtrl::Speak(const std::string& strText, BOOL bXml, BOOL bSync, BOOL bInterrupt)
{
    BOOL bResult = FALSE;
    // Arguments go in the order text, XML flag, sync flag, interrupt flag; each BOOL is sent as
    // true when it is nonzero.
    InvokeHelper(2, DISPATCH_METHOD, VT_BOOL, &bResult, {VT_BSTR, VT_BOOL, VT_BOOL, VT_BOOL}, strText, bXml, bSync, bInterrupt);
    return bResult;
}

BOOL CVoxtrelCtrl::Speak2(const std::string& strText, BOOL bXml, BOOL bSync, BOOL bInterrupt)
{
    BOOL bResult = FALSE;
    // Takes the same argument list and types as Speak; only the dispatch id differs.
    InvokeHelper(3, DISPATCH_METHOD, VT_BOOL, &bResult, {VT_BSTR, VT_BOOL, VT_BOOL, VT_BOOL}, strText, bXml, bSync, bInterrupt);
    return bResult;
}

BOOL CVoxtrelCtrl::Stop()
{
    BOOL bResult = FALSE;
    InvokeHelper(4, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

double CVoxtrelCtrl::GetDuration(const std::string& strText)
{
    double dResult = 0;
    InvokeHelper(5, DISPATCH_METHOD, VT_R8, &dResult, {VT_BSTR}, strText);
    return dResult;
}

void CVoxtrelCtrl::SetEnglishVoice(LONG nVoice)
{
    InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_I4}, nVoice);
}

void CVoxtrelCtrl::SetChineseVoice(LONG nVoice)
{
    InvokeHelper(8, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_I4}, nVoice);
}

void CVoxtrelCtrl::SetEnglishMaleVoice()
{
    InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

void CVoxtrelCtrl::SetEnglishFemaleVoice()
{
    InvokeHelper(10, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

BOOL CVoxtrelCtrl::HasEnglishVoice()
{
    BOOL bResult = FALSE;
    InvokeHelper(17, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CVoxtrelCtrl::HasChineseVoice()
{
    BOOL bResult = FALSE;
    InvokeHelper(18, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

BOOL CVoxtrelCtrl::SaveAsWav(const std::string& strText, const std::string& strFile, BOOL bXml)
{
    BOOL bResult = FALSE;
    // Both the text and the file name are converted from GBK to UTF-16; the path is not scrambled
    // as the player controls' paths are.
    InvokeHelper(20, DISPATCH_METHOD, VT_BOOL, &bResult, {VT_BSTR, VT_BSTR, VT_BOOL}, strText, strFile, bXml);
    return bResult;
}

BOOL CVoxtrelCtrl::SetNotifyWindowMessage(DWORD hWnd)
{
    BOOL bResult = FALSE;
    // The handle travels as VT_UI4, the DWORD exactly as the caller gives it.
    InvokeHelper(21, DISPATCH_METHOD, VT_BOOL, &bResult, {VT_UI4}, hWnd);
    return bResult;
}

void CVoxtrelCtrl::SetChineseMaleVoice()
{
    InvokeHelper(11, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

void CVoxtrelCtrl::SetChineseFemaleVoice()
{
    InvokeHelper(12, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

BOOL CVoxtrelCtrl::GetEvent()
{
    BOOL bResult = FALSE;
    InvokeHelper(22, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

LONG CVoxtrelCtrl::GetEventValue()
{
    LONG nResult = 0;
    InvokeHelper(23, DISPATCH_METHOD, VT_I4, &nResult, {});
    return nResult;
}

BOOL CVoxtrelCtrl::GetStatus()
{
    BOOL bResult = FALSE;
    InvokeHelper(24, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

LONG CVoxtrelCtrl::GetStatusStartValue()
{
    LONG nResult = 0;
    InvokeHelper(25, DISPATCH_METHOD, VT_I4, &nResult, {});
    return nResult;
}

LONG CVoxtrelCtrl::GetStatusEndValue()
{
    LONG nResult = 0;
    InvokeHelper(26, DISPATCH_METHOD, VT_I4, &nResult, {});
    return nResult;
}

void CVoxtrelCtrl::SetSpokenInfo(const std::string& strBook, const std::string& strLesson, LONG nLine)
{
    // Book and lesson go as text and the line number as a 32-bit integer, in that order.
    InvokeHelper(29, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR, VT_BSTR, VT_I4}, strBook, strLesson, nLine);
}
