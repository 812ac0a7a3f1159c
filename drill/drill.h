#pragma once
// The fraction drill: draws problems, lays them out on the Board, judges the
// pupil's answers over series of ten and turns keypad clicks into a number.
// It holds the whole drill state and acts on the window only through the Board;
// what the controls look like and how clicks arrive is the window's business.

#include "board.h"
#include "level.h"
#include "random_source.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace drill {

// The texts the drill shows, exactly as the pupil sees them.
inline constexpr std::string_view kValidate = "Valider";
inline constexpr std::string_view kNext = "Suivant";
inline constexpr std::string_view kRight = "Bravo !";
inline constexpr std::string_view kWrong = "Non, voici la bonne réponse...";
inline constexpr std::string_view kScoreBefore = "Votre score est ";
inline constexpr std::string_view kScoreAfter = " sur 10.";
// Under the score when a code was given, so a teacher walking past sees it.
inline constexpr std::string_view kCodeBefore = "\nSérie ";
inline constexpr std::string_view kKeypadTooBig =
    "Vous êtes mal parti, vous feriez mieux de reprendre vos calculs...";

inline constexpr int kSeriesLength = 10;
// Tells apart two pupils' results that are otherwise the same.
inline constexpr std::size_t kTokenLength = 3;
inline constexpr std::int32_t kKeypadMax = 1000;
// Keypad indices 0 to 9 enter that digit; this one clears.
inline constexpr std::uint8_t kKeypadClear = 10;

// One problem of the series as it was judged.
struct Answer {
    bool right = false;
    std::string given; // the box's text when "Valider" judged it
};

// Sixteen bits hold every level's numbers: decimal fractions reach 1000.
struct DrillState {
    std::uint16_t Numerator = 0;         // of the fraction every problem scales
    std::uint16_t Denominator = 0;       // 2 or more
    std::uint16_t Multiplier = 0;        // 2 or more
    std::uint16_t ScaledNumerator = 0;   // Numerator * Multiplier
    std::uint16_t ScaledDenominator = 0; // Denominator * Multiplier
    std::uint8_t HiddenBox = 0;          // the box the pupil fills, 1..4
    std::uint8_t ReducedSide = 0;        // 1: the scaled-from fraction on the left; 2: on the right
    std::uint8_t QuestionNumber = 0;     // 1..10 in a series, 11 once it is over
    std::uint8_t Score = 0;              // right answers so far in the series
    std::int32_t KeypadValue = 0;        // 0..1000, the number built on the keypad
    bool KeypadLocked = false;           // keypad clicks are ignored while set
    std::array<Answer, kSeriesLength> Answers{}; // of the series so far, by question
    std::uint16_t SeriesNumber = 0; // 1 for the first series played, one more at each next
    std::string Token;              // drawn as a series ends, from kCodeLetters
};

// What a class was given to play; the default is the drill as it always was.
struct Settings {
    Level level = kDefaultLevel;
    std::string code; // empty: no code, the series come from the clock
};

// Plain decimal digits: no sign, no leading zero, no separator.
std::string DecimalText(unsigned value);

// `typed` with each Eastern Arabic (U+0660-0669) and Persian (U+06F0-06F9)
// digit made the same Western digit, as pupils schooled in those scripts type
// them; everything else is left as it is, to be judged as typed.
std::string WesternDigits(std::string_view typed);

// Euclid's algorithm; b is at least 1.
std::uint16_t Gcd(std::uint16_t a, std::uint16_t b);

class Drill {
  public:
    Drill(Board& board, RandomSource& random, Settings settings = {})
        : board_(board), random_(random), settings_(std::move(settings)) {}
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    const DrillState& State() const { return state_; }
    const Settings& Chosen() const { return settings_; }

    // Once, when the window is created: seed and lock the keypad until the first series.
    void Prepare();

    // "Nouvelle série".
    void StartSeries();
    // "Valider" judges the answer; "Suivant" moves on to the next problem.
    void ValidateOrNext();
    // A click on keypad key `index` (0-9 digits, kKeypadClear); ignored while locked.
    void KeypadClick(std::uint8_t index);

    // The steps above are built from these; public so each can be checked alone.
    std::uint8_t DrawNumber(std::uint8_t count, std::uint8_t lowest);
    // One of `values`, each as likely.
    std::uint16_t DrawOne(std::span<const std::uint16_t> values);
    void NewProblem();
    void ShowProblem();
    void CheckAnswer(BoxNumber box, std::uint16_t expected);
    void KeypadInput(std::uint8_t index);
    // The number that belongs in `box` for the current problem.
    std::uint16_t BoxValue(BoxNumber box) const;

  private:
    DrillState state_;
    Board& board_;
    RandomSource& random_;
    Settings settings_;
    // Apart from random_: a code's stream is every pupil's, a token each one's own.
    ClockRandom tokens_;
};

} // namespace drill
