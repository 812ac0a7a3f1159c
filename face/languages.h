#pragma once
// The languages a pupil may play in, each named in itself, and the one rule
// every face follows to choose: the teacher's link or command line, then the
// device's language when it is one of these, then French.

#include "catalogue.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace face {

struct LanguageWords {
    Language language;
    std::string_view key;  // as in a link (langue=uk) and on a command line
    std::string_view name; // in itself, as the pupil finds it in the choice
    bool rightToLeft;
};

// In the order the choice lists them.
inline constexpr std::array<LanguageWords, 9> kLanguages{{
    {Language::Fr, "fr", "Français", false},
    {Language::En, "en", "English", false},
    {Language::Uk, "uk", "Українська", false},
    {Language::Ar, "ar", "العربية", true},
    {Language::Fa, "fa", "فارسی", true},
    {Language::Tr, "tr", "Türkçe", false},
    {Language::Ro, "ro", "Română", false},
    {Language::Pt, "pt", "Português", false},
    {Language::Es, "es", "Español", false},
}};
// The test language's key: it is in no choice.
inline constexpr std::string_view kMarkedKey = "qps";

const LanguageWords& WordsOf(Language language);
bool RightToLeft(Language language);
// What `lang` attributes and locales are given: the key; "fr" for Marked.
std::string_view Tag(Language language);

// The language of `key` in any case ("uk", "UK", and the test one), or nothing.
std::optional<Language> ParseLanguage(std::string_view key);

// The first of the device's languages, in its order of preference, that is
// one of ours, by its first subtag ("pt-BR", "uk_UA.UTF-8"; "prs", Dari, is
// played in Persian); French when none is.
Language DeviceLanguage(std::span<const std::string_view> preferred);

} // namespace face
