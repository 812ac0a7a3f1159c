/*
 * Finds a message by binary search for its French key, then cuts the wanted plural form out of the
 * translation for the language in use. Tr, TrIn and TrPlural differ only in the key, plural and
 * count they hand to Lookup, which falls back to the French they were given. Words from
 * SupplyWords come before the built tables. The language in use also decides whether Fill isolates
 * its values.
 */
#include "catalogue.h"

#include "catalogue_tables.h"
#include "languages.h"

#include <algorithm>
#include <cstddef>
#include <forward_list>
#include <string>

namespace face {

namespace {

Language inUse = Language::Fr;
Language suppliedFor = Language::Fr;
std::vector<std::string> supplied;

// The language's translation of message `index`; empty where it has none.
std::string_view Translation(Language language, std::size_t index) {
    // Another language, or an index past the supplied words, falls through to the built tables; a
    // null column there gives an empty view, and Lookup keeps the French.
    if (language == suppliedFor && index < supplied.size()) {
        return supplied[index];
    }
    const auto column = static_cast<std::size_t>(language);
    if (column < tables::kLanguageCount && tables::kTranslations[column] != nullptr) {
        return tables::kTranslations[column][index];
    }
    return {};
}

// The catalogue's form `form` of message `french` (its context before it), or
// nothing where the catalogue has no such message.
std::string_view Lookup(std::string_view key, std::string_view french, std::string_view plural,
                        unsigned long n) {
    const Language language = inUse;
    const std::string_view* const end = tables::kKeys + tables::kMessageCount;
    // The search relies on kKeys being in byte order, which is also how string_view compares,
    // accents included.
    const std::string_view* found = std::lower_bound(tables::kKeys, end, key);
    const int form = PluralForm(language == Language::Marked ? Language::Fr : language, n);
    std::string_view text = plural.empty() || form == 0 ? french : plural;
    const std::string_view translation =
        found != end && *found == key && language != Language::Marked
            ? Translation(language, static_cast<std::size_t>(found - tables::kKeys))
            : std::string_view();
    if (!translation.empty()) {
        text = translation;
        // For form 1 of "a\0b\0c", one pass drops "a\0" and the cut below leaves "b". A message
        // with fewer forms than asked for stops at its last one.
        for (int f = 0; f < form && text.find('\0') != std::string_view::npos; ++f) {
            text.remove_prefix(text.find('\0') + 1);
        }
        text = text.substr(0, text.find('\0'));
    }
    if (language == Language::Marked && found != end && *found == key) {
        // Kept for the program's life, as the tables are; a test's few hundred.
        static std::forward_list<std::string> marked;
        // A forward_list never moves its elements, so views returned earlier stay valid as more
        // are added.
        return marked.emplace_front("[[" + std::string(text) + "]]");
    }
    return text;
}

} // namespace

void UseLanguage(Language language) {
    inUse = language;
}

Language LanguageInUse() {
    return inUse;
}

std::string_view Tr(std::string_view french) {
    return Lookup(french, french, {}, 1);
}

std::string_view TrIn(std::string_view context, std::string_view french) {
    // The joined key serves the search alone: Lookup returns no view into this local string, and
    // its fallback is `french` without the context.
    std::string key(context);
    key.append(1, '\x04').append(french);
    return Lookup(key, french, {}, 1);
}

std::string_view TrPlural(std::string_view french, std::string_view frenchPlural, unsigned long n) {
    return Lookup(french, french, frenchPlural, n);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const bool isolated = RightToLeft(inUse);
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // One digit is read, so "%12" is value 1 followed by "2". A character below '0' wraps to a
        // huge number and fails the range test, which leaves the "%" as written.
        const std::size_t number = i + 1 < pattern.size() && pattern[i] == '%'
                                       ? static_cast<std::size_t>(pattern[i + 1] - '0')
                                       : 0;
        if (number >= 1 && number <= values.size()) {
            filled.append(isolated ? "\u2068" : "")
                .append(values.begin()[number - 1])
                .append(isolated ? "\u2069" : "");
            ++i;
        } else {
            filled.push_back(pattern[i]);
        }
    }
    return filled;
}

void SupplyWords(Language language, std::vector<std::string> words) {
    suppliedFor = language;
    supplied = std::move(words);
}

int PluralForm(Language language, unsigned long n) {
    return tables::PluralForm(language == Language::Marked ? 0 : static_cast<std::size_t>(language),
                              n);
}

} // namespace face
