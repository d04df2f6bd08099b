// The word picture of the learning pages: the picture control placed in the panel.

// The word whose picture the page asked for last; empty when the picture is cleared.
var g_pictureWord = '';

function SetWord(value) {
  g_pictureWord = value;
  var picture = document.getElementById('Glyphora');
  if (picture && typeof picture.SetWord === 'function') picture.SetWord(value);
}

// The program writes the panel with the picture's object element after loading; the
// host makes it a control as it arrives (its observer runs before this one), and the
// picture then shows the word asked for before.
document.addEventListener('DOMContentLoaded', function () {
  var panel = document.getElementById('Panel');
  if (!panel) return;
  new MutationObserver(function (changes) {
    var added = changes.some(function (change) {
      return Array.prototype.some.call(change.addedNodes, function (node) {
        return node.nodeType === 1 && (node.nodeName === 'OBJECT' || node.getElementsByTagName('object').length > 0);
      });
    });
    if (added && g_pictureWord) SetWord(g_pictureWord);
  }).observe(panel, { childList: true, subtree: true });
});
