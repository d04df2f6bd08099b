#include "common/wrappers/lexidrumwrapctrl.h"

void CLexidrumWrapCtrl::Init()
{
    InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

void CLexidrumWrapCtrl::Search(const std::string& strSearchWord)
{
    InvokeHelper(18, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR}, strSearchWord);
}

WordInfo* CLexidrumWrapCtrl::GetSelectWordInfo()
{
    // The address is pointer-sized on both sides: a 32-bit result would cut it.
    std::int64_t nAddress = 0;
    InvokeHelper(19, DISPATCH_METHOD, VT_I8, &nAddress, {});
    return reinterpret_cast<WordInfo*>(static_cast<std::intptr_t>(nAddress));
}
