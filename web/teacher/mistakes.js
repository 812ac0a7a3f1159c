// The likely mistake behind each wrong answer, named by the drill's rules
// (teacher.cpp) and said here with the problem's numbers: a line per answer
// given under each problem, and the mistake most of the class made.

// {key, used, partner, factor, multiply} for an answer to a problem; the key
// is 'none' when no rule fits or the answer is no number.
teacher.namedMistake = function (problem, answer) {
  var b = problem.boxes.map(Number);
  var said = !/^[0-9]{1,6}$/.test(answer) ? 'none 0 0 0 0'
      : teacher.taken(ccall('NamedMistake', 'number',
          ['number', 'number', 'number', 'number', 'number', 'number'],
          [b[0], b[1], b[2], b[3], problem.hidden + 1, Number(answer)]));
  var words = said.split(' ');
  return {key: words[0], used: Number(words[1]), partner: Number(words[2]),
          factor: Number(words[3]), multiply: words[4] === '1'};
};

// "12 ajouté au lieu de multiplier par 5", or '' when nothing is claimed.
teacher.mistakeWords = function (named) {
  var k = named.factor;
  var p = named.partner;
  var sign = named.multiply ? ' × ' : ' ÷ ';
  switch (named.key) {
    case 'difference':
      return named.used + (named.multiply ? ' ajouté au lieu de multiplier par '
                                          : ' retiré au lieu de diviser par ') + k;
    case 'wrong-way':
      return named.multiply ? 'divisé par ' + k + ' au lieu de multiplier'
                            : 'multiplié par ' + k + ' au lieu de diviser';
    case 'factor':
      return 'le facteur ' + k + ' écrit au lieu de ' + p + sign + k;
    case 'copied':
      return 'un nombre de l\'égalité recopié';
    case 'factor-off':
      return p + sign + named.used + ' au lieu de ' + p + sign + k;
    case 'off-by-one':
      return 'à un près : ' + p + sign + k + ' = ' + named.used;
    default:
      return '';
  }
};

// The mistake in general, for the class's summary.
teacher.mistakeKinds = {
  'difference 1': 'ajouter au lieu de multiplier',
  'difference 0': 'retirer au lieu de diviser',
  'wrong-way 1': 'diviser au lieu de multiplier',
  'wrong-way 0': 'multiplier au lieu de diviser',
  'factor': 'écrire le facteur au lieu du résultat',
  'copied': 'recopier un nombre de l\'égalité',
  'factor-off': 'se tromper de table (le facteur à un près)',
  'off-by-one': 'se tromper d\'un dans le calcul',
};

teacher.mistakeKind = function (named) {
  return /^(difference|wrong-way)$/.test(named.key) ? named.key + (named.multiply ? ' 1' : ' 0')
      : named.key;
};

// One problem's wrong answers, the most given first:
// [{answer, count, words}], words '' when nothing is claimed.
teacher.answerLines = function (problem, wrong) {
  var tally = new Map();
  wrong.forEach(function (answer) { tally.set(answer, (tally.get(answer) || 0) + 1); });
  return Array.from(tally).sort(function (a, b) {
    return b[1] - a[1];
  }).map(function (entry) {
    var answer = entry[0];
    return {answer: answer === '?' ? 'pas un nombre' : answer, count: entry[1],
            words: answer === '?' ? '' : teacher.mistakeWords(teacher.namedMistake(problem, answer))};
  });
};

// "14 : 12 ajouté au lieu de multiplier par 5 — 6 élèves".
teacher.answerLine = function (line) {
  return line.answer + (line.words ? ' : ' + line.words : '') + ' — ' + line.count +
      (line.count > 1 ? ' élèves' : ' élève');
};

// The mistake the most pupils made at least once, in the version A problems
// read: {kind words, pupils, problems (1-based)}, or null when none is named.
teacher.commonMistake = function (readings, problems) {
  var kinds = new Map();
  readings.forEach(function (reading, pupil) {
    reading.answers.forEach(function (answer, index) {
      if (answer === '=' || answer === '?' || !problems[index]) return;
      var named = teacher.namedMistake(problems[index], answer);
      if (named.key === 'none') return;
      var kind = teacher.mistakeKind(named);
      var seen = kinds.get(kind) || {pupils: new Set(), problems: new Set()};
      seen.pupils.add(pupil);
      seen.problems.add(index + 1);
      kinds.set(kind, seen);
    });
  });
  var best = null;
  kinds.forEach(function (seen, kind) {
    if (!best || seen.pupils.size > best.pupils) {
      best = {words: teacher.mistakeKinds[kind], pupils: seen.pupils.size,
              problems: Array.from(seen.problems).sort(function (a, b) { return a - b; })};
    }
  });
  return best;
};

// "Erreur la plus fréquente : ajouter au lieu de multiplier, 6 élèves (problèmes 3 et 7)."
teacher.commonMistakeText = function (common) {
  if (!common) return 'Aucune erreur connue ne se dégage des réponses fausses.';
  var problems = common.problems.join(', ').replace(/, (\d+)$/, ' et $1');
  return 'Erreur la plus fréquente : ' + common.words + ', ' + common.pupils +
      (common.pupils > 1 ? ' élèves' : ' élève') +
      (common.problems.length > 1 ? ' (problèmes ' : ' (problème ') + problems + ').';
};
