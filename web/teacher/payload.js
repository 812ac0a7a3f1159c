// A pupil's result as the pupils' page writes it in its QR code, read back:
// "TOLV2;level;code;number;token;score;r1,...,r10;name", each r "=" when
// right, else the answer given ("?" when it was no number); the number is the
// series' within its code (1 the class's first), the token drawn as it ended.
// The first version, "TOLV1;level;code;score;r1,...,r10;name", had neither: it
// reads as series 1 with no token. Whether the series is the class's is the
// results' to say.

teacher.readResult = function (text) {
  var fields = String(text).split(';');
  var second = fields[0] === 'TOLV2';
  if (second) {
    if (fields.length < 8 || !/^[1-9][0-9]{0,2}$/.test(fields[3]) ||
        !/^[2-9A-HJKMNP-Z]{3}$/.test(fields[4])) return null;
    fields = fields.slice(0, 3).concat(fields.slice(5));
  } else if (fields[0] !== 'TOLV1') {
    return null;
  }
  if (fields.length < 6) return null;
  var answers = fields[4].split(',');
  var name = fields.slice(5).join(';').trim();
  if (!/^[a-z0-9]{2,3}$/.test(fields[1]) || !/^[2-9A-HJKMNP-Z]{4,6}$/.test(fields[2]) ||
      !/^(10|[0-9])$/.test(fields[3]) || answers.length !== 10 ||
      !answers.every(function (answer) { return /^(=|\?|[0-9]{1,6})$/.test(answer); }) ||
      Array.from(name).length > 20 || /[\u0000-\u001f\u007f]/.test(name)) {
    return null;
  }
  var score = Number(fields[3]);
  var right = answers.filter(function (answer) { return answer === '='; }).length;
  if (score !== right) return null;
  var all = String(text).split(';');
  return {level: fields[1], code: fields[2], score: score, answers: answers, name: name,
          number: second ? Number(all[3]) : 1, token: second ? all[4] : '', text: String(text)};
};
