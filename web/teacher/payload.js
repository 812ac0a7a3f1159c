// A pupil's result as the pupils' page writes it in its QR code, read back:
// "TOLV1;level;code;score;r1,...,r10;name", each r "=" when right, else the
// answer given ("?" when it was no number). Whether the series is the class's
// is the results' to say.

teacher.readResult = function (text) {
  var fields = String(text).split(';');
  if (fields.length < 6 || fields[0] !== 'TOLV1') return null;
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
  return {level: fields[1], code: fields[2], score: score, answers: answers, name: name,
          text: String(text)};
};
