#pragma once
// The fraction drill: draws problems, lays them out on the Board, judges the
// pupil's answers over series of ten and turns keypad clicks into a number.
// It holds the whole drill state and acts on the window only through the Board;
// what the controls look like and how clicks arrive is the window's business.

#include "board.h"
#include "random_source.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace drill {

// The texts the drill shows, exactly as the pupil sees them.
inline constexpr std::string_view kValidate = "Valider";
inline constexpr std::string_view kNext = "Suivant";
inline constexpr std::string_view kRight = "Bravo !";
inline constexpr std::string_view kWrong = "Non, voici la bonne réponse...";
inline constexpr std::string_view kScoreBefore = "Votre score est ";
inline constexpr std::string_view kScoreAfter = " sur 10.";
inline constexpr std::string_view kKeypadTooBig =
    "Vous êtes mal parti, vous feriez mieux de reprendre vos calculs...";

inline constexpr int kSeriesLength = 10;
inline constexpr std::int32_t kKeypadMax = 1000;
// Keypad indices 0 to 9 enter that digit; this one clears.
inline constexpr std::uint8_t kKeypadClear = 10;

struct DrillState {
    std::uint8_t Numerator = 0;         // 1..15, of the irreducible fraction
    std::uint8_t Denominator = 0;       // 2..16, coprime with Numerator
    std::uint8_t Multiplier = 0;        // 2..12
    std::uint8_t ScaledNumerator = 0;   // Numerator * Multiplier
    std::uint8_t ScaledDenominator = 0; // Denominator * Multiplier
    std::uint8_t HiddenBox = 0;         // the box the pupil fills, 1..4
    std::uint8_t ReducedSide = 0;       // 1: irreducible fraction on the left; 2: on the right
    std::uint8_t QuestionNumber = 0;    // 1..10 in a series, 11 once it is over
    std::uint8_t Score = 0;             // right answers so far in the series
    std::int32_t KeypadValue = 0;       // 0..1000, the number built on the keypad
    bool KeypadLocked = false;          // keypad clicks are ignored while set
};

// Plain decimal digits: no sign, no leading zero, no separator.
std::string DecimalText(unsigned value);

// Euclid's algorithm; b is at least 1.
std::uint8_t Gcd(std::uint8_t a, std::uint8_t b);

class Drill {
  public:
    Drill(Board& board, RandomSource& random) : board_(board), random_(random) {}
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    const DrillState& State() const { return state_; }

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
    void NewProblem();
    void ShowProblem();
    void CheckAnswer(BoxNumber box, std::uint8_t expected);
    void KeypadInput(std::uint8_t index);
    // The number that belongs in `box` for the current problem.
    std::uint8_t BoxValue(BoxNumber box) const;

  private:
    DrillState state_;
    Board& board_;
    RandomSource& random_;
};

} // namespace drill
