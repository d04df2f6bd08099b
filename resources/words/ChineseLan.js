// Script shared by the word module's pages.

// Simplified to Traditional Chinese for the characters these pages show; the program
// calls it on "Init" when the interface runs in Traditional Chinese.
var g_simplified = '义习会写击务动区单后听复应强忆态择时测点状类红经记词该误过选遗错验';
var g_traditional = '義習會寫擊務動區單後聽復應強憶態擇時測點狀類紅經記詞該誤過選遺錯驗';

function ToTraditional(text) {
  var out = '';
  for (var i = 0; i < text.length; ++i) {
    var at = g_simplified.indexOf(text.charAt(i));
    out += at < 0 ? text.charAt(i) : g_traditional.charAt(at);
  }
  return out;
}

function GB2Big5() {
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null);
  for (var node = walker.nextNode(); node; node = walker.nextNode())
    node.nodeValue = ToTraditional(node.nodeValue);
  document.title = ToTraditional(document.title);
}

// The skin's title, button and page colours ("#rrggbb").
function ApplySkinColors(title, button, page) {
  var style = document.documentElement.style;
  style.setProperty('--title-bk', title);
  style.setProperty('--button-bk', button);
  style.setProperty('--page-bk', page);
}
