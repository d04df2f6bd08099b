#pragma once

// Script sources the HTML host puts into every page it shows.

#include <QString>

// Element access for the host, in the host's own script world: the page cannot see
// or replace these helpers, and they see the page's elements. Each left button-up
// the page has handled goes to the host with the page's selection as it then is, as
// a prompt() tagged with `marker`: {"op": "buttonup", "text": selection}.
QString HostHelperScript(const QString& marker);

// window.external for page script, forwarding to the published "external" object
// of the page's web channel. Calls made before the channel is up are kept and
// delivered in order once it is.
QString ExternalScript();

// Controls placed with <object classid="CLSID:...">: each is exchanged for an image
// of the control that carries the control's methods and properties and forwards
// mouse and wheel input. `marker` tags the prompt() calls that carry requests to
// the host and their synchronous answers.
QString ObjectScript(const QString& marker);

// A JavaScript string literal (with its quotes) of any text.
QString JsQuote(const QString& text);
