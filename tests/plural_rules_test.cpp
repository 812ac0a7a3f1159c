// Each language's plural rule, as both faces choose a sentence's form, against
// ICU's for 0 to 200. ICU is the desktop's: built where it is installed.

#include "catalogue.h"
#include "languages.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using face::Language;

// Each catalogue's forms in its Plural-Forms order, by ICU's category names.
struct PluralCase {
    Language language;
    std::vector<const char*> categories;
};

TEST(Catalogue, EachPluralRuleIsIcusFrom0To200) {
    const PluralCase cases[] = {
        {Language::Fr, {"one", "other"}},
        {Language::En, {"one", "other"}},
        {Language::Uk, {"one", "few", "many"}},
        {Language::Ar, {"zero", "one", "two", "few", "many", "other"}},
        {Language::Fa, {"one", "other"}},
        {Language::Tr, {"one", "other"}},
        {Language::Ro, {"one", "few", "other"}},
        {Language::Pt, {"one", "other"}},
        {Language::Es, {"one", "other"}},
    };
    for (const PluralCase& c : cases) {
        const std::string tag(face::Tag(c.language));
        SCOPED_TRACE(tag);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(tag.c_str()), status));
        ASSERT_TRUE(U_SUCCESS(status));
        for (int n = 0; n <= 200; ++n) {
            std::string category;
            rules->select(n).toUTF8String(category);
            const int form = face::PluralForm(c.language, static_cast<unsigned long>(n));
            ASSERT_LT(static_cast<std::size_t>(form), c.categories.size()) << n;
            EXPECT_EQ(category, c.categories[static_cast<std::size_t>(form)]) << n;
        }
    }
}

} // namespace
