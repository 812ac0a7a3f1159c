// What assistive tools are told, as every face reads it: the wordings of a
// problem and of a correction, and a name and a description for each control
// the pupil can reach.

#include "words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const face::BoxTexts kTexts{"4", "15", "40", "150"};

TEST(FaceWords, AProblemIsSaidWholeWithItsEmptyBoxAndWhatToWrite) {
    struct Case {
        int question;
        std::size_t empty;
        const char* said;
    };
    const Case cases[] = {
        // The empty box opening the sentence takes its capital.
        {1, 0,
         "Question 1 sur 10. Case vide sur 15 égale 40 sur 150. Écrivez le numérateur de gauche."},
        {3, 1,
         "Question 3 sur 10. 4 sur case vide égale 40 sur 150. Écrivez le dénominateur de gauche."},
        {7, 2,
         "Question 7 sur 10. 4 sur 15 égale case vide sur 150. Écrivez le numérateur de droite."},
        {10, 3,
         "Question 10 sur 10. 4 sur 15 égale 40 sur case vide. Écrivez le dénominateur de droite."},
    };
    for (const auto& c : cases) {
        // What the pupil has typed so far is not said: the box is to be filled.
        face::BoxTexts typed = kTexts;
        typed[c.empty] = "12";
        EXPECT_EQ(face::ProblemWording(c.question, typed, c.empty), c.said);
    }
}

TEST(FaceWords, ACorrectionGivesTheNumberThenTheWholeEquality) {
    EXPECT_EQ(face::CorrectionWording(kTexts, 3),
              "La bonne réponse était 150 : 4 sur 15 égale 40 sur 150.");
    EXPECT_EQ(face::CorrectionWording(kTexts, 0),
              "La bonne réponse était 4 : 4 sur 15 égale 40 sur 150.");
}

TEST(FaceWords, EveryControlThePupilReachesIsNamedAndDescribedDistinctly) {
    std::set<std::string_view> descriptions;
    for (const face::Control& control : face::kControls) {
        SCOPED_TRACE(std::string(control.name));
        EXPECT_FALSE(face::AccessibleName(control.id).empty());
        if (control.kind == face::Kind::Button || control.kind == face::Kind::Key ||
            control.kind == face::Kind::CheckBox) {
            EXPECT_TRUE(descriptions.insert(face::Description(control.id)).second)
                << "empty or shared: " << face::Description(control.id);
        }
    }
    // Glyphs are said as what they mean.
    EXPECT_EQ(face::AccessibleName(face::Id::Label1), "barre de fraction");
    EXPECT_EQ(face::AccessibleName(face::Id::Label3), "égale");
    EXPECT_EQ(face::AccessibleName(face::Id::Button1), "Nouvelle série");
}

} // namespace
