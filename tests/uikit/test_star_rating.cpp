// The star rating: a score text shown to a tenth (anything that is no number shows no star),
// and half steps chosen by a click or a drag when editable.
#include "kavri_app/component/widgets/star_rating.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;

TEST(StarRating, AScoreTextShowsToATenthAndNoNumberShowsNoStar) {
    const std::pair<std::optional<QString>, double> cases[] = {
        {"3.5", 3.5}, {"5", 5},    {"3.46", 3.5}, {"0.04", 0}, {"null", 0},
        {"", 0},      {"很好", 0}, {"7", 5},      {"-1", 0},   {std::nullopt, 0},
    };
    for (const auto& [text, shown] : cases) {
        StarRating stars;
        stars.setScoreText("4");
        stars.setScoreText(text);
        EXPECT_DOUBLE_EQ(stars.shown(), shown) << text.value_or("(none)").toStdString();
    }
}

TEST(StarRating, AnEditableRowTakesHalfStepsAndAShownOneIgnoresClicks) {
    StarRating stars(20, 4); // a star and its gap take 24 pixels
    stars.resize(stars.sizeHint());
    QSignalSpy changed(&stars, &StarRating::scoreChanged);
    QTest::mouseClick(&stars, Qt::LeftButton, {}, QPoint(70, 10));
    EXPECT_EQ(stars.score(), 0);
    stars.setEditable(true);
    QTest::mouseClick(&stars, Qt::LeftButton, {}, QPoint(70, 10)); // into the third star's second half
    EXPECT_DOUBLE_EQ(stars.score(), 3);
    QTest::mouseClick(&stars, Qt::LeftButton, {}, QPoint(52, 10)); // the third star's first half
    EXPECT_DOUBLE_EQ(stars.score(), 2.5);
    QTest::mouseClick(&stars, Qt::LeftButton, {}, QPoint(1, 10));
    EXPECT_DOUBLE_EQ(stars.score(), 0.5); // never below half a star
    EXPECT_EQ(changed.size(), 3);
}
