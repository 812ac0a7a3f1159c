// A link's QR code, encoded by qrcode-generator and drawn as SVG: black
// modules on white, with the quiet zone of four modules a reader needs,
// sharp at any size on a screen, a projector or paper.

teacher.drawQr = function (into, text) {
  into.textContent = '';
  if (!text) return;
  var code = qrcode(0, 'M');
  code.addData(text);
  code.make();
  var count = code.getModuleCount();
  var quiet = 4;
  var side = count + 2 * quiet;
  var path = '';
  for (var row = 0; row < count; row++) {
    for (var column = 0; column < count; column++) {
      if (code.isDark(row, column)) {
        path += 'M' + (column + quiet) + ' ' + (row + quiet) + 'h1v1h-1z';
      }
    }
  }
  var ns = 'http://www.w3.org/2000/svg';
  var svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '0 0 ' + side + ' ' + side);
  svg.setAttribute('shape-rendering', 'crispEdges');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', 'Code QR du lien');
  var background = document.createElementNS(ns, 'rect');
  background.setAttribute('width', side);
  background.setAttribute('height', side);
  background.setAttribute('fill', '#fff');
  var modules = document.createElementNS(ns, 'path');
  modules.setAttribute('d', path);
  modules.setAttribute('fill', '#000');
  svg.append(background, modules);
  into.append(svg);
};
