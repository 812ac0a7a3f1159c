// What the page's parts share, in one object, as the runtime's own names are
// all around: the elements made for the drill's controls, by face::Id, and
// the board they stand on. Each part (joined in the order web/CMakeLists.txt
// gives) adds its functions to it; the program calls them by name (page.cpp).

var page = {
  controls: [],
  // The board at its designed size, the exercise region around it and the
  // notices, the hidden elements that carry descriptions.
  board: null,
  drill: null,
  said: null,
  design: {width: 0, height: 0},
  families: [],
  noticeTitle: '',
  okCaption: '',
  // Set once "Quitter" has emptied the page.
  ended: false,
  // The line shown above the board when the link was not understood.
  linkNote: null,
  // What a box holds at most, as the program's boxes: no text can make the
  // drill run out of memory.
  longestText: 32767,
  px: function (value) {
    return value + 'px';
  },
};
