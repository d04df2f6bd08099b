#pragma once

// The product's web site, one address for every place that opens it, and the
// opening of web addresses in the user's browser.

#include <string>

class QWidget;

// The product's web site (GBK, plain ASCII in fact).
std::string ProductWebSite();

// Opens the address in the user's browser. When no browser can be started the
// user is told so in a message box over pOwner, with the address to type in by
// hand; FALSE then.
bool OpenWebAddress(QWidget* pOwner, const std::string& strUrl);
