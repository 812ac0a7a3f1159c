// What the teacher's board view shows and how it measures on screen, read in
// the page by the board tests of every engine (read as the body of a function;
// returns one object): the count, the problems as drawn (their numbers in box
// order, null for an empty box), what the live region says; the smallest
// number's height in ink and the lowest contrast of the known numbers and of
// the answers; the smallest button; and every fault seen: anything cut, scrolled
// or overlapping.
var screen = document.getElementById('board-screen');
var faults = [];
var width = window.innerWidth, height = window.innerHeight;
function visible(e) {
  return e.getClientRects().length > 0 && !e.closest('[hidden], .unseen') &&
      getComputedStyle(e).visibility !== 'hidden';
}
function luminance(colour) {
  var c = colour.match(/[\d.]+/g).slice(0, 3).map(function (v) {
    v = v / 255;
    return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
  });
  return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}
function background(e) {
  for (; e; e = e.parentElement) {
    var b = getComputedStyle(e).backgroundColor;
    if (b !== 'transparent' && !/rgba\(.*, 0\)$/.test(b)) return b;
  }
  return 'rgb(255, 255, 255)';
}
function contrast(e) {
  var a = luminance(getComputedStyle(e).color), b = luminance(background(e));
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}
// The digits' height in ink, as the element's own font draws them.
var canvas = document.createElement('canvas').getContext('2d');
function inkHeight(e) {
  var s = getComputedStyle(e);
  canvas.font = s.fontStyle + ' ' + s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily;
  var m = canvas.measureText(e.textContent);
  return m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
}
function inside(inner, outer, slack) {
  return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
      inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
}
function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
var view = {left: 0, top: 0, right: width, bottom: height};
var boxes = Array.from(screen.querySelectorAll('#board-stage .fraction > span:not(.bar)'));
var result = {
  open: document.getElementById('board').open,
  count: document.getElementById('board-count').textContent,
  said: document.getElementById('board-said').textContent,
  note: document.getElementById('board-note').textContent,
  black: visible(document.getElementById('board-black')),
  answerPressed: document.getElementById('board-answer').getAttribute('aria-pressed'),
  focused: document.activeElement.id,
  // The factor written above and below the equals sign with an answer shown.
  factor: Array.from(screen.querySelectorAll('#board-stage .factor > .top, #board-stage .factor > .bottom'))
      .map(function (mark) { return mark.textContent; }),
  problems: Array.from(screen.querySelectorAll('#board-stage li')).map(function (item) {
    return Array.from(item.querySelectorAll('.fraction > span:not(.bar)')).map(function (box) {
      return box.textContent ? Number(box.textContent) : null;
    });
  }),
  answers: Array.from(screen.querySelectorAll('#board-stage li')).map(function (item) {
    return Array.from(item.querySelectorAll('.blank')).map(function (b) { return b.textContent; })[0];
  }),
  height: height, number: Infinity, contrast: Infinity, answerContrast: null,
  answerBold: null, target: Infinity, faults: faults,
};
if (screen.scrollHeight > screen.clientHeight || screen.scrollWidth > screen.clientWidth) {
  faults.push('the view scrolls');
}
if (document.scrollingElement.scrollWidth > width) faults.push('the page scrolls sideways');
boxes.filter(visible).forEach(function (box) {
  var r = box.getBoundingClientRect();
  if (!inside(r, view, 0.5)) faults.push('box ' + box.textContent + ' off screen');
  if (!box.textContent) return;
  var text = document.createRange();
  text.selectNodeContents(box);
  if (!inside(text.getBoundingClientRect(), r, 0.5)) faults.push(box.textContent + ' cut by its box');
  result.number = Math.min(result.number, inkHeight(box));
  var c = contrast(box);
  if (!box.classList.contains('blank')) {
    result.contrast = Math.min(result.contrast, c);
  } else {
    result.answerContrast = Math.min(result.answerContrast === null ? Infinity :
        result.answerContrast, c);
    result.answerBold = Number(getComputedStyle(box).fontWeight) >= 700;
  }
});
var drawn = document.querySelector('#board-stage ol');
var parts = ['.board-top', '#board-note', '#board-controls'].map(function (s) {
  return screen.querySelector(s);
});
parts.forEach(function (part) {
  if (drawn && visible(part) && overlap(drawn.getBoundingClientRect(), part.getBoundingClientRect())) {
    faults.push('the problems overlap ' + (part.id || part.className));
  }
});
Array.from(screen.querySelectorAll('button, #board-count, #board-title')).filter(visible)
    .forEach(function (e) {
      var r = e.getBoundingClientRect();
      if (!inside(r, view, 0.5)) faults.push((e.id || e.tagName) + ' off screen');
      if (e.tagName === 'BUTTON') result.target = Math.min(result.target, r.width, r.height);
      if (e.scrollWidth > e.clientWidth + 1) faults.push((e.id || e.tagName) + ' cut');
    });
return result;
