// The bar chart of the word pages: the chart control's methods as the program calls
// them, and the page's own bars while the control is not installed.

// The chart control as the page placed it; null until the host has made it a control.
function Chart() {
  var chart = document.getElementById('Stackora');
  return chart && typeof chart.SetSubItemInfo === 'function' ? chart : null;
}

// What the program has set, kept so that the page can draw the bars itself while the
// chart control is not installed.
var g_items = [];

function Item(index) {
  index = parseInt(index, 10) || 0;
  while (g_items.length <= index) g_items.push({ title: '', subs: [] });
  return g_items[index];
}

function ColorText(clr) {
  // A COLORREF keeps red in its low byte.
  var n = parseInt(clr, 10) >>> 0;
  var hex = function (v) { return ('0' + v.toString(16)).slice(-2); };
  return '#' + hex(n & 255) + hex((n >> 8) & 255) + hex((n >> 16) & 255);
}

var g_drawPending = false;
function DrawLater() {
  if (g_drawPending) return;
  g_drawPending = true;
  setTimeout(function () { g_drawPending = false; DrawFallback(); }, 0);
}

function DrawFallback() {
  if (Chart()) return;
  var cell = document.getElementById('ChartOcx');
  var obj = document.getElementById('Stackora');
  var width = obj ? obj.style.width : '95%';
  var height = obj ? obj.style.height : '260px';
  var max = 1;
  g_items.forEach(function (item) {
    item.subs.forEach(function (sub) { if (sub && sub.value > max) max = sub.value; });
  });
  var bars = document.createElement('div');
  bars.className = 'Bars';
  bars.id = 'FallbackChart';
  bars.style.width = width;
  bars.style.height = height;
  bars.style.margin = '12px auto 0 auto';
  g_items.forEach(function (item, index) {
    var group = document.createElement('div');
    group.className = 'BarGroup';
    var pair = document.createElement('div');
    pair.className = 'BarPair';
    item.subs.forEach(function (sub, subIndex) {
      if (!sub) return;
      var column = document.createElement('div');
      column.style.display = 'flex';
      column.style.flexDirection = 'column';
      column.style.alignItems = 'center';
      column.style.justifyContent = 'flex-end';
      column.style.height = '100%';
      var value = document.createElement('div');
      value.className = 'BarValue';
      value.textContent = String(sub.value);
      var bar = document.createElement('div');
      bar.className = 'Bar';
      bar.title = sub.title;
      bar.style.background = sub.color;
      bar.style.height = Math.round(sub.value * 100 / max) + '%';
      bar.style.cursor = 'pointer';
      bar.addEventListener('click', function () {
        window.location.href = 'app:ChartClick:' + index + ':' + subIndex;
      });
      column.appendChild(value);
      column.appendChild(bar);
      pair.appendChild(column);
    });
    var title = document.createElement('div');
    title.className = 'BarTitle';
    title.textContent = item.title;
    group.appendChild(pair);
    group.appendChild(title);
    bars.appendChild(group);
  });
  var old = document.getElementById('FallbackChart');
  if (old) old.parentNode.removeChild(old);
  if (obj) obj.style.display = 'none';
  cell.appendChild(bars);
}

// Calls the chart control's method; false when there is no control to call.
function CallChart(name, args) {
  var c = Chart();
  if (!c) return false;
  try { c[name].apply(c, args); } catch (e) { return false; }
  return true;
}

function SetGraphType(Type) { CallChart('SetGraphType', [Type]); }
function SetBkColor(color) { CallChart('SetBkColor', [color]); }
function SetItemTitle(Index, Title) {
  Item(Index).title = Title;
  if (!CallChart('SetItemTitle', [Index, Title])) DrawLater();
}
function SetSubItemInfo(Index, SubIndex, Title, clr, Value) {
  Item(Index).subs[parseInt(SubIndex, 10) || 0] = { title: Title, color: ColorText(clr), value: parseInt(Value, 10) || 0 };
  if (!CallChart('SetSubItemInfo', [Index, SubIndex, Title, clr, Value])) DrawLater();
}
function AddItem(Title, color, Value) {
  g_items.push({ title: Title, subs: [{ title: Title, color: ColorText(color), value: parseInt(Value, 10) || 0 }] });
  if (!CallChart('AddItem', [Title, color, Value])) DrawLater();
}
function RemoveAllItem() {
  g_items = [];
  if (!CallChart('RemoveAllItem', [])) DrawLater();
}

function Click(id) { window.external.OnHtmlClick(id); }
