/*
 * Turns the level, code and language a face was given into one Choice. Each is read apart from the
 * others, so one bad value does not discard the good ones.
 */
#include "levels.h"

#include "series_code.h"

#include <algorithm>

namespace face {

const LevelWords& WordsOf(drill::Level level) {
    for (const LevelWords& words : kLevelWords) {
        if (words.level == level) {
            return words;
        }
    }
    // A level outside the table gets the last row, so there is a row to refer to whatever the
    // argument.
    return kLevelWords[std::size(kLevelWords) - 1];
}

std::optional<drill::Level> ParseLevel(std::string_view key) {
    for (const LevelWords& words : kLevelWords) {
        // The sizes are compared first so that std::equal stays inside words.key; "6E" then
        // matches "6e".
        if (key.size() == words.key.size() &&
            std::equal(key.begin(), key.end(), words.key.begin(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            return words.level;
        }
    }
    return std::nullopt;
}

Choice Read(const Asked& asked) {
    Choice choice;
    if (asked.level) {
        if (const auto level = ParseLevel(*asked.level)) {
            choice.settings.level = *level;
        } else {
            choice.understood = false;
        }
    }
    if (asked.code) {
        if (auto code = drill::ParseSeriesCode(*asked.code)) {
            choice.settings.code = std::move(*code);
        } else {
            choice.understood = false;
        }
    }
    if (asked.language) {
        choice.language = ParseLanguage(*asked.language);
        // Joined to the earlier verdict, so that a good language cannot hide a bad level or code.
        choice.understood = choice.understood && choice.language.has_value();
    }
    return choice;
}

} // namespace face
