#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "support/utf8.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::S;

namespace {
const QHash<QString, QString> kEmoji{{S(":cat:"), S("http://127.0.0.1:1/cat.png")}};

QString shownText(const DisposableRichText& view) {
    return view.shownDocument()->toPlainText().remove(QChar(0x200B));
}

// The centre of the first character of the document whose text starts at `text`.
QPoint pointOf(const DisposableRichText& view, const QString& text) {
    const QTextDocument* doc = view.shownDocument();
    doc->size(); // laid out
    const int at = doc->toPlainText().remove(QChar(0x200B)).indexOf(text);
    // Positions count the zero-width spaces: walk to the at-th visible character.
    int pos = 0;
    for (int seen = 0; pos < doc->characterCount(); ++pos) {
        if (doc->characterAt(pos) == QChar(0x200B))
            continue;
        if (seen++ == at)
            break;
    }
    const QTextBlock block = doc->findBlock(pos);
    const QTextLine line = block.layout()->lineForTextPosition(pos - block.position());
    const qreal x = line.cursorToX(pos - block.position());
    const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
    return (origin + QPointF(x + 2, line.y() + line.height() / 2)).toPoint();
}
} // namespace

TEST(RichTextView, CommentTapsReachTheCallbackButLinksDoNot) {
    QStringList calls;
    DisposableRichText view;
    view.resize(400, 100);
    view.setDocument(CommChatRichTextHelper::getRichTextList(
        S("hey https://a.example.com/p ok"), kEmoji,
        [&](const QString& rid, const QString& mbr, const QString& name) {
            calls << rid + u'/' + mbr + u'/' + name;
        },
        {S("r1"), S("m2"), S("Amy")}));
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, {}, pointOf(view, S("https")));
    EXPECT_TRUE(calls.isEmpty());
    QTest::mouseClick(&view, Qt::LeftButton, {}, pointOf(view, S("hey")));
    EXPECT_EQ(calls, QStringList{S("r1/m2/Amy")});

    // A new document replaces the old one with all of its tap actions.
    const int before = view.document()->tapActionCount();
    EXPECT_EQ(before, 2);
    view.setDocument(CommChatRichTextHelper::getSpanTexts(S("plain"), kEmoji));
    EXPECT_EQ(view.document()->tapActionCount(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, pointOf(view, S("plain")));
    EXPECT_EQ(calls.size(), 1);
}

TEST(RichTextView, LineLimitEndsWithAnEllipsis) {
    const QString longText = S("word ").repeated(200);
    CommChatRichTextHelper::Options options;
    options.isMaxLine = true;
    std::unique_ptr<DisposableRichText> view(CommChatRichTextHelper::getRichText(longText, kEmoji, options));
    view->resize(200, 400);
    EXPECT_TRUE(view->elided());
    int lines = 0;
    for (QTextBlock b = view->shownDocument()->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    EXPECT_EQ(lines, 5);
    EXPECT_TRUE(shownText(*view).endsWith(S("…")));

    // The first span comes before everything, even a leading link.
    options = {};
    options.firstSpan = std::pair{S("回复 Amy："), CommChatRichTextHelper::getDefaultTextStyle()};
    std::unique_ptr<DisposableRichText> first(
        CommChatRichTextHelper::getRichText(S("http://a.example.com x"), kEmoji, options));
    first->resize(300, 100);
    EXPECT_FALSE(first->elided());
    EXPECT_TRUE(shownText(*first).startsWith(S("回复 Amy：http://a.example.com")));
}

// A text cut to its line limit ends where its last line is full, with the ellipsis: the cut is
// found from that line, and the text before it laid out once more (trimmed a character at a time,
// each trial laid out anew, a row's line of joined emoji was laid out once per UTF-16 unit).
TEST(RichTextView, ALineLimitCutsTheLastFullLineAndLaysItOutOnce) {
    const struct {
        const char* name;
        QString text;
        int maxLine;
        int width;
    } cases[] = {
        {"words", S("word ").repeated(200), 5, 200},
        {"ideographs", S("草稿收到了整体很喜欢").repeated(40), 1, 250},
        {"joined emoji", QString::fromUtf8("👩\u200d👩\u200d👧").repeated(50), 1, 250},
        {"emoji pictures", S("好 :cat: ").repeated(60), 2, 180},
    };
    const auto lineCount = [](const QTextDocument& doc) {
        doc.size();
        int lines = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            lines += b.layout()->lineCount();
        return lines;
    };
    for (const auto& c : cases) {
        CommChatRichTextHelper::Options options;
        options.fontSize = 14;
        options.imageSize = 30;
        options.isMaxLine = true;
        options.maxLine = c.maxLine;
        std::unique_ptr<DisposableRichText> view(
            CommChatRichTextHelper::getRichText(c.text, kEmoji, options));
        const qint64 built = view->charactersLaidOut();
        view->resize(c.width, 100);
        ASSERT_TRUE(view->elided()) << c.name;
        const QTextDocument* shown = view->shownDocument();
        EXPECT_EQ(lineCount(*shown), c.maxLine) << c.name;
        EXPECT_TRUE(shownText(*view).endsWith(S("…"))) << c.name;
        // The whole text at its width, and the text before the cut.
        EXPECT_LE(view->charactersLaidOut() - built,
                  view->document()->characterCount() + shown->characterCount())
            << c.name;
        // The cut is where trimming the text a character at a time from the end of that line
        // would have stopped.
        std::unique_ptr<QTextDocument> whole = view->document()->cloneShown();
        whole->setDocumentMargin(0);
        whole->setTextWidth(c.width);
        int end = 0;
        int seen = 0;
        for (QTextBlock b = whole->begin(); b.isValid() && seen < c.maxLine; b = b.next())
            for (int i = 0; i < b.layout()->lineCount() && seen < c.maxLine; ++i, ++seen)
                end = b.position() + b.layout()->lineAt(i).textStart() + b.layout()->lineAt(i).textLength();
        QString trimmed;
        for (int cut = end; cut > 0;) {
            std::unique_ptr<QTextDocument> copy = view->document()->cloneShown();
            copy->setDocumentMargin(0);
            QTextCursor at(copy.get());
            at.setPosition(cut);
            at.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            at.insertText(S("…"));
            copy->setTextWidth(c.width);
            if (lineCount(*copy) <= c.maxLine) {
                trimmed = copy->toPlainText().remove(QChar(0x200B));
                break;
            }
            QTextCursor back(copy.get());
            back.setPosition(cut);
            back.movePosition(QTextCursor::PreviousCharacter);
            cut = back.position();
        }
        EXPECT_EQ(shownText(*view), trimmed) << c.name;
        // Asked again at its width, nothing is laid out again.
        const qint64 handed = view->charactersLaidOut();
        view->heightForWidth(c.width);
        view->repaint();
        EXPECT_EQ(view->charactersLaidOut(), handed) << c.name;
    }
}

// Layouts ask a text's height at several widths before it gets its own; at a width the
// unwrapped text fits in, the height is the one already known. Each answer must be the one a
// full layout at that width gives, whatever width the text was laid out at last.
TEST(RichTextView, HeightsForWidthAreThoseOfAFullLayoutAtThatWidth) {
    CommChatRichTextHelper::Options message;
    message.fontSize = 15;
    CommChatRichTextHelper::Options quoted = message;
    quoted.firstSpan = std::pair{S("[自动回复]"), CommChatRichTextHelper::getDefaultTextStyle({}, 15)};
    const struct {
        QString text;
        CommChatRichTextHelper::Options options;
    } cases[] = {
        {S("好"), message},
        {S("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗"), message},
        {S("看看 https://kavri.example.com/post/1024 很好看 :cat: 还有 :nope:"), message},
        {S("第一行\n第二行稍微长一点\n\n第四行"), message},
        {S("word ").repeated(60), message},
        {S("稍等，我看看排期"), quoted},
    };
    const int widths[] = {1000, 388, 278, 120, 40, 278, 1000, 388};
    for (const auto& c : cases) {
        std::unique_ptr<DisposableRichText> view(
            CommChatRichTextHelper::getRichText(c.text, kEmoji, c.options));
        for (const int w : widths) {
            std::unique_ptr<QTextDocument> full = view->document()->cloneShown();
            full->setDocumentMargin(0);
            full->setTextWidth(w);
            EXPECT_EQ(view->heightForWidth(w), qCeil(full->size().height()))
                << c.text.toStdString() << " at " << w;
        }
        // The view laid out at its own width keeps answering for the others.
        view->resize(150, view->heightForWidth(150));
        for (const int w : widths) {
            std::unique_ptr<QTextDocument> full = view->document()->cloneShown();
            full->setDocumentMargin(0);
            full->setTextWidth(w);
            EXPECT_EQ(view->heightForWidth(w), qCeil(full->size().height()))
                << c.text.toStdString() << " at " << w;
        }
    }
}

// A chat message of emoji alone is as high as its emoji (30 at the chat's 15-pixel text), the
// emoji in the middle; a line of text with an emoji is at least one and a half times the text.
TEST(RichTextView, ALineOfEmojiIsAsHighAsItsEmoji) {
    CommChatRichTextHelper::Options chat;
    chat.fontSize = 15;
    chat.imageSize = 30;
    struct Case {
        QString text;
        int least;
        int most;
    };
    const Case cases[] = {
        {S(":cat:"), 30, 31},
        {S(":cat::cat:"), 30, 31},
        {S("好 :cat:"), 30, 31},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DisposableRichText> view(CommChatRichTextHelper::getRichText(c.text, kEmoji, chat));
        const int h = view->heightForWidth(300);
        EXPECT_GE(h, c.least) << c.text.toStdString();
        EXPECT_LE(h, c.most) << c.text.toStdString() << ": " << h - 30 << " px under the emoji";
    }
    CommChatRichTextHelper::Options comment;
    comment.fontSize = 14;
    comment.imageSize = 16;
    std::unique_ptr<DisposableRichText> small(
        CommChatRichTextHelper::getRichText(S("好 :cat:"), kEmoji, comment));
    EXPECT_GE(small->heightForWidth(300), 21) << "one and a half times the text";
}

// A text that fits its width unwrapped is drawn from the layout it got when it was built, and
// the lines kept their glyphs: it shows exactly what a fresh layout at that width draws. A text
// that does not fit, runs right to left or has a line limit is laid out at its width, as before.
TEST(RichTextView, ATextThatFitsIsDrawnFromItsFirstLayoutAsAFullLayoutDrawsIt) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    const QString catFile = QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/rich_text_kept_cat.png");
    QImage cat(64, 64, QImage::Format_ARGB32_Premultiplied);
    cat.fill(QColor(0x47, 0xB3, 0xFF));
    ASSERT_TRUE(cat.save(catFile));
    const QHash<QString, QString> emoji{{S(":cat:"), QUrl::fromLocalFile(catFile).toString()}};
    CommChatRichTextHelper::Options message;
    message.fontSize = 15;
    message.imageSize = 30;
    CommChatRichTextHelper::Options quoted = message;
    quoted.firstSpan = std::pair{S("[自动回复]"), CommChatRichTextHelper::getDefaultTextStyle(Qt::red, 15)};
    CommChatRichTextHelper::Options limited = message;
    limited.isMaxLine = true;
    limited.maxLine = 2;
    const struct {
        QString text;
        CommChatRichTextHelper::Options options;
        bool keptAt388;
    } cases[] = {
        {S("好"), message, true},
        {S("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 42"), message, true},
        {S("看 https://a.example.com :cat: 好 :nope:"), message, true},
        {S("第一行\n第二行稍长一点 :cat:\n\n第四行"), message, true},
        {S("稍等，我看看排期"), quoted, true},
        {S("tab\tstops and  two spaces "), message, true},
        {S("مرحبا بك في الدردشة"), message, false},
        {S("word ").repeated(60), message, false},
        {S("短的"), limited, false},
    };
    const auto drawn = [](const QTextDocument& doc, QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(), size);
        doc.documentLayout()->draw(&painter, context);
        return image;
    };
    for (const auto& c : cases) {
        for (const int w : {388, 600, 120}) {
            std::unique_ptr<DisposableRichText> view(
                CommChatRichTextHelper::getRichText(c.text, emoji, c.options));
            view->resize(w, view->heightForWidth(w));
            QImage shown(view->size(), QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::transparent);
            view->render(&shown, {}, {}, QWidget::DrawChildren);
            std::unique_ptr<QTextDocument> fresh = view->document()->cloneShown();
            fresh->setDocumentMargin(0);
            fresh->setTextWidth(w);
            EXPECT_EQ(shown, drawn(*fresh, view->size())) << c.text.toStdString() << " at " << w;
            EXPECT_EQ(view->height(), qCeil(fresh->size().height())) << c.text.toStdString() << " at " << w;
            if (w == 388) {
                EXPECT_EQ(view->shownDocument()->textWidth() < 0, c.keptAt388) << c.text.toStdString();
            }
        }
    }
}

// A text given the width it shows at is laid out once, as it is built. It shows what a text
// built unwrapped shows once laid out at its width: the same size and pixels at that width and
// the same heights at others. In a row with room to spare (a chat bubble's) it takes the same
// room, also when the row widens past the width it was built at.
TEST(RichTextView, ATextBuiltAtItsWidthShowsAndGrowsAsOneBuiltUnwrapped) {
    CommChatRichTextHelper::Options message;
    message.fontSize = 15;
    message.imageSize = 30;
    CommChatRichTextHelper::Options quoted = message;
    quoted.firstSpan = std::pair{S("[自动回复]"), CommChatRichTextHelper::getDefaultTextStyle(Qt::red, 15)};
    const struct {
        QString text;
        CommChatRichTextHelper::Options options;
    } cases[] = {
        {S("好"), message},
        {S("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 42"), message},
        {S("看 https://kavri.example.com/post/1024?from=chat :cat: 好 :nope:"), message},
        {S("第一行\n第二行稍微长一点，长到在窄一些的气泡里会折行的程度\n\n第四行"), message},
        {S("稍等，我看看排期，晚些时候回复你，今天之内一定给你答复"), quoted},
        {S("word ").repeated(30), message},
        {S("averyveryveryverylongwordthatmustwrapsomewhereinthebubble"), message},
        {S("مرحبا بك في الدردشة"), message},
    };
    const auto rendered = [](QWidget& w) {
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        w.render(&image);
        return image;
    };
    for (const auto& c : cases) {
        for (const int built : {263, 188, 120}) {
            const std::string name = c.text.toStdString() + " built at " + std::to_string(built);
            CommChatRichTextHelper::Options atWidth = c.options;
            atWidth.width = built;
            std::unique_ptr<DisposableRichText> once(
                CommChatRichTextHelper::getRichText(c.text, kEmoji, atWidth));
            std::unique_ptr<DisposableRichText> later(
                CommChatRichTextHelper::getRichText(c.text, kEmoji, c.options));
            for (const int w : {built, 1000, 60, built})
                EXPECT_EQ(once->heightForWidth(w), later->heightForWidth(w)) << name << " at " << w;
            // In a row that leaves it at most `room`: the one width it was built for, then wider.
            for (const int room : {built, built + 150}) {
                QWidget rowOnce, rowLater;
                for (auto [row, view] :
                     {std::pair{&rowOnce, once.get()}, std::pair{&rowLater, later.get()}}) {
                    auto* l = new QHBoxLayout(row);
                    l->setContentsMargins(0, 0, 0, 0);
                    l->setSpacing(0);
                    view->setParent(nullptr);
                    l->addWidget(view, 0, Qt::AlignTop);
                    l->addStretch(1);
                    row->resize(room, 10);
                    row->resize(room, row->heightForWidth(room));
                    l->activate();
                }
                EXPECT_EQ(once->geometry(), later->geometry()) << name << " in " << room;
                EXPECT_EQ(rendered(*once), rendered(*later)) << name << " in " << room;
                once->setParent(nullptr);
                later->setParent(nullptr);
            }
        }
    }
}

// A long text is laid out a screen at a time in slices, each from the start of a line: until it
// is all laid out only what is in view is; then it shows the lines, pixels and height a whole
// layout at its width gives, links under their own text.
TEST(RichTextView, ALongTextLaidOutInSlicesShowsWhatAWholeLayoutShows) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    const QString catFile = QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/rich_text_sliced_cat.png");
    QImage cat(64, 64, QImage::Format_ARGB32_Premultiplied);
    cat.fill(QColor(0x47, 0xB3, 0xFF));
    ASSERT_TRUE(cat.save(catFile));
    const QHash<QString, QString> emoji{{S(":cat:"), QUrl::fromLocalFile(catFile).toString()}};
    CommChatRichTextHelper::Options review;
    review.fontSize = 13;
    review.imageSize = 30;
    CommChatRichTextHelper::Options message;
    message.fontSize = 15;
    message.firstSpan = std::pair{S("[自动回复]"), CommChatRichTextHelper::getDefaultTextStyle(Qt::red, 15)};
    // A whole layout of thousands of joined emoji breaks one of them apart where the shaper cuts
    // the run (and its lines with it); the slices, shaped a bounded run at a time, do not.
    const struct {
        QString text;
        CommChatRichTextHelper::Options options;
        bool samePixels;
    } cases[] = {
        {QString(10'000, QChar(u'长')), review, true},
        {S("一段很长的评论 :cat: 看 https://a.example.com/p 好的 word ").repeated(120), review, true},
        {(S("第一段稍长一点的话，").repeated(200) + S("\n\n") + S("第二段 :cat:").repeated(300)), message,
         true},
        {S("👩\u200d👩\u200d👧").repeated(4000), review, false},
    };
    const auto drawn = [](const QTextDocument& doc, QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(), size);
        doc.documentLayout()->draw(&painter, context);
        return image;
    };
    for (const auto& c : cases) {
        const std::string name = c.text.left(12).toStdString();
        for (const int w : {388, 203}) {
            QWidget window;
            window.resize(w, 600);
            auto* view = CommChatRichTextHelper::getRichText(c.text, emoji, c.options, &window);
            ASSERT_TRUE(view->isSliced()) << name;
            const qint64 length = view->document()->characterCount();
            view->resize(w, view->heightForWidth(w));
            QImage first(QSize(w, 600), QImage::Format_ARGB32_Premultiplied);
            first.fill(Qt::transparent);
            view->render(&first, {}, QRegion(0, 0, w, 600), QWidget::DrawChildren);
            // Built, asked its height and painted in view: what a screen holds was laid out.
            EXPECT_LT(view->charactersLaidOut(), length / 2) << name << " at " << w;
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->isLaidOut(); })) << name;
            EXPECT_LE(view->charactersLaidOut(), 2 * length) << name << " at " << w;
            std::unique_ptr<QTextDocument> whole = view->document()->cloneShown();
            whole->setDocumentMargin(0);
            whole->setTextWidth(w);
            if (c.samePixels) {
                EXPECT_EQ(view->heightForWidth(w), qCeil(whole->size().height())) << name << " at " << w;
            }
            view->resize(w, view->heightForWidth(w));
            QImage shown(view->size(), QImage::Format_ARGB32_Premultiplied);
            shown.fill(Qt::transparent);
            view->render(&shown, {}, {}, QWidget::DrawChildren);
            const QImage expected = drawn(*whole, view->size());
            if (c.samePixels) {
                EXPECT_TRUE(shown == expected) << name << " at " << w;
                EXPECT_TRUE(first == expected.copy(0, 0, w, 600)) << name << " at " << w;
            }
            // A link is found under its text however far down it stands.
            const int link = whole->toPlainText().lastIndexOf(S("https"));
            if (link >= 0) {
                const QTextBlock block = whole->findBlock(link);
                const QTextLine line = block.layout()->lineForTextPosition(link - block.position());
                const QPointF at =
                    whole->documentLayout()->blockBoundingRect(block).topLeft() +
                    QPointF(line.cursorToX(link - block.position()) + 3, line.y() + line.height() / 2);
                EXPECT_EQ(view->anchorAt(at.toPoint()), whole->documentLayout()->anchorAt(at)) << name;
                EXPECT_FALSE(view->anchorAt(at.toPoint()).isEmpty()) << name;
            }
        }
    }
}

// A sticker after a character starts past the character's ink, in a chat bubble's text and in a
// conversation's one-line preview: also past an "f", whose hook reaches beyond its advance.
// Screenshots rich_text_after_*_zoom.png, eight times the size.
TEST(RichTextView, AStickerStartsPastTheCharacterBeforeIt) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    const QString catFile = QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/rich_text_after_cat.png");
    QImage cat(64, 64, QImage::Format_ARGB32_Premultiplied);
    cat.fill(QColor(0x00, 0x40, 0xFF));
    ASSERT_TRUE(cat.save(catFile));
    const QHash<QString, QString> emoji{{S(":cat:"), QUrl::fromLocalFile(catFile).toString()}};
    CommChatRichTextHelper::Options bubble;
    bubble.fontSize = 15;
    bubble.imageSize = 30;
    bubble.color = Qt::black;
    CommChatRichTextHelper::Options preview = bubble;
    preview.fontSize = 14;
    preview.isMaxLine = true;
    preview.maxLine = 1;
    for (const auto& [options, name] : {std::pair{bubble, "bubble"}, std::pair{preview, "preview"}}) {
        for (const QString& before : {S("好"), S("W"), S("d"), S("。"), S("哈哈f")}) {
            std::unique_ptr<DisposableRichText> view(
                CommChatRichTextHelper::getRichText(before + S(":cat:"), emoji, options));
            view->resize(300, view->heightForWidth(300));
            view->show();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                QImage probe(view->size(), QImage::Format_ARGB32_Premultiplied);
                probe.fill(Qt::white);
                view->render(&probe);
                for (int y = 0; y < probe.height(); ++y)
                    for (int x = 0; x < probe.width(); ++x)
                        if (QColor(probe.pixel(x, y)).blue() > 200 && QColor(probe.pixel(x, y)).red() < 60)
                            return true;
                return false;
            })) << "the picture loads";
            QImage shot(view->size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::white);
            view->render(&shot);
            // The picture's first column, and the last column of the character's ink drawn alone.
            int pictureLeft = shot.width();
            for (int x = 0; x < shot.width() && pictureLeft == shot.width(); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (const QColor c(shot.pixel(x, y)); c.blue() - c.red() > 60)
                        pictureLeft = x;
            std::unique_ptr<DisposableRichText> alone(
                CommChatRichTextHelper::getRichText(before, emoji, options));
            alone->resize(view->size());
            QImage text(view->size(), QImage::Format_ARGB32_Premultiplied);
            text.fill(Qt::white);
            alone->render(&text);
            const QColor paper(text.pixel(text.width() - 1, 0));
            int inkRight = -1;
            for (int x = 0; x < text.width(); ++x)
                for (int y = 0; y < text.height(); ++y)
                    if (QColor(text.pixel(x, y)).red() < paper.red() - 24)
                        inkRight = x;
            shot.copy(0, 0, 60, shot.height())
                .scaled(480, shot.height() * 8)
                .save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/rich_text_after_%1_%2_zoom.png")
                          .arg(QString::fromLatin1(name))
                          .arg(int(before.at(0).unicode())));
            EXPECT_GT(pictureLeft, inkRight) << name << " after " << before.toStdString();
        }
    }
}
