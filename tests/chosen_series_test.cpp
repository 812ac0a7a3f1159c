// The window given a level and a series code plays the listed series, problem
// for problem, as the page does; the score says which code it was.

#include "series_by_code.h"
#include "window_test_support.h"

#include "levels.h"

#include <memory>

namespace {

using namespace window_test;

// Plays each listed series through the real form, one parameterised test per series. SetUp builds
// and shows a form from the level and code, and the body then answers each problem by reading the
// hidden box's value from the list. Each question depends on the one before, since Button2 must
// have moved the form on to the next problem.
class ChosenSeriesTest : public ::testing::TestWithParam<series_by_code::Series> {
  protected:
    void SetUp() override {
        const auto& series = GetParam();
        form_ =
            std::make_unique<TFm>(drill::Settings{*face::ParseLevel(series.level), series.code});
        form_->show();
        form_->activateWindow();
        // A fatal failure here keeps the test body from running on an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    void TearDown() override { form_.reset(); }

    std::unique_ptr<TFm> form_;
    NoticeAnswerer notices_;
};

TEST_P(ChosenSeriesTest, PlaysTheListedProblemsInOrder) {
    const auto& series = GetParam();
    TFm& form = *form_;
    Click(form.Button1);
    for (std::size_t q = 0; q < series.problems.size(); ++q) {
        SCOPED_TRACE(testing::Message() << "question " << q + 1);
        const auto& problem = series.problems[q];
        QString answer;
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            // Box numbers start one above the array index, so box 1 reads boxes[0].
            const QString value = QString::number(problem.boxes[b - 1]);
            if (b == problem.hidden) {
                EXPECT_EQ(form.Box(b)->text(), QString()) << "box " << int(b);
                answer = value;
            } else {
                EXPECT_EQ(form.Box(b)->text(), value) << "box " << int(b);
            }
        }
        // Fatal, because the answer is typed at the form and not at a named box.
        ASSERT_EQ(form.focusWidget(), form.Box(static_cast<drill::BoxNumber>(problem.hidden)));
        Type(&form, answer);
        Click(form.Button2);
        QStringList shown{QStringLiteral("Bravo !")};
        // The last answer brings a second notice; with ten problems that is at q = 9.
        if (q + 1 == series.problems.size()) {
            shown << QStringLiteral("Votre score est 10 sur 10.\nSérie %1")
                         .arg(QString::fromStdString(series.code));
        }
        ASSERT_EQ(notices_.TakeTexts(), shown);
    }
}

// Level "cm1" with code "K7QD" would give the test name cm1_K7QD; names must be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(ByCode, ChosenSeriesTest, ::testing::ValuesIn(series_by_code::All()),
                         [](const auto& info) { return info.param.level + "_" + info.param.code; });

} // namespace
