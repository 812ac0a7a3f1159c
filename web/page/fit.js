// The board's size and letters: the wide board scaled, in proportion, to the
// visible part of the viewport (unless the narrow one is shown, narrow.js), and
// the font carried in the page loaded.

(function () {
  var px = page.px;

  // The visible part shrinks when a tablet's keyboard comes up, unless the
  // pupil has zoomed in.
  function fit() {
    if (page.arrange()) {
      page.board.style.transform = '';
      document.documentElement.style.setProperty('--scale', 1);
      return;
    }
    var view = window.visualViewport;
    var zoomed = view && view.scale > 1.01;
    // The language choice and a line about the link, if any, keep their place
    // above the board.
    var above = page.above();
    var width = view && !zoomed ? view.width : window.innerWidth;
    var height = (view && !zoomed ? view.height : window.innerHeight) - above;
    var design = page.design;
    var scale = Math.min(width / design.width, height / design.height);
    var left = (width - design.width * scale) / 2;
    var top = above + (height - design.height * scale) / 2;
    page.board.style.transform =
        'translate(' + px(left) + ',' + px(top) + ') scale(' + scale + ')';
    document.documentElement.style.setProperty('--scale', scale);
  }

  function loadCarriedFont() {
    var data = document.getElementById('font');
    if (!data || !window.FontFace) return;
    var bytes = Uint8Array.from(atob(data.textContent.trim()), function (c) {
      return c.charCodeAt(0);
    });
    var families = page.families;
    var face = new FontFace(families[families.length - 1].slice(1, -1), bytes);
    document.fonts.add(face);
    // Its letters may be wider than the device's: the texts' fit is measured again.
    face.load().then(page.fit, function () {});
  }

  page.fit = fit;
  page.loadCarriedFont = loadCarriedFont;
})();
