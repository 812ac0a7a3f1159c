// What the teacher's page's parts share, in one object: the elements by id,
// and the two questions put to the drill (teacher.cpp). Each part adds its
// functions; the program calls addLevel and ready.

var teacher = {
  element: function (id) {
    return document.getElementById(id);
  },
  // The drill's answer, a text the program allocated, taken and freed.
  taken: function (pointer) {
    var text = UTF8ToString(pointer);
    _free(pointer);
    return text;
  },
  // [{boxes: [4 numbers], hidden: 0..3}, ...], or [] when not understood;
  // `number`: the class's series (1, the default) or a later one.
  series: function (level, code, number) {
    var text = teacher.taken(ccall('Series', 'number', ['string', 'string', 'number'],
                                   [level, code, number || 1]));
    return text.split(' ').filter(Boolean).map(function (problem) {
      var boxes = problem.split(/[/=]/);
      return {
        boxes: boxes.map(function (box) { return box.replace(/[[\]]/g, ''); }),
        hidden: boxes.findIndex(function (box) { return box[0] === '['; }),
      };
    });
  },
  newCode: function () {
    return teacher.taken(ccall('NewCode', 'number', [], []));
  },
};
