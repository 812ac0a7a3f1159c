// Which arrangement the board is shown in: the wide board, scaled (fit.js), or
// the face's narrow grids, upright or turned, for phones and for text enlarged
// beyond the wide board's places. Choosing again re-places the same elements,
// so nothing the pupil sees or has the focus on is lost.

(function () {
  var px = page.px;
  // scrollBar: the most classic scroll bars take from the width (24 px seen in
  // Firefox), as they come with the keyboard when the board no longer fits.
  var narrow = {grids: {}, target: 0, normal: 0, large: 0, handheld: 0, kept: -1, scrollBar: 40};
  // The arrangement shown, and the viewport's width it was chosen for.
  var shown = '';
  var chosenFor = 0;
  // Whether the viewport alone calls for the narrow arrangement.
  var phone = false;

  function setUpNarrow(target, normalPixels, largePixels, handheldSide, kept) {
    narrow.target = target;
    narrow.normal = normalPixels;
    narrow.large = largePixels;
    narrow.handheld = handheldSide;
    narrow.kept = kept;
  }
  function addGrid(name, columns) {
    narrow.grids[name] = {columns: columns, cells: []};
  }
  function place(grid, id, row, column, rows, columns) {
    narrow.grids[grid].cells.push({id: id, area: row + ' / ' + column + ' / span ' + rows +
        ' / span ' + columns});
  }

  function apply(name) {
    var root = document.documentElement;
    var wide = name === 'wide';
    root.classList.toggle('narrow', !wide);
    root.style.setProperty('--normal', px(wide ? page.design.normal : narrow.normal));
    root.style.setProperty('--large', px(wide ? page.design.large : narrow.large));
    if (wide) return;
    root.style.setProperty('--target', px(narrow.target));
    root.style.setProperty('--columns', narrow.grids[name].columns);
    root.style.setProperty('--keys', narrow.grids.keypad.columns);
    narrow.grids[name].cells.concat(narrow.grids.keypad.cells).forEach(function (cell) {
      page.controls[cell.id].element.style.gridArea = cell.area;
    });
  }

  // Every text of the wide board within its place: a caption within its
  // button, a label and the check box within the board. A browser's minimum
  // font size, or text zoomed on its own, breaks this whatever the screen.
  function wideFits() {
    return page.controls.every(function (control) {
      var e = control.element;
      if (control.kind === 'Label' || control.kind === 'CheckBox') {
        return e.offsetLeft >= 0 && e.offsetLeft + e.offsetWidth <= page.design.width;
      }
      return e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1;
    });
  }

  // The wide board where its keys are at least the drawn size (25 pixels,
  // above the 24 a pointer needs) and, on a phone, at least a fingertip's, and
  // where its texts fit; the narrow grids everywhere else.
  function choose() {
    // The viewport as laid out: a phone may report a larger inner width while
    // the wide board overflows it.
    var width = document.documentElement.clientWidth;
    var height = document.documentElement.clientHeight - page.above();
    var design = page.design;
    var scale = Math.min(width / design.width, height / design.height);
    var smallest = Infinity;
    page.controls.forEach(function (control) {
      if (control.kind === 'Key' || control.kind === 'Button') {
        smallest = Math.min(smallest, control.place[2], control.place[3]);
      }
    });
    var handheld = Math.min(width, height) < narrow.handheld;
    // Measuring on the wide board shortens the page a moment: the pupil's
    // place in it is put back (a phone's bars coming and going resize it).
    var scrolled = window.scrollY;
    apply('wide');
    phone = scale < 1 || (handheld && scale * smallest < narrow.target);
    var wide = !phone && wideFits();
    shown = wide ? 'wide' : width > height ? 'turned' : 'upright';
    if (!wide) apply(shown);
    if (window.scrollY !== scrolled) window.scrollTo(window.scrollX, scrolled);
    // Read once the board is in place: a scroll bar coming or going as the
    // keyboard does changes the width without the window's changing.
    chosenFor = window.innerWidth;
  }

  function typing() {
    var active = document.activeElement;
    return !!active && active.classList.contains('box') && !active.readOnly;
  }

  // Chooses again as the viewport changes, except for a height alone changing
  // while a box is typed in: that is the phone's keyboard coming or going.
  function arrange() {
    if (!shown || !typing() || Math.abs(window.innerWidth - chosenFor) > narrow.scrollBar) {
      choose();
    }
    if (shown !== 'wide') keepInView();
    return shown !== 'wide';
  }

  // The box being filled and "Valider" within the visible part, the box first
  // where both cannot be.
  function keepInView() {
    var view = window.visualViewport;
    if (!typing() || !view) return;
    var box = document.activeElement.getBoundingClientRect();
    var kept = page.controls[narrow.kept].element;
    var top = box.top;
    var bottom = box.bottom;
    if (!kept.hidden) {
      var other = kept.getBoundingClientRect();
      top = Math.min(top, other.top);
      bottom = Math.max(bottom, other.bottom);
    }
    var seenTop = view.offsetTop;
    var seenBottom = seenTop + view.height;
    if (bottom - top > view.height) bottom = top + view.height;
    if (top < seenTop) {
      window.scrollBy(0, top - seenTop);
    } else if (bottom > seenBottom) {
      window.scrollBy(0, bottom - seenBottom);
    }
  }

  // On a phone the keypad is shown from the start, its check box checked: the
  // phone's own keyboard would cover half the board, or all of it turned.
  // Enlarged text on a larger screen alone does not call for it.
  function startNarrow() {
    if (phone) {
      page.controls.forEach(function (control) {
        if (control.kind === 'CheckBox') control.input.checked = true;
        if (control.kind === 'Keypad') control.element.hidden = false;
      });
    }
    document.addEventListener('focusin', function () {
      if (shown !== 'wide') keepInView();
    });
  }

  page.setUpNarrow = setUpNarrow;
  page.addGrid = addGrid;
  page.place = place;
  page.arrange = arrange;
  page.startNarrow = startNarrow;
})();
