// What a pupil's eye and finger meet on the page as it stands, measured in the
// page by the narrow-arrangement tests of every engine (read as the body of a
// function; returns one object): the smallest target, text and number in CSS
// pixels on screen, and every fault seen: anything sideways, cut, overlapping
// or too small.
var target = 44, text = 14, number = 24;
var faults = [];
var viewWidth = document.documentElement.clientWidth;
function visible(e) {
  return e.getClientRects().length > 0 && !e.closest('[hidden], .leaving') &&
      getComputedStyle(e).visibility !== 'hidden';
}
// On screen: the element's own size times the board's scale, if any.
var board = document.getElementById('board');
var transform = getComputedStyle(board).transform;
var boardScale = transform && transform !== 'none' ? new DOMMatrix(transform).a : 1;
function scaleOf(e) {
  return board.contains(e) ? boardScale : 1;
}
function name(e) {
  return e.id || (e.closest('[id]') || e).id || e.tagName;
}
var result = {narrow: document.documentElement.classList.contains('narrow'),
  sideways: document.scrollingElement.scrollWidth - window.innerWidth,
  target: Infinity, text: Infinity, number: Infinity, faults: faults};
if (result.sideways > 0) faults.push('scrolls sideways by ' + result.sideways);
var targets = Array.from(document.querySelectorAll(
    '#board button, #board input[type=text], #board label, dialog button')).filter(visible);
targets.forEach(function (e) {
  var r = e.getBoundingClientRect();
  var least = Math.min(r.width, r.height);
  result.target = Math.min(result.target, least);
  if (least < target - 0.5) faults.push(name(e) + ' is ' + r.width + 'x' + r.height);
  if (r.left < -0.5 || r.right > viewWidth + 0.5) faults.push(name(e) + ' runs off the side');
});
// Every element that shows letters of its own.
var texts = Array.from(document.querySelectorAll('#board *, dialog *')).filter(function (e) {
  return visible(e) && !e.closest('.said') && (e.tagName === 'INPUT' ? e.type === 'text' && e.value :
      Array.from(e.childNodes).some(function (n) {
        return n.nodeType === 3 && n.textContent.trim();
      }));
});
texts.forEach(function (e) {
  var size = parseFloat(getComputedStyle(e).fontSize) * scaleOf(e);
  var isNumber = e.tagName === 'INPUT';
  result[isNumber ? 'number' : 'text'] = Math.min(result[isNumber ? 'number' : 'text'], size);
  if (size < (isNumber ? number : text) - 0.01) faults.push(name(e) + ' letters of ' + size);
  // The fraction bars are a drawn line, cut to their place on purpose.
  if (e.getAttribute('role') !== 'img' && !isNumber &&
      (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1) &&
      e.clientWidth > 0) {
    faults.push(name(e) + ' is cut: ' + e.scrollWidth + 'x' + e.scrollHeight + ' in ' +
                e.clientWidth + 'x' + e.clientHeight);
  }
});
// Controls side by side, never one over another; the keypad holds its keys.
var placed = Array.from(document.querySelectorAll('#board > *, #board .keypad > *'))
    .filter(visible);
for (var i = 0; i < placed.length; i++) {
  for (var j = i + 1; j < placed.length; j++) {
    var a = placed[i], b = placed[j];
    if (a.contains(b) || b.contains(a)) continue;
    var p = a.getBoundingClientRect(), q = b.getBoundingClientRect();
    if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 &&
        q.top < p.bottom - 0.5) {
      faults.push(a.id + ' overlaps ' + b.id);
    }
  }
}
return result;
