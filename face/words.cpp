#include "words.h"

#include "drill.h"

namespace face {

namespace {

struct Words {
    Id id;
    std::string_view name; // empty: the caption
    std::string_view description;
};

constexpr Words kWords[] = {
    {Id::Label1, "barre de fraction", ""},
    {Id::Label2, "barre de fraction", ""},
    {Id::Label3, "égale", ""},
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

constexpr const Words* Find(Id id) {
    for (const Words& words : kWords) {
        if (words.id == id) {
            return &words;
        }
    }
    return nullptr;
}

std::string_view Spoken(const std::string& text) {
    return text.empty() ? std::string_view("case vide") : std::string_view(text);
}

// "a sur b égale c sur d", an empty box said as such.
std::string Equality(const BoxTexts& texts) {
    std::string said;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        static constexpr std::array<std::string_view, 4> kBefore{"", " sur ", " égale ", " sur "};
        said.append(kBefore[i]).append(Spoken(texts[i]));
    }
    return said;
}

} // namespace

std::string_view AccessibleName(Id id) {
    const Words* words = Find(id);
    return words == nullptr || words->name.empty() ? Of(id).caption : words->name;
}

std::string_view Description(Id id) {
    const Words* words = Find(id);
    return words == nullptr ? std::string_view() : words->description;
}

std::string ProblemWording(int question, const BoxTexts& texts, std::size_t empty) {
    BoxTexts shown = texts;
    shown[empty].clear();
    std::string equality = Equality(shown);
    // It opens a sentence; it starts with a digit or with the plain "c" of "case".
    if (equality.front() == 'c') {
        equality.front() = 'C';
    }
    return "Question " + std::to_string(question) + " sur " + std::to_string(drill::kSeriesLength) +
           ". " + equality + ". Écrivez le " + std::string(AccessibleName(kBoxes[empty])) + ".";
}

std::string CorrectionWording(const BoxTexts& texts, std::size_t corrected) {
    return "La bonne réponse était " + texts[corrected] + " : " + Equality(texts) + ".";
}

} // namespace face
