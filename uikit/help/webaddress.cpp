/*
 * Keeps the product's web address in scrambled form and decodes it on each call. It also opens
 * addresses in the system browser, or warns the user and shows the address when no browser starts.
 */
#include "uikit/help/webaddress.h"

#include "common/text/scrambler.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// https://www.korvane.com/, kept scrambled like every built-in text.
constexpr const char* kWebSite = "ADFXHRDNEMBPJPAYCXGHFJGCJGIJGQATEQCLEEEMFMINEBGF";

}  // namespace

std::string ProductWebSite()
{
    return DecodeText(kWebSite, 0);
}

bool OpenWebAddress(QWidget* pOwner, const std::string& strUrl)
{
    // The GBK address is converted to a QString before it becomes a QUrl.
    if (QDesktopServices::openUrl(QUrl(GbkToQString(strUrl))))
        return true;
    MessageBox(pOwner, str::Format("没有找到可以打开网页的浏览器。\n请安装网页浏览器后再试，或在浏览器中输入网址：\n%s", strUrl.c_str()),
               std::string(), MB_OK | MB_ICONWARNING);
    return false;
}
