// The pupils' link: the address where their page is, with the level and the
// code. On a web host the address is this host's own; from a file, the one
// the teacher types, as a file on this computer means nothing to the pupils'.

teacher.ownAddress = function () {
  if (!/^https?:$/.test(location.protocol)) return '';
  var page = document.querySelector('meta[name=pupils-page]').content;
  return new URL(page, location.href).href;
};

// The name of one parameter of a query, decoded as the pupils' page decodes it.
function parameterName(part) {
  try {
    return decodeURIComponent(part.split('=')[0].replace(/\+/g, ' '));
  } catch (error) {
    return part;
  }
}

// The link, or '' when there is no usable address. A digital workspace serves
// a published file at an address of its own (fichier.php?id=42): only the
// level and the code are set, every other parameter and the fragment stay as
// typed.
teacher.linkFor = function (address, chosen) {
  var url;
  try {
    url = new URL(address.trim());
  } catch (error) {
    return '';
  }
  if (!/^https?:$/.test(url.protocol)) return '';
  var kept = url.search.slice(1).split('&').filter(function (part) {
    var name = parameterName(part);
    return part && name !== 'niveau' && name !== 'serie' && name !== 'langue';
  });
  kept.push('niveau=' + encodeURIComponent(chosen.level));
  if (chosen.code) kept.push('serie=' + encodeURIComponent(chosen.code));
  if (chosen.language) kept.push('langue=' + encodeURIComponent(chosen.language));
  url.search = '?' + kept.join('&');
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
  // With two versions, both links, each named: a class scanning one code
  // projected would all play the same version.
  var versions = teacher.versions(chosen);
  var second = versions.length === 2 ? versions[1].link : '';
  e('link-version').textContent = second ? ' (version A)' : '';
  teacher.drawQr(e('qr'), link);
  e('qr-caption').textContent = (second ? 'Version A : ' : '') + link;
  e('qr-figure').hidden = !link;
  teacher.drawQr(e('qr-b'), second);
  e('qr-caption-b').textContent = second ? 'Version B : ' + second : '';
  e('qr-figure-b').hidden = !second;
  e('qr-figure').parentNode.classList.toggle('two', !!second);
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
