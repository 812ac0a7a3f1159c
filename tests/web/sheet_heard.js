// What assistive tools get of each problem on the teacher's sheet, list by
// list: its text, less what is hidden from them (aria-hidden), as the page
// stands. The body of a function, run by every engine's suite.
function heard(node) {
  if (node.nodeType === Node.TEXT_NODE) return node.textContent;
  if (node.nodeType !== Node.ELEMENT_NODE || node.getAttribute('aria-hidden') === 'true') return '';
  return Array.from(node.childNodes, heard).join(' ');
}
return Array.from(document.querySelectorAll('#sheet ol'), function (list) {
  return Array.from(list.children, function (item) {
    return heard(item).split(/\s+/).filter(Boolean).join(' ');
  });
});
