// A label whose text can be selected lays it out as every text of the program is, emoji as
// stand-ins of their advance, with no text control of Qt's: a value of joined emoji costs a few
// colour glyphs decoded, not one per emoji at each paint. A drag, a double click, the copy keys
// and the context menu select and copy the text as written, and emoji show in colour, selected
// or not.
#include "kavri_app/component/util/selectable_label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/utils/bounded_text.h"
#include "support/local_service_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

// Named, and holding the tests: the uikit tests build as a few units, with helpers of these names
// in other files.
namespace selectable_label_tests {

using namespace kavri;

const QString kFamily = QString::fromUtf8("👩\u200d👩\u200d👧");

// Whether Qt's own text control (which lays the whole text out in a document) serves `label`.
bool hasQtTextControl(const QObject* label) {
    for (const QObject* child : label->findChildren<QObject*>())
        if (QLatin1String(child->metaObject()->className()) == QLatin1String("QWidgetTextControl"))
            return true;
    return false;
}

// Pixels far warmer than grey: a colour emoji's, never a text's in black.
int warmPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).red() - QColor(image.pixel(x, y)).blue() > 80 ? 1 : 0;
    return n;
}

int pixelsOf(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).rgb() == colour.rgb() ? 1 : 0;
    return n;
}

std::unique_ptr<SelectableLabel> shownLabel(const QString& text, bool wrap, int width = 320) {
    std::unique_ptr<SelectableLabel> label(selectableTextLabel(text, 13, Qt::black));
    label->setWordWrap(wrap);
    label->resize(width, wrap ? label->heightForWidth(width) : label->sizeHint().height());
    label->show();
    return label;
}

QString copied(SelectableLabel* label) {
    QApplication::clipboard()->clear();
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

void drag(SelectableLabel* label, QPoint from, QPoint to) {
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), label->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, to);
}

QPoint at(SelectableLabel* label, int position) {
    return label->caretRect(position).center();
}

TEST(SelectableLabels, ATextOfJoinedEmojiIsLaidOutWithABoundedCountOfColourGlyphsDecoded) {
    const QString text = kFamily.repeated(int(bounded::kBody / kFamily.size()));
    const int emojiCount = int(emoji::clusters(text).size());
    ASSERT_GT(emojiCount, 1000);
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        const qint64 before = emoji::glyphsDecoded();
        auto label = shownLabel(text, wrap);
        for (const int width : {240, 320, 480, 320}) {
            label->resize(width, wrap ? label->heightForWidth(width) : label->sizeHint().height());
            label->sizeHint();
            label->minimumSizeHint();
            label->grab();
        }
        drag(label.get(), QPoint(1, 1), label->rect().center());
        label->grab();
        label->selectAllText();
        label->grab();
        EXPECT_EQ(copied(label.get()), text) << "the copy is the text as written";
        // One measure of the emoji in the label's font, and its picture at a few places within a
        // pixel in the text's and the selection's colours: never one per emoji.
        EXPECT_LE(emoji::glyphsDecoded() - before, 12);
        EXPECT_FALSE(hasQtTextControl(label.get()));
    }
    // The yardstick: QLabel's own selection is its text control's.
    QLabel theirs(text);
    theirs.setTextInteractionFlags(Qt::TextSelectableByMouse);
    EXPECT_TRUE(hasQtTextControl(&theirs));
}

// A drag from one position to another selects what lies between, and Ctrl+C copies it as written.
TEST(SelectableLabels, ADragSelectsAndTheCopyKeysCopyTheTextAsWritten) {
    const QString text = QString::fromUtf8("前 ") + kFamily + QString::fromUtf8("😀 中 words\n后 🎨 尾");
    const int family = int(kFamily.size());
    const struct {
        const char* name;
        int from, to;
        QString selected;
    } cases[] = {
        {"the first two characters", 0, 2, QString::fromUtf8("前 ")},
        {"two emoji, one of them joined", 2, 2 + family + 2, kFamily + QString::fromUtf8("😀")},
        {"backwards over a line's end", int(text.indexOf(QChar(u'尾'))), 2 + family,
         QString::fromUtf8("😀 中 words\n后 🎨 ")},
        {"none", 4, 4, QString()},
    };
    for (const bool wrap : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wrap ? ", wrapped" : ", one line"));
            auto label = shownLabel(text, wrap);
            drag(label.get(), at(label.get(), c.from), at(label.get(), c.to));
            EXPECT_EQ(label->selectedText(), c.selected);
            EXPECT_EQ(copied(label.get()), c.selected);
        }
        // From before the text's start to past its end: all of it.
        auto label = shownLabel(text, wrap);
        drag(label.get(), QPoint(1, 1), QPoint(label->width() - 1, label->height() - 1));
        EXPECT_EQ(copied(label.get()), text);
        // Shift and a click take the selection's end there.
        QTest::mouseClick(label.get(), Qt::LeftButton, Qt::NoModifier, at(label.get(), 2));
        QTest::mouseClick(label.get(), Qt::LeftButton, Qt::ShiftModifier, at(label.get(), 2 + family));
        EXPECT_EQ(copied(label.get()), kFamily);
    }
}

// A double click selects the word under it, an emoji being one; Ctrl+A selects the whole text,
// however much of a long line shows.
TEST(SelectableLabels, ADoubleClickSelectsAWordAndCtrlASelectsAll) {
    const QString text = QString::fromUtf8("订单 words 😀") + kFamily + QString::fromUtf8(" 尾");
    const struct {
        const char* name;
        int on;
        QString word;
    } cases[] = {
        {"a word", int(text.indexOf(QStringLiteral("words"))) + 2, QStringLiteral("words")},
        {"a joined emoji", int(text.indexOf(kFamily)) + 3, kFamily},
        {"an emoji", int(text.indexOf(QString::fromUtf8("😀"))), QString::fromUtf8("😀")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = shownLabel(text, false);
        // The middle of the character: between its caret and the next one's.
        const QRect before = label->caretRect(c.on);
        const QPoint middle((before.x() + label->caretRect(c.on + 1).x() + 1) / 2, before.center().y());
        QTest::mouseDClick(label.get(), Qt::LeftButton, Qt::NoModifier, middle);
        EXPECT_EQ(label->selectedText(), c.word);
        EXPECT_EQ(copied(label.get()), c.word);
    }
    const QString longLine =
        QStringLiteral("长").repeated(int(bounded::kLine) + 400) + QString::fromUtf8("😀\n短行");
    for (const bool wrap : {false, true}) {
        auto label = shownLabel(longLine, wrap);
        QTest::keyClick(label.get(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(copied(label.get()), longLine) << (wrap ? "wrapped" : "one line");
    }
}

// The context menu is QLabel's for a selectable text: Copy while something is selected, Select All.
TEST(SelectableLabels, TheContextMenuCopiesAndSelectsAll) {
    const QString text = QString::fromUtf8("收货地址 ") + kFamily + QString::fromUtf8(" 3 号楼");
    auto label = shownLabel(text, false);
    const auto menuAt = [&](QPoint point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, label->mapToGlobal(point));
        QApplication::sendEvent(label.get(), &event);
        QMenu* menu = label->findChild<QMenu*>();
        EXPECT_NE(menu, nullptr);
        return menu;
    };
    QMenu* menu = menuAt(at(label.get(), 1));
    ASSERT_NE(menu, nullptr);
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    QAction* all = menu->findChild<QAction*>(QStringLiteral("select-all"));
    ASSERT_TRUE(copy && all);
    EXPECT_FALSE(copy->isEnabled()) << "nothing is selected yet";
    EXPECT_TRUE(all->isEnabled());
    all->trigger();
    EXPECT_EQ(label->selectedText(), text);
    delete menu;

    drag(label.get(), at(label.get(), 5), at(label.get(), 5 + int(kFamily.size())));
    menu = menuAt(at(label.get(), 6));
    ASSERT_NE(menu, nullptr);
    copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    QApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), kFamily);
    delete menu;
}

// Emoji show in colour as a selectable QLabel of the same text shows them, and stay so selected,
// on the selection's colour. Screenshots selectable_label_{ours,qt,selected}.png.
TEST(SelectableLabels, EmojiShowInColourSelectedOrNot) {
    const QString text = QString::fromUtf8("今天也画画😀🍊🌟 一段很长的说明 with words 🎨👩\u200d🎨 ").repeated(3);
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        auto label = shownLabel(text, wrap, 260);
        // A cool selection, whatever the theme: a warm one would count as emoji.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        label->setPalette(palette);
        QLabel theirs(text);
        theirs.setFont(label->font());
        theirs.setPalette(label->palette());
        theirs.setWordWrap(wrap);
        theirs.setTextInteractionFlags(Qt::TextSelectableByMouse);
        theirs.resize(label->size());
        const QImage ours = label->grab().toImage();
        const QImage qt = theirs.grab().toImage();
        label->selectAllText();
        const QImage selected = label->grab().toImage();
        const QString suffix = wrap ? QStringLiteral("wrapped") : QStringLiteral("line");
        ours.save(kavri::testing::outputPath(QStringLiteral("selectable_label_ours_%1.png").arg(suffix)));
        qt.save(kavri::testing::outputPath(QStringLiteral("selectable_label_qt_%1.png").arg(suffix)));
        selected.save(
            kavri::testing::outputPath(QStringLiteral("selectable_label_selected_%1.png").arg(suffix)));
        EXPECT_GT(warmPixels(ours), 40);
        EXPECT_NEAR(warmPixels(ours), warmPixels(qt), warmPixels(qt) / 4 + 10);
        EXPECT_NEAR(warmPixels(selected), warmPixels(ours), warmPixels(ours) / 4 + 10);
        const QColor highlight = label->palette().color(QPalette::Inactive, QPalette::Highlight);
        EXPECT_GT(pixelsOf(selected, highlight), pixelsOf(ours, highlight) + 200) << "the selection shows";
    }
}

} // namespace selectable_label_tests
