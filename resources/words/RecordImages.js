// The marks and the speaker that the record pages' markup refers to by file name,
// drawn here so that the pages need no image files.
var g_images = {
  'Right.gif': '<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18"><circle cx="9" cy="9" r="8" fill="#2fa82f"/><path d="M4.5 9.5l3 3 6-6.5" stroke="#fff" stroke-width="2.2" fill="none"/></svg>',
  'Error.gif': '<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18"><circle cx="9" cy="9" r="8" fill="#e03020"/><path d="M5.5 5.5l7 7M12.5 5.5l-7 7" stroke="#fff" stroke-width="2.2"/></svg>',
  'Speech.gif': '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><path d="M2 6h3l4-3v10l-4-3H2z" fill="#0b6cb9"/><path d="M11 5.5q2 2.5 0 5M12.5 3.5q3.5 4.5 0 9" stroke="#0b6cb9" stroke-width="1.3" fill="none"/></svg>'
};
function DrawImages(root) {
  var images = root.querySelectorAll ? root.querySelectorAll('img') : [];
  Array.prototype.forEach.call(images, function (img) {
    var name = img.getAttribute('src');
    if (g_images[name]) img.setAttribute('data-name', name), img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(g_images[name]);
  });
}
document.addEventListener('DOMContentLoaded', function () {
  DrawImages(document);
  new MutationObserver(function (changes) {
    changes.forEach(function (change) {
      Array.prototype.forEach.call(change.addedNodes, function (node) { if (node.nodeType === 1) DrawImages(node.parentNode || node); });
    });
  }).observe(document.body, { childList: true, subtree: true });
});
