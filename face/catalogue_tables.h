#pragma once
// The catalogues' tables, made by po/tables.py from po/*.po at each build.
// Read through catalogue.h only.

#include <cstddef>
#include <string_view>

namespace face::tables {

// Every French message, its context first and "\x04" after it, in byte order.
extern const std::size_t kMessageCount;
extern const std::string_view kKeys[];
extern const bool kHasPlural[];
// By Language, French's null; each message's forms joined by "\0", in kKeys' order.
extern const std::string_view* const kTranslations[];
extern const std::size_t kLanguageCount;
// Each catalogue's Language field, in the same order.
extern const std::string_view kCodes[];

// The form of a message for `n` by the language's Plural-Forms.
int PluralForm(std::size_t language, unsigned long n);

} // namespace face::tables
