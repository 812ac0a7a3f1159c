// The teacher's page: the levels as the pupils' page knows them, a fresh
// series code, the likely mistake behind a wrong answer, and the ten problems a level and a code
// give, played by the drill itself on a board nobody sees, so the printed sheet is what the pupils
// get; and the level and code its own address asks for, read as the pupils'
// page reads them. The form, the link, its QR code and the sheet are the page
// script's (teacher/*.js).

#include "address.h"
#include "drill.h"
#include "languages.h"
#include "levels.h"
#include "mistake.h"
#include "result.h"
#include "series_code.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A language the pupils may be given, in its own name.
EM_JS(void, TeacherAddLanguage, (const char* key, const char* name),
      { teacher.addLanguage(UTF8ToString(key), UTF8ToString(name)); });
EM_JS(void, TeacherAddLevel, (const char* key, const char* name, int chosen),
      { teacher.addLevel(UTF8ToString(key), UTF8ToString(name), chosen != 0); });
// What the page's address asks for: a level's key, a code or '', and the line
// saying what was left out, or ''.
EM_JS(void, TeacherReady, (const char* level, const char* code, const char* note), {
    teacher.ready(
        {level : UTF8ToString(level), code : UTF8ToString(code), note : UTF8ToString(note)});
});

// Keeps what the drill writes and answers nothing: the notices close at once.
class QuietBoard final : public drill::Board {
  public:
    void SetBoxText(drill::BoxNumber box, const std::string& text) override {
        texts_[box - 1u] = text;
    }
    std::string GetBoxText(drill::BoxNumber box) const override { return texts_[box - 1u]; }
    void SetBoxColor(drill::BoxNumber box, drill::Colour colour) override {
        colours_[box - 1u] = colour;
    }
    drill::Colour GetBoxColor(drill::BoxNumber box) const override { return colours_[box - 1u]; }
    void SetBoxReadOnly(drill::BoxNumber, bool) override {}
    void FocusBox(drill::BoxNumber) override {}
    void SetNewSeriesVisible(bool) override {}
    void SetValidateVisible(bool) override {}
    void SetValidateCaption(const std::string& caption) override { caption_ = caption; }
    std::string GetValidateCaption() const override { return caption_; }
    void ShowNotice(const std::string&) override {}
    void SetResultVisible(bool) override {}

  private:
    std::array<std::string, drill::kLastBox> texts_;
    std::array<drill::Colour, drill::kLastBox> colours_{};
    std::string caption_{drill::kValidate};
};

char* Copied(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

// Series `number` (from 1) of `level` and `code` as the pupils play it, each
// "Nouvelle série" going on in the code's stream: ten problems, each
// "1/2=[5]/10", the box to fill in brackets, separated by spaces. Empty when
// either is not understood. The caller frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* Series(const char* level, const char* code, unsigned number) {
    const face::Choice choice = face::Read({level, code});
    if (!choice.understood || choice.settings.code.empty() || number < 1 ||
        number > face::kLastSeriesNumber) {
        return Copied("");
    }
    QuietBoard board;
    drill::ChosenRandom random(choice.settings.code);
    drill::Drill exercise(board, random, choice.settings);
    exercise.Prepare();
    std::string series;
    for (unsigned played = 1; played <= number; ++played) {
        exercise.StartSeries();
        series.clear();
        for (int q = 0; q < drill::kSeriesLength; ++q) {
            const drill::BoxNumber hidden = exercise.State().HiddenBox;
            for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
                const std::string value = drill::DecimalText(exercise.BoxValue(b));
                series += b == hidden ? "[" + value + "]" : value;
                series += b == 1 || b == 3 ? "/" : b == 2 ? "=" : "";
            }
            if (q + 1 < drill::kSeriesLength) {
                series += ' ';
            }
            // Answered right, as a pupil would: the drill moves on by itself.
            board.SetBoxText(hidden, drill::DecimalText(exercise.BoxValue(hidden)));
            exercise.ValidateOrNext();
        }
    }
    return Copied(series);
}

// The likely mistake behind `given` in a problem of the boxes' numbers, the
// hidden one 1 to 4, and what the words about it need: "difference 12 2 5 1",
// the rule's key, the number it saw used, the hidden box's partner, the factor,
// and 1 when the pupil had to multiply, 0 to divide. "none 0 ..." when no rule
// fits. The caller frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* NamedMistake(unsigned b1, unsigned b2, unsigned b3,
                                                   unsigned b4, unsigned hidden, unsigned given) {
    if (hidden < drill::kFirstBox || hidden > drill::kLastBox) {
        return Copied("none 0 0 0 0");
    }
    const drill::Problem problem{{b1, b2, b3, b4}, static_cast<drill::BoxNumber>(hidden)};
    const drill::NamedMistake named = drill::NameMistake(problem, given);
    const drill::Terms terms = drill::TermsOf(problem);
    return Copied(std::string(drill::KeyOf(named.mistake)) + " " + drill::DecimalText(named.used) +
                  " " + drill::DecimalText(terms.partner) + " " + drill::DecimalText(terms.factor) +
                  (terms.multiply ? " 1" : " 0"));
}

namespace {
// Seeded once: codes drawn in the same millisecond still differ.
drill::ClockRandom codes;
} // namespace

// A fresh code, drawn from the clock.
extern "C" EMSCRIPTEN_KEEPALIVE char* NewCode() {
    return Copied(drill::NewSeriesCode(codes));
}

int main() {
    codes.SeedFromClock();
    for (const face::LevelWords& words : face::kLevelWords) {
        TeacherAddLevel(std::string(words.key).c_str(), std::string(words.name).c_str(),
                        words.level == drill::kDefaultLevel);
    }
    for (const face::LanguageWords& words : face::kLanguages) {
        TeacherAddLanguage(std::string(words.key).c_str(), std::string(words.name).c_str());
    }
    const face::Choice asked = web::ReadAddress();
    TeacherReady(std::string(face::WordsOf(asked.settings.level).key).c_str(),
                 asked.settings.code.c_str(),
                 asked.understood ? "" : std::string(face::kLinkNotUnderstood).c_str());
    return 0;
}
