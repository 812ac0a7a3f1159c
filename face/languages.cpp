/*
 * Matches typed keys and device tags against kLanguages, folding case in ASCII only, so the result
 * does not depend on the locale.
 */
#include "languages.h"

#include <algorithm>

namespace face {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameKey(std::string_view typed, std::string_view key) {
    // Only the typed side is lowered, so the keys in the table must be in lower case. The sizes
    // are compared first because std::equal would otherwise read past a shorter key.
    return typed.size() == key.size() && std::equal(typed.begin(), typed.end(), key.begin(),
                                                    [](char a, char b) { return Lower(a) == b; });
}

} // namespace

const LanguageWords& WordsOf(Language language) {
    for (const LanguageWords& words : kLanguages) {
        if (words.language == language) {
            return words;
        }
    }
    // Marked has no row in the table and takes French's, so it reads left to right.
    return kLanguages[0];
}

bool RightToLeft(Language language) {
    return WordsOf(language).rightToLeft;
}

std::string_view Tag(Language language) {
    return WordsOf(language).key;
}

std::optional<Language> ParseLanguage(std::string_view key) {
    for (const LanguageWords& words : kLanguages) {
        if (SameKey(key, words.key)) {
            return words.language;
        }
    }
    if (SameKey(key, kMarkedKey)) {
        return Language::Marked;
    }
    return std::nullopt;
}

Language DeviceLanguage(std::span<const std::string_view> preferred) {
    for (const std::string_view tag : preferred) {
        // "pt-BR" gives "pt"; with no separator, find_first_of returns npos and the whole tag is
        // kept.
        const std::string_view first = tag.substr(0, tag.find_first_of("-_.@"));
        if (SameKey(first, "prs")) {
            return Language::Fa;
        }
        // ParseLanguage accepts the test language's key too, but a device's tag must not switch it
        // on.
        if (const auto language = ParseLanguage(first); language && *language != Language::Marked) {
            return *language;
        }
    }
    return Language::Fr;
}

} // namespace face
