// The result of a class series for the teacher, beside "Nouvelle série": the
// name box, the QR code of the text the program makes (qrcode-generator,
// drawn as SVG with its quiet zone) and the same in words. Its texts, place
// and contents are the face's; when it shows is the drill's.

(function () {
  var result = {element: null, name: null, code: null, words: null, codeName: ''};

  function setUpResult(left, top, width, height, showLine, nameLabel, codeName, longest, after) {
    var element = result.element = document.createElement('div');
    element.id = 'result';
    element.hidden = true;
    element.setAttribute('role', 'group');
    element.style.left = page.px(left);
    element.style.top = page.px(top);
    element.style.width = page.px(width);
    element.style.height = page.px(height);
    var show = document.createElement('p');
    show.id = 'result-show';
    show.textContent = showLine;
    element.setAttribute('aria-labelledby', show.id);
    var label = document.createElement('label');
    var name = result.name = document.createElement('input');
    name.id = 'result-name';
    name.type = 'text';
    name.maxLength = longest;
    name.autocomplete = 'off';
    name.spellcheck = false;
    name.setAttribute('enterkeyhint', 'done');
    label.append(nameLabel, ' ', name);
    name.addEventListener('input', function () {
      // A tab or a line pasted in is taken out where it lands, not refused later.
      var clean = name.value.replace(/[\u0000-\u001f\u007f]/g, '');
      if (clean !== name.value) {
        var at = name.selectionStart - (name.value.length - clean.length);
        name.value = clean;
        name.setSelectionRange(Math.max(at, 0), Math.max(at, 0));
      }
      ccall('NameTyped', null, [], []);
    });
    result.code = document.createElement('div');
    result.code.id = 'result-code';
    result.code.setAttribute('role', 'img');
    result.codeName = codeName;
    result.words = document.createElement('p');
    result.words.id = 'result-words';
    element.append(show, label, result.code, result.words);
    // After "Quitter" in the tab order, as in the program.
    page.controls[after].element.after(element);
  }

  function drawCode(text) {
    var code = qrcode(0, 'M');
    code.addData(text);
    code.make();
    var count = code.getModuleCount();
    var side = count + 8;
    var path = '';
    for (var row = 0; row < count; row++) {
      for (var column = 0; column < count; column++) {
        if (code.isDark(row, column)) path += 'M' + (column + 4) + ' ' + (row + 4) + 'h1v1h-1z';
      }
    }
    result.code.innerHTML = '<svg viewBox="0 0 ' + side + ' ' + side +
        '" shape-rendering="crispEdges" aria-hidden="true"><rect width="' + side + '" height="' +
        side + '" fill="#fff"/><path fill="#000" d="' + path + '"/></svg>';
  }

  function showResult(text, words) {
    drawCode(text);
    result.words.textContent = words;
    result.code.setAttribute('aria-label', result.codeName + ' : ' + words);
    result.element.hidden = false;
  }

  function hideResult() {
    if (result.element.contains(document.activeElement)) document.activeElement.blur();
    result.element.hidden = true;
  }

  // The name as typed; UTF-8 in the code, as the text is.
  qrcode.stringToBytes = qrcode.stringToBytesFuncs['UTF-8'];
  page.setUpResult = setUpResult;
  page.showResult = showResult;
  page.hideResult = hideResult;
  page.resultName = function () {
    return result.name.value;
  };
})();
