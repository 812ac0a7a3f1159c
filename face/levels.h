#pragma once
// The levels as a class knows them, and what a face was asked to play: each
// level's short key (for links and command lines) and its name, and the one
// reading of a level and a code that every face shares.

#include "drill.h"
#include "languages.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace face {

struct LevelWords {
    drill::Level level;
    std::string_view key;  // as typed in a link or on a command line
    std::string_view name; // as a teacher reads it
};

inline constexpr LevelWords kLevelWords[] = {
    {drill::Level::Cm1, "cm1", "CM1, fractions usuelles"},
    {drill::Level::Cm2, "cm2", "CM2, fractions décimales"},
    {drill::Level::Sixieme, "6e", "6e"},
    {drill::Level::Cinquieme, "5e", "5e et au-delà"},
};

const LevelWords& WordsOf(drill::Level level);

// The level of `key` in any case, or nothing.
std::optional<drill::Level> ParseLevel(std::string_view key);

// What a face was given; a value that is absent plays the default.
struct Asked {
    std::optional<std::string_view> level;
    std::optional<std::string_view> code;
    std::optional<std::string_view> language = std::nullopt; // `langue`
};

struct Choice {
    drill::Settings settings;
    // Nothing: the device's language (DeviceLanguage) plays.
    std::optional<Language> language;
    // False when a value was given but not understood: it was left out.
    bool understood = true;
};

Choice Read(const Asked& asked);

// Longer than any level's key or series code: a value past it in a link is
// not understood, and a page need not even read it.
inline constexpr std::size_t kLongestLinkValue = 64;

// The one line a page shows when its link held something it did not understand
// (its French: shown through the catalogue).
inline constexpr std::string_view kLinkNotUnderstood =
    "Ce lien n'a pas été compris : l'exercice habituel est proposé.";

} // namespace face
