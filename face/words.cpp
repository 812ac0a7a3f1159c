/*
 * Turns control ids, box texts and the drill's French notices into the wording shown or spoken in
 * the language in use. Names and descriptions come from one table searched by id, with the
 * layout's caption standing in where no name is given. French patterns go to the catalogue with
 * their %1 places unfilled, and the values are put in afterwards. Problem and correction sentences
 * share one helper for the equality they contain.
 */
#include "words.h"

#include "catalogue.h"
#include "drill.h"

#include <algorithm>

namespace face {

namespace {

struct Words {
    Id id;
    std::string_view name; // empty: the caption
    std::string_view description;
    // Where set, the name is looked up with this context through TrIn instead of Tr.
    std::string_view nameContext = {};
};

constexpr Words kWords[] = {
    {Id::Label1, "barre de fraction", ""},
    {Id::Label2, "barre de fraction", ""},
    {Id::Label3, "égale", "", "the sign"},
    {Id::Edit1, "numérateur de gauche", ""},
    {Id::Edit2, "dénominateur de gauche", ""},
    {Id::Edit3, "numérateur de droite", ""},
    {Id::Edit4, "dénominateur de droite", ""},
    {Id::Button1, "", "commence une série de dix fractions"},
    {Id::Button2, "", "fait contrôler votre réponse"},
    {Id::Button3, "", "ferme le programme"},
    {Id::pavenum, "pavé numérique", ""},
    {Id::Button13, "", "chiffre zéro"},
    {Id::Button4, "", "chiffre un"},
    {Id::Button5, "", "chiffre deux"},
    {Id::Button6, "", "chiffre trois"},
    {Id::Button7, "", "chiffre quatre"},
    {Id::Button8, "", "chiffre cinq"},
    {Id::Button9, "", "chiffre six"},
    {Id::Button10, "", "chiffre sept"},
    {Id::Button11, "", "chiffre huit"},
    {Id::Button12, "", "chiffre neuf"},
    {Id::Button14, "", "efface le nombre du pavé"},
    {Id::appear, "", "affiche ou cache le pavé numérique"},
};

// A control absent from the table gives null, which callers must test before reading a field.
constexpr const Words* Find(Id id) {
    for (const Words& words : kWords) {
        if (words.id == id) {
            return &words;
        }
    }
    return nullptr;
}

// "a sur b égale c sur d", an empty box said as such; the sentence's first
// words where `opening`.
std::string Equality(const BoxTexts& texts, bool opening) {
    std::array<std::string, 4> said;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Only the first box can open the sentence: even with `opening`, an empty third box reads
        // "case vide", in small letters.
        said[i] = !texts[i].empty()   ? texts[i]
                  : opening && i == 0 ? std::string(Tr("Case vide"))
                                      : std::string(Tr("case vide"));
    }
    return Fill(TrIn("the equality heard", "%1 sur %2 égale %3 sur %4"),
                {said[0], said[1], said[2], said[3]});
}

// "Votre score est " then the score, " sur 10." and maybe the code's line.
std::string ScoreWords(std::string_view french) {
    // The caller must have checked the prefix: substr throws on a text shorter than it.
    std::string_view rest = french.substr(drill::kScoreBefore.size());
    // "8 sur 10." gives "8"; with no space, find returns npos and the whole rest is taken.
    const std::string_view score = rest.substr(0, rest.find(' '));
    std::string words =
        Fill(Tr("Votre score est %1 sur %2."), {score, drill::DecimalText(drill::kSeriesLength)});
    // Everything after the marker counts as the code, so the notice must end with it.
    if (const auto code = rest.find(drill::kCodeBefore); code != std::string_view::npos) {
        words.append("\n").append(Fill(TrIn("under the score", "Série %1"),
                                       {rest.substr(code + drill::kCodeBefore.size())}));
    }
    return words;
}

} // namespace

std::string_view Caption(Id id) {
    const std::string_view caption = Of(id).caption;
    // Digits, bars and the sign are no words.
    const bool words = std::any_of(caption.begin(), caption.end(), [](char c) {
        // ASCII letters alone are tested; the bytes of an accented letter don't count, so a
        // caption needs at least one plain letter to be translated.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return words ? Tr(caption) : caption;
}

std::string_view AccessibleName(Id id) {
    const Words* words = Find(id);
    // NamedApart tests the same two conditions and must change with this one, or a face would name
    // apart a control that only has its caption.
    if (words == nullptr || words->name.empty()) {
        return Caption(id);
    }
    return words->nameContext.empty() ? Tr(words->name) : TrIn(words->nameContext, words->name);
}

bool NamedApart(Id id) {
    const Words* words = Find(id);
    return words != nullptr && !words->name.empty();
}

std::string_view Description(Id id) {
    const Words* words = Find(id);
    return words == nullptr || words->description.empty() ? std::string_view()
                                                          : Tr(words->description);
}

std::string ProblemWording(int question, const BoxTexts& texts, std::size_t empty) {
    // Whole sentences, one per box to fill.
    static constexpr std::array<std::string_view, 4> kSentences{
        "Question %1 sur %2. %3. Écrivez le numérateur de gauche.",
        "Question %1 sur %2. %3. Écrivez le dénominateur de gauche.",
        "Question %1 sur %2. %3. Écrivez le numérateur de droite.",
        "Question %1 sur %2. %3. Écrivez le dénominateur de droite."};
    // Works on a copy, since the box to fill may still hold text: with "7" in box index 2, the
    // sentence still says "case vide" there. `empty` must be 0 to 3, as it indexes both arrays.
    BoxTexts shown = texts;
    shown[empty].clear();
    return Fill(
        Tr(kSentences[empty]),
        {std::to_string(question), std::to_string(drill::kSeriesLength), Equality(shown, true)});
}

std::string CorrectionWording(const BoxTexts& texts, std::size_t corrected) {
    // The answer is read from the box itself, so the right number must already be in it. With 4,
    // 15, 40, 150 and index 2, %1 is "40".
    return Fill(Tr("La bonne réponse était %1 : %2."), {texts[corrected], Equality(texts, false)});
}

std::string NoticeWords(std::string_view french) {
    // The score notice holds changing numbers, so it is taken apart; other notices are looked up
    // whole.
    if (french.starts_with(drill::kScoreBefore)) {
        return ScoreWords(french);
    }
    return std::string(Tr(french));
}

} // namespace face
