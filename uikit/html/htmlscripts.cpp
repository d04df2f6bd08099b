/*
 * Builds the script sources the host puts into its pages, and the quoting helper they share. The
 * helper and object scripts get the prompt marker as a quoted JavaScript literal through JsQuote
 * and QString::arg. Page script reaches the host by calling window.prompt with that marker and
 * JSON text, and reads the host's JSON answer as the prompt's return value. ExternalScript joins
 * the qwebchannel.js resource with a shim that builds window.external from CHtmlExternal's method
 * names.
 */
#include "uikit/html/htmlscripts_p.h"

#include "uikit/html/htmlexternal.h"

#include <QFile>

QString HostHelperScript(const QString& marker)
{
    // The marker goes in as a JsQuote literal, so no character in it can end the string or the
    // script early; the script text has no other %-placeholder for arg to replace.
    return QStringLiteral(R"JS((function () {
'use strict';
var marker = %1;
// document.all rules: the first element whose id or name equals the text, case ignored.
function find(id) {
  id = String(id).toLowerCase();
  var all = document.getElementsByTagName('*');
  for (var i = 0; i < all.length; i++) {
    var e = all[i];
    if ((e.id && e.id.toLowerCase() === id) || String(e.getAttribute('name') || '').toLowerCase() === id)
      return e;
  }
  return null;
}
function kind(e) {
  var tag = String(e.tagName).toUpperCase();
  if (tag === 'INPUT') {
    var type = String(e.type || 'text').toUpperCase();
    if (type === 'TEXT' || type === 'HIDDEN') return 'value';
    if (type === 'CHECKBOX' || type === 'RADIO') return 'check';
    return '';
  }
  if (tag === 'SELECT') return 'select';
  if (tag === 'TEXTAREA') return 'value';
  return '';
}
window.__korvHost = {
  getText: function (id) { var e = find(id); return e ? String(e.innerText) : null; },
  setText: function (id, t) { var e = find(id); if (e) e.innerText = t; return !!e; },
  setHtml: function (id, h) { var e = find(id); if (e) e.innerHTML = h; return !!e; },
  getValue: function (id) {
    var e = find(id);
    if (!e) return null;
    switch (kind(e)) {
      case 'value': return String(e.value);
      case 'check': return e.checked ? '1' : '0';
      case 'select': return String(e.selectedIndex);
    }
    return null;
  },
  setValue: function (id, text, number) {
    var e = find(id);
    if (!e) return false;
    switch (kind(e)) {
      case 'value': e.value = text; return true;
      case 'check': e.checked = (text === '1'); return true;
      case 'select': e.selectedIndex = number; return true;
    }
    return false;
  },
  setChecked: function (id, on) {
    var e = find(id);
    if (!e || kind(e) !== 'check') return false;
    e.checked = on;
    return true;
  },
  focus: function (id) { var e = find(id); if (e) e.focus(); return !!e; },
  getBody: function () { return document.body ? String(document.body.innerHTML) : null; },
  setBody: function (h, append) {
    if (!document.body) return false;
    document.body.innerHTML = append ? document.body.innerHTML + h : h;
    return true;
  },
  getSource: function () {
    var d = document.doctype;
    var head = d ? '<!DOCTYPE ' + d.name + '>\r\n' : '';
    return head + document.documentElement.outerHTML;
  },
  selection: function () { var s = window.getSelection(); return s ? String(s) : ''; },
  clearSelection: function () { var s = window.getSelection(); if (s) s.removeAllRanges(); },
  setBgColor: function (c) { if (document.body) document.body.bgColor = c; return !!document.body; }
};
// The input reaches the page after the host has seen it: the word a double click
// selects exists only once the page has handled that click, so the selection is
// taken here, when the page has handled the button-up.
window.addEventListener('mouseup', function (e) {
  if (e.button !== 0) return;
  var s = window.getSelection();
  window.prompt(marker, JSON.stringify({ op: 'buttonup', text: s ? String(s) : '' }));
}, true);
})();)JS")
        .arg(JsQuote(marker));
}

QString ExternalScript()
{
    // When the resource cannot be opened, the source starts empty and only the shim below is
    // returned.
    QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source;
    if (channelJs.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(channelJs.readAll());

    // Each name is quoted and joined with commas into the body of a JavaScript array; for the
    // names a and b the list is "a","b".
    QString names;
    for (const char* name : CHtmlExternal::MethodNames())
        names += (names.isEmpty() ? QString() : QStringLiteral(",")) + JsQuote(QString::fromLatin1(name));

    // arg applies to this literal alone before it is appended, so a % sign inside qwebchannel.js
    // is left as it is. Each external method passes on only its first argument, turned into a
    // string, and calls made before the channel connects wait in a queue.
    source += QStringLiteral(R"JS(
;(function () {
'use strict';
if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
var names = [%1];
var target = null, waiting = [];
var external = {};
names.forEach(function (name) {
  external[name] = function () {
    var args = Array.prototype.slice.call(arguments, 0, 1).map(String);
    if (target) target[name].apply(target, args);
    else waiting.push([name, args]);
  };
});
Object.defineProperty(window, 'external', { value: external, configurable: true, writable: false });
new QWebChannel(qt.webChannelTransport, function (channel) {
  target = channel.objects.external;
  waiting.forEach(function (call) { target[call[0]].apply(target, call[1]); });
  waiting = [];
});
})();)JS")
                  .arg(names);
    return source;
}

QString ObjectScript(const QString& marker)
{
    // request() answers undefined when the prompt returns null, which is what the page gets when
    // the host does not take the request, and throws when the reply has an error. size() takes a
    // positive width or height attribute and otherwise the measured size, rounded and at least 1:
    // width="0" with a measured 120.4 gives 120. The modifier bits are shift 1, ctrl 2 and alt 4,
    // and wheel deltas are sent negated. "placed" goes to the host only after the image has
    // replaced the object element.
    return QStringLiteral(R"JS((function () {
'use strict';
var marker = %1;
var ask = window.prompt.bind(window);
function request(req) {
  var answer = ask(marker, JSON.stringify(req));
  if (answer === null || answer === undefined) return undefined;
  var reply = JSON.parse(answer);
  if (reply.error) throw new Error(reply.error);
  return reply.value;
}
function modifiers(ev) {
  return (ev.shiftKey ? 1 : 0) | (ev.ctrlKey ? 2 : 0) | (ev.altKey ? 4 : 0);
}
function size(obj, name, measured) {
  var n = parseInt(obj.getAttribute(name), 10);
  return n > 0 ? n : Math.max(1, Math.round(measured));
}
function adopt(obj) {
  var m = /^\s*clsid:\s*\{?([0-9a-f-]+)\}?\s*$/i.exec(obj.getAttribute('classid') || '');
  if (!m) return;
  var rect = obj.getBoundingClientRect();
  var w = size(obj, 'width', rect.width), h = size(obj, 'height', rect.height);
  var info = request({ op: 'create', clsid: '{' + m[1] + '}', id: obj.id || obj.getAttribute('name') || '', w: w, h: h });
  if (!info) return;
  var key = info.key;
  var img = document.createElement('img');
  if (obj.id) img.id = obj.id;
  if (obj.getAttribute('name')) img.setAttribute('name', obj.getAttribute('name'));
  if (obj.className) img.className = obj.className;
  img.style.cssText = obj.style.cssText;
  img.width = w;
  img.height = h;
  img.draggable = false;
  img.setAttribute('data-korv-control', String(key));
  info.members.forEach(function (member) {
    if (member.property) {
      Object.defineProperty(img, member.name, {
        configurable: true,
        get: function () { return request({ op: 'get', key: key, name: member.name }); },
        set: function (v) { request({ op: 'put', key: key, name: member.name, args: [v] }); }
      });
    } else {
      img[member.name] = function () {
        return request({ op: 'call', key: key, name: member.name, args: Array.prototype.slice.call(arguments) });
      };
    }
  });
  ['mousedown', 'mouseup', 'mousemove', 'dblclick'].forEach(function (type) {
    img.addEventListener(type, function (ev) {
      request({ op: 'mouse', key: key, type: type, x: ev.offsetX, y: ev.offsetY, button: ev.button,
                buttons: ev.buttons, modifiers: modifiers(ev) });
      ev.preventDefault();
    });
  });
  img.addEventListener('wheel', function (ev) {
    request({ op: 'wheel', key: key, x: ev.offsetX, y: ev.offsetY, dx: -ev.deltaX, dy: -ev.deltaY,
              buttons: ev.buttons, modifiers: modifiers(ev) });
    ev.preventDefault();
  }, { passive: false });
  obj.parentNode.replaceChild(img, obj);
  request({ op: 'placed', key: key });
}
Object.defineProperty(window, '__korvPaint', { value: function (key, url) {
  var img = document.querySelector('img[data-korv-control="' + key + '"]');
  if (img) img.src = url;
}});
function adoptWithin(node) {
  if (node.nodeType !== 1 || !document.contains(node)) return;
  if (node.nodeName === 'OBJECT') adopt(node);
  else Array.prototype.slice.call(node.getElementsByTagName('object')).forEach(adopt);
}
document.addEventListener('DOMContentLoaded', function () {
  adoptWithin(document.documentElement);
  // Programs write some controls' object elements after the page has loaded: they
  // become controls as they arrive.
  new MutationObserver(function (changes) {
    changes.forEach(function (change) { Array.prototype.forEach.call(change.addedNodes, adoptWithin); });
  }).observe(document.documentElement, { childList: true, subtree: true });
});
})();)JS")
        .arg(JsQuote(marker));
}

// Makes a double-quoted literal: a"b\c becomes "a\"b\\c" with its quotes.
QString JsQuote(const QString& text)
{
    QString out;
    // The two quotes are the minimum the output needs; escapes make it longer.
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default:
            // Control characters and the two line separators JavaScript does not allow
            // raw in a literal; '<' so that "</script>" can never end an inline script.
            if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == u'<')
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}
