#pragma once
// What the page tests of a long text share: a text of a body's length (what a hostile answer's
// hundred thousand characters are cut to where the record is read), in words and in joined
// emoji, and the check that a LongText lays it out once per width however often it is asked.
#include "kavri_app/component/widgets/long_text.h"
#include "support/local_service_fixture.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace kavri::testing {

struct LongTextCase {
    const char* name;
    QString text;
};

// `phrase` repeated to about a body's length, and a body's length of joined emoji (each a search
// through the fallback fonts).
inline std::array<LongTextCase, 2> longTextCases(const QString& phrase) {
    return {{{"words", phrase.repeated(std::max<qsizetype>(1, 10000 / phrase.size()))},
             {"joined emoji", QString::fromUtf8("👩\u200d👩\u200d👧").repeated(1250)}}};
}

// `text` holds `expected` whole and, once laid out, was handed at most three widths' worth of it
// (its own and a few more); `askAgain` (the page measuring it again) and a paint hand it nothing
// more.
inline void expectLaidOutOncePerWidth(LongText* text, const QString& expected, const char* name,
                                      const std::function<void()>& askAgain) {
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->text(), expected) << name;
    // A page that builds its text anew while this waits fails the check, not the program.
    const QPointer<LongText> kept(text);
    ASSERT_TRUE(waitUntil([kept] { return !kept || kept->isLaidOut(); })) << name;
    ASSERT_TRUE(kept) << name << ": the text was built anew while it was laid out";
    const qint64 handed = text->charactersLaidOut();
    EXPECT_LE(handed, 3 * (expected.size() + expected.size() / 100)) << name;
    askAgain();
    text->repaint();
    EXPECT_EQ(text->charactersLaidOut(), handed) << name;
}

// The same for any widget that counts the characters it hands to layout (a card, a text of a
// few lines): once shown, measured and painted it was handed at most `most`, and `askAgain` (the
// page measuring it again) and a paint hand it nothing more.
template <class Counted>
void expectMeasuredOncePerWidth(Counted* widget, qint64 most, const char* name,
                                const std::function<void()>& askAgain) {
    ASSERT_NE(widget, nullptr) << name;
    const QPointer<Counted> kept(widget);
    ASSERT_TRUE(waitUntil([kept] { return !kept || (kept->isVisible() && kept->charactersLaidOut() > 0); }))
        << name;
    ASSERT_TRUE(kept) << name << ": the page built it anew while it was laid out";
    // The page settles at the widths it gives it (a list with and without its bar) first.
    askAgain();
    ASSERT_TRUE(kept) << name << ": the page built it anew when it was measured again";
    widget->repaint();
    const qint64 handed = widget->charactersLaidOut();
    EXPECT_LE(handed, most) << name;
    askAgain();
    ASSERT_TRUE(kept) << name << ": the page built it anew when it was measured again";
    widget->repaint();
    EXPECT_EQ(widget->charactersLaidOut(), handed) << name;
}

} // namespace kavri::testing
