// The pupil's words in each language: the sentences a count changes, the
// language a link or a device chooses, and the Eastern digits a pupil may type.
// The plural rules against ICU's are plural_rules_test.cpp's.

#include "catalogue.h"
#include "catalogue_tables.h"
#include "drill.h"
#include "fake_board.h"
#include "languages.h"
#include "levels.h"
#include "result.h"
#include "series_code.h"
#include "words.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using face::Language;

// Sets a language for one test and gives French back after it.
class InLanguage {
  public:
    // The language is shared by the whole process, so a test that changed it without this guard
    // would leak it into the tests that run after.
    explicit InLanguage(Language language) { face::UseLanguage(language); }
    // French comes back whatever was in use before, so a guard nested in another would leave the
    // outer scope in French.
    ~InLanguage() { face::UseLanguage(Language::Fr); }
    // A copy would have its own destructor and put French back too early.
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

TEST(Catalogue, TheTablesAreInTheLanguagesOrder) {
    // Stops the test on a mismatch, because the loop below indexes kCodes by language and could
    // read past the end of a shorter table.
    ASSERT_EQ(face::tables::kLanguageCount, face::kLanguages.size());
    for (const face::LanguageWords& words : face::kLanguages) {
        EXPECT_EQ(face::tables::kCodes[static_cast<std::size_t>(words.language)], words.key);
    }
}

// A series' answers with the given problems wrong, the rest right.
drill::DrillState Series(std::initializer_list<int> wrong) {
    // Problems are numbered from 1 as the pupil sees them: {4} clears Answers[3] and gives a Score
    // of 9. The score comes from the length of the list, so a number must not appear twice, and it
    // must lie within the series.
    drill::DrillState series;
    for (drill::Answer& answer : series.Answers) {
        answer.right = true;
    }
    for (const int problem : wrong) {
        series.Answers[static_cast<std::size_t>(problem - 1)].right = false;
    }
    series.Score = static_cast<std::uint8_t>(drill::kSeriesLength - static_cast<int>(wrong.size()));
    return series;
}

// The initializer_list is a view of numbers stored elsewhere. They live as long as the cases array
// they are written in, so a case must not be copied out to outlast it.
struct WordingCase {
    Language language;
    std::initializer_list<int> wrong;
    const char* said;
};

// The form follows the number of mistakes, not the score: {4} scores 9 yet takes the singular.
// Having no mistakes has a wording of its own, and Arabic has a separate dual for two.
TEST(Catalogue, TheResultInWordsFollowsEachLanguagesPlurals) {
    const WordingCase cases[] = {
        {Language::Fr, {}, "10 sur 10, aucune erreur"},
        {Language::Fr, {4}, "9 sur 10, erreur au problème 4"},
        {Language::Fr, {3, 5, 7}, "7 sur 10, erreurs aux problèmes 3, 5 et 7"},
        {Language::En, {2, 9}, "8 out of 10, mistakes in problems 2 and 9"},
        {Language::Uk, {4}, "9 з 10, помилка в задачі 4"},
        {Language::Uk, {1, 2, 3}, "7 з 10, помилки в задачах 1, 2 і 3"},
        {Language::Uk, {1, 2, 3, 4, 5}, "5 з 10, помилки в задачах 1, 2, 3, 4 і 5"},
        // Isolated numbers: each inserted value between U+2068 and U+2069.
        {Language::Ar, {4}, "\u20689\u2069 من \u206810\u2069، خطأ في المسألة \u20684\u2069"},
        {Language::Ar,
         {2, 6},
         "\u20688\u2069 من \u206810\u2069، خطآن في المسألتين "
         "\u2068\u20682\u2069 و\u20686\u2069\u2069"},
        {Language::Ar,
         {1, 2, 3},
         "\u20687\u2069 من \u206810\u2069، أخطاء في المسائل "
         "\u2068\u2068\u20681\u2069، \u20682\u2069\u2069 و\u20683\u2069\u2069"},
    };
    for (const WordingCase& c : cases) {
        // Scoped to the loop body, so French is back before the next case sets its language.
        InLanguage in(c.language);
        EXPECT_EQ(face::ResultWording(Series(c.wrong)), c.said);
    }
}

TEST(Catalogue, ArabicTakesItsFormForElevenAndMore) {
    InLanguage in(Language::Ar);
    // The two French sentences serve as the key to the translation. The placeholders come back
    // unfilled, which lets the form be checked apart from the numbers.
    const auto form = [](unsigned long n) {
        return std::string(face::TrPlural("%1 sur %2, erreur au problème %3",
                                          "%1 sur %2, erreurs aux problèmes %3", n));
    };
    EXPECT_EQ(form(1), "%1 من %2، خطأ في المسألة %3");
    EXPECT_EQ(form(2), "%1 من %2، خطآن في المسألتين %3");
    EXPECT_EQ(form(3), "%1 من %2، أخطاء في المسائل %3");
    // A ten-problem series can't have 11 mistakes, so the rule is asked directly. Arabic goes by
    // the last two digits: 11 to 99 share a form, while 102 ends in 02 and falls to the general
    // one, not the dual.
    EXPECT_EQ(face::PluralForm(Language::Ar, 11), 4);
    EXPECT_EQ(face::PluralForm(Language::Ar, 102), 5);
}

TEST(Catalogue, TheScoreNoticeKeepsItsNumbersAndCode) {
    const std::string french = "Votre score est 7 sur 10.\nSérie K7QD";
    // Checked before the guard below is created, while French is still in use: the notice must
    // come back unchanged.
    EXPECT_EQ(face::NoticeWords(french), french);
    InLanguage in(Language::Uk);
    EXPECT_EQ(face::NoticeWords(french), "Твій результат: 7 з 10.\nСерія K7QD");
    EXPECT_EQ(face::NoticeWords("Votre score est 10 sur 10."), "Твій результат: 10 з 10.");
    EXPECT_EQ(face::NoticeWords(drill::kRight), "Молодець!");
}

// The marks show which texts go through the catalogue. The digit on Button4 and an unknown message
// come back bare, and a sentence with numbers filled in is marked once, around the whole.
TEST(Catalogue, TheMarkedLanguageMarksEveryCataloguedMessageAndNothingElse) {
    InLanguage in(Language::Marked);
    EXPECT_EQ(face::Caption(face::Id::Button1), "[[Nouvelle série]]");
    EXPECT_EQ(face::Caption(face::Id::Button4), "1");
    EXPECT_EQ(face::Tr("pas dans le catalogue"), "pas dans le catalogue");
    EXPECT_EQ(face::ResultWording(Series({2})), "[[9 sur 10, erreur au problème 2]]");
}

// An empty chosen has two meanings, told apart by understood: true when the link names no
// language, false when it names one that is refused.
struct LinkCase {
    std::optional<std::string_view> langue;
    std::optional<Language> chosen;
    bool understood;
};

// Case is ignored, so "AR" is Arabic, but the code must match whole: "ukr" and "uk-UA" are
// refused, though a device's "uk-UA" is accepted in the test further down.
TEST(LanguageChoice, TheLinksLangueChoosesOrIsRefused) {
    const LinkCase cases[] = {
        {std::nullopt, std::nullopt, true}, {"uk", Language::Uk, true},
        {"AR", Language::Ar, true},         {"fa", Language::Fa, true},
        {"fr", Language::Fr, true},         {"qps", Language::Marked, true},
        {"de", std::nullopt, false},        {"", std::nullopt, false},
        {"ukr", std::nullopt, false},       {"uk-UA", std::nullopt, false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.langue.value_or("(none)")));
        const face::Choice choice = face::Read({std::nullopt, std::nullopt, c.langue});
        EXPECT_EQ(choice.language, c.chosen);
        EXPECT_EQ(choice.understood, c.understood);
    }
}

struct DeviceCase {
    std::vector<std::string_view> preferred;
    Language chosen;
};

// The list is tried in order of preference and a region or encoding is ignored: "de-DE" is passed
// over, then "ar-MA" gives Arabic before "fr-FR" is reached. "qps" gives French here, so the
// marked language can be had from a link but not from a device.
TEST(LanguageChoice, TheDevicesFirstLanguageOfOursElseFrench) {
    const DeviceCase cases[] = {
        {{}, Language::Fr},
        {{"uk-UA"}, Language::Uk},
        {{"de-DE", "ar-MA", "fr-FR"}, Language::Ar},
        {{"pt_BR.UTF-8"}, Language::Pt},
        {{"prs-AF"}, Language::Fa},
        {{"de", "it"}, Language::Fr},
        {{"qps"}, Language::Fr},
        {{"es-419", "en"}, Language::Es},
    };
    for (const DeviceCase& c : cases) {
        EXPECT_EQ(face::DeviceLanguage(c.preferred), c.chosen) << c.preferred.size();
    }
}

TEST(LanguageChoice, EachLanguageIsNamedInItself) {
    EXPECT_EQ(face::WordsOf(Language::Uk).name, "Українська");
    EXPECT_EQ(face::WordsOf(Language::Ar).name, "العربية");
    EXPECT_TRUE(face::RightToLeft(Language::Ar));
    EXPECT_TRUE(face::RightToLeft(Language::Fa));
    EXPECT_FALSE(face::RightToLeft(Language::Uk));
}

// Both Eastern sets are covered, also mixed with Western digits, and other characters stay in
// place. The last case is the first byte of a two-byte digit with nothing after it, which must
// come back as it is.
TEST(EasternDigits, AreReadAsTheSameNumber) {
    EXPECT_EQ(drill::WesternDigits("١٢"), "12");
    EXPECT_EQ(drill::WesternDigits("۴۰"), "40");
    EXPECT_EQ(drill::WesternDigits("1٥0"), "150");
    EXPECT_EQ(drill::WesternDigits(" ١٢"), " 12");
    EXPECT_EQ(drill::WesternDigits("ab"), "ab");
    EXPECT_EQ(drill::WesternDigits("\xD9"), "\xD9");
}

// A whole series answered in Eastern Arabic digits, then in Persian ones: all right.
TEST(EasternDigits, AreJudgedRight) {
    for (const std::string_view zero : {"٠", "۰"}) {
        drill_test::FakeBoard board;
        // Built from the same code on both rounds, so the two digit sets answer the same series.
        drill::ChosenRandom random("K7QD");
        drill::Drill drill(board, random, {drill::Level::Cm1, "K7QD"});
        drill.Prepare();
        drill.StartSeries();
        for (int q = 0; q < drill::kSeriesLength; ++q) {
            // Read afresh for each question, before typing, since the hidden box and its value
            // change as the drill moves on.
            const std::string western = drill::DecimalText(drill.BoxValue(drill.State().HiddenBox));
            std::string eastern;
            for (const char digit : western) {
                // The zero's last byte carries the digit in its low bits.
                std::string d(zero);
                // The ten digits follow one another in UTF-8, so adding to the last byte is
                // enough: for 1, D9 A0 becomes D9 A1. Even 9 gives A9, or B9 in Persian, with no
                // carry into the first byte.
                d.back() = static_cast<char>(d.back() + (digit - '0'));
                eastern += d;
            }
            board.Type(drill.State().HiddenBox, eastern);
            // One call a question, so the loop relies on a right answer bringing up the next
            // problem by itself.
            drill.ValidateOrNext();
        }
        EXPECT_EQ(drill.State().Score, drill::kSeriesLength) << zero;
        // Every answer recorded as right; the token between is drawn at the end.
        const std::string text = face::ResultText(drill.Chosen(), drill.State(), "");
        EXPECT_TRUE(text.starts_with("TOLV2;cm1;K7QD;1;")) << text;
        // The score of 10, then one equals sign for each of the ten problems.
        EXPECT_TRUE(text.ends_with(";10;=,=,=,=,=,=,=,=,=,=;")) << text;
    }
}

} // namespace
