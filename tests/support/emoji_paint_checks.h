#pragma once
// Whether a widget draws its colour emoji as the emoji module does: each one a picture, and what
// goes to the paint engine as text holds none of them (a text run holding an emoji is one the
// font engine laid out itself, decoding every colour emoji it holds at each paint).
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "support/paint_record.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kavri::testing {

// `top` and its children, painted once: no text run holds an emoji, and at least `pictures`
// pictures are drawn.
inline ::testing::AssertionResult paintsEmojiAsPictures(QWidget* top, int pictures = 1) {
    int drawn = 0;
    for (const PaintOp& op : PaintRecord::recordTree(top)) {
        if (op.kind == PaintOp::picture)
            ++drawn;
        if (op.kind == PaintOp::text && emoji::has(op.value))
            return ::testing::AssertionFailure()
                   << (op.widget ? op.widget->metaObject()->className() : "a widget")
                   << " hands the paint engine a text run of " << op.value.size()
                   << " characters holding emoji: \"" << op.value.left(16).toStdString() << "\"";
    }
    if (drawn < pictures)
        return ::testing::AssertionFailure()
               << drawn << " pictures drawn, where " << pictures << " emoji show";
    return ::testing::AssertionSuccess();
}

} // namespace kavri::testing
