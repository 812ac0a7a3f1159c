#pragma once
// The pupil's words in the pupil's language: every message is looked up by its
// exact French, the catalogues' source (po/), in the tables the build makes
// from them, so French needs no table at all. The language in use is held
// here, once for the whole program, chosen as it starts (languages.h).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace face {

// In the catalogues' order (po/tables.py is given them so). `Marked` is no
// pupil's: it shows every catalogued message between "[[" and "]]", so that a
// word that went round the catalogue shows bare.
enum class Language : std::uint8_t { Fr, En, Uk, Ar, Fa, Tr, Ro, Pt, Es, Marked };

void UseLanguage(Language language);
Language LanguageInUse();

// The message in the language in use; French itself where the catalogue lacks
// it (a word the build did not catalogue shows in French, never empty). It
// lives as long as the program, or as `french` where it is `french`.
std::string_view Tr(std::string_view french);
// The same message in a context of its own ("égale" said of the sign).
std::string_view TrIn(std::string_view context, std::string_view french);
// The form for `n` by the language's plural rule.
std::string_view TrPlural(std::string_view french, std::string_view frenchPlural, unsigned long n);

// `pattern` with %1, %2... replaced by `values` in one pass. In a right-to-left
// language each value is isolated (U+2068...U+2069), so that a code or an
// equality keeps its own direction inside the sentence.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// Where a face carries the words itself (the page, in its script): `language`'s
// messages in the catalogues' order, forms joined by "\0", given before any is
// read; the program then has no table of them.
void SupplyWords(Language language, std::vector<std::string> words);

// Index of the plural form of `n` in `language`'s catalogue.
int PluralForm(Language language, unsigned long n);

} // namespace face
