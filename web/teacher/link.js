// The pupils' link: the address where their page is, with the level and the
// code. On a web host the address is this host's own; from a file, the one
// the teacher types, as a file on this computer means nothing to the pupils'.

teacher.ownAddress = function () {
  if (!/^https?:$/.test(location.protocol)) return '';
  var page = document.querySelector('meta[name=pupils-page]').content;
  return new URL(page, location.href).href;
};

// The link, or '' when there is no usable address.
teacher.linkFor = function (address, chosen) {
  var url;
  try {
    url = new URL(address.trim());
  } catch (error) {
    return '';
  }
  if (!/^https?:$/.test(url.protocol)) return '';
  url.search = '';
  url.hash = '';
  url.searchParams.set('niveau', chosen.level);
  if (chosen.code) url.searchParams.set('serie', chosen.code);
  return url.href;
};

teacher.showLink = function (chosen) {
  var e = teacher.element;
  var address = e('address').value;
  var link = teacher.linkFor(address, chosen);
  e('link').value = link;
  e('copy').disabled = !link;
  e('copied').textContent = '';
  e('address-help').textContent = link ? '' : address.trim()
      ? "Cette adresse n'est pas celle d'une page web (https://…)."
      : "Saisissez l'adresse où la page des élèves est publiée (l'ENT, le site de l'école) " +
        'pour obtenir le lien et son code QR. La feuille s\'imprime sans.';
  teacher.drawQr(e('qr'), link);
  e('qr-caption').textContent = link;
  e('qr-figure').hidden = !link;
  return link;
};

teacher.copyLink = function () {
  var e = teacher.element;
  var done = function () { e('copied').textContent = 'Lien copié.'; };
  var link = e('link');
  if (navigator.clipboard && isSecureContext) {
    navigator.clipboard.writeText(link.value).then(done, function () {
      link.select();
      e('copied').textContent = 'Lien sélectionné : Ctrl+C pour le copier.';
    });
  } else {
    link.select();
    if (document.execCommand('copy')) done();
  }
};
