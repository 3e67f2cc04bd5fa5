/*
 * Edits text in which mentions, custom emoji, pictures and ordinary emoji stand as single inline
 * elements. The text is kept in two forms: the actual text, which callers see, and the document,
 * where each element is one object character carrying its actual text in its format. walk reads
 * the document back into actual text, and rebuild lays actual text out as a document. Every edit
 * passes through onContentsChanged, which walks the document and rebuilds it if its elements
 * changed. Offsets in the public methods count actual text, so they must be mapped before they are
 * used on a cursor.
 */
#include "kavri_app/component/rich_input/rich_input.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// One object type serves all the elements. The formats, the registered handler and the test in
// walk must agree on it.
constexpr int kObjectType = QTextFormat::UserObject + 17;
// An element's whole state travels in its character format under these keys; walk needs
// ActualProp, and the others serve measuring and drawing.
enum Property {
    KindProp = QTextFormat::UserProperty + 170,
    ActualProp,
    ShownProp,
    SourceProp,
    SizeProp,
};

// The kind of an element that is an emoji of the text itself (not a custom one): drawn as every text
// of the program draws an emoji, so that the field never has the font engine measure one.
constexpr int kGlyphKind = 100;

// Measuring and drawing both take the font from here. If they differed, a mention would not fit
// the width reserved for it.
QFont spanFont(const QTextFormat& format, const QFont& base) {
    QFont font = base;
    if (format.intProperty(KindProp) == int(SpecialKind::At))
        font.setPixelSize(int(special_text::atFontSize));
    return font;
}

// Draws the inline elements: mentions and dollar texts as tinted text, emoji and image
// elements as pictures with a small margin.
class SpanObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // The input is the parent as well, so the plain pointer stays valid for the life of this
    // object.
    explicit SpanObject(RichInput* input) : QObject(input), m_input(input) {}

    // The layout asks this for the space to reserve, so each branch must match the one in
    // drawObject that draws the same kind.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        if (format.intProperty(KindProp) == kGlyphKind) {
            const QFont font = m_input->font();
            return {emoji::advance(format.stringProperty(ActualProp), font), QFontMetricsF(font).height()};
        }
        const QSizeF image = format.property(SizeProp).toSizeF();
        // An element with a picture source gets the margin on both sides: a 20 by 20 picture with
        // margin m takes 20 + 2m each way.
        if (!format.stringProperty(SourceProp).isEmpty())
            return image + QSizeF(2 * special_text::emojiMargin, 2 * special_text::emojiMargin);
        const QFontMetricsF metrics(spanFont(format, m_input->font()));
        return {metrics.horizontalAdvance(format.stringProperty(ShownProp)), metrics.height()};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        if (format.intProperty(KindProp) == kGlyphKind) {
            const QFont font = m_input->font();
            painter->save();
            painter->setPen(m_input->palette().color(QPalette::Text));
            // The emoji is placed by its baseline, one ascent below the top of the rectangle,
            // since the reserved height is the full height of the font.
            emoji::draw(*painter, QPointF(rect.left(), rect.top() + QFontMetricsF(font).ascent()),
                        format.stringProperty(ActualProp), font);
            painter->restore();
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QString source = format.stringProperty(SourceProp);
        if (!source.isEmpty()) {
            // Takes off the margin that intrinsicSize added, which leaves the size of the picture
            // itself.
            const QRectF box = rect.adjusted(special_text::emojiMargin, special_text::emojiMargin,
                                             -special_text::emojiMargin, -special_text::emojiMargin);
            const QImage image = m_input->imageFor(source);
            // No picture yet, or none to be had: a rounded patch holds the place, and the size of
            // the element does not change when the picture arrives.
            if (image.isNull()) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(controls::chipFill());
                painter->drawRoundedRect(box, box.height() / 4, box.height() / 4);
            } else {
                // An image fills its box and loses what sticks out, while an emoji is fitted
                // whole. A 200 by 100 picture in a 50 by 50 box is drawn 100 by 50 as an image and
                // 50 by 25 as an emoji.
                const bool cover = format.intProperty(KindProp) == int(SpecialKind::Image);
                const QSizeF fitted =
                    QSizeF(image.size())
                        .scaled(box.size(), cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
                QRectF target(QPointF(), fitted);
                target.moveCenter(box.center());
                // Cuts off the overhang of a filling image; the restore at the end lifts the clip
                // again.
                painter->setClipRect(box);
                painter->drawImage(target, image);
            }
        } else {
            const bool at = format.intProperty(KindProp) == int(SpecialKind::At);
            if (at)
                painter->fillRect(rect, special_text::atBackground);
            painter->setFont(spanFont(format, m_input->font()));
            painter->setPen(at ? special_text::atColor : special_text::dollarColor);
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, format.stringProperty(ShownProp));
        }
        painter->restore();
    }

private:
    RichInput* m_input;
};

QTextCharFormat objectFormat(const SpecialSpan& span) {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    format.setProperty(KindProp, int(span.kind));
    format.setProperty(ActualProp, span.actualText);
    format.setProperty(ShownProp, span.shown);
    format.setProperty(SourceProp, span.imageSource);
    format.setProperty(SizeProp, span.imageSize);
    format.setToolTip(span.actualText);
    return format;
}

// Sets neither a source nor a shown text, because the glyph kind is tested before either is read.
// It sits on the baseline like a letter, unlike the other elements, which are centred on the line.
QTextCharFormat glyphFormat(const QString& emoji) {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    format.setProperty(KindProp, kGlyphKind);
    format.setProperty(ActualProp, emoji);
    return format;
}

} // namespace

// The document read back as actual text: where each document position lands in it and
// which inline elements it holds.
struct RichInput::Walk {
    QString text;
    // Has one entry per document position, the end included. For "a", an element whose actual text
    // is "[x]", and "b", it holds 0, 1, 4, 5.
    QVector<int> toActual; // document position -> actual text offset
    // The actual offset and text of each element in order; rebuild compares this list with the one
    // the text should have.
    QVector<QPair<int, QString>> atoms;
    // Text typed next to an element takes the element's format; it is laid out plain again.
    bool strayFormat = false;

    int toDocument(int actual) const {
        // The first document position at or after the offset: never inside an element.
        const auto it = std::lower_bound(toActual.cbegin(), toActual.cend(), actual);
        // With 0, 1, 4, 5, offset 2 lies inside the element and gives position 2, just after it.
        // An offset beyond the text gives the last position, 3.
        return it == toActual.cend() ? int(toActual.size()) - 1 : int(it - toActual.cbegin());
    }
};

// Visits the document character by character and records the current length of the actual text
// before adding to it, so toActual never decreases and can be searched by halves.
RichInput::Walk RichInput::walk() const {
    Walk w;
    const QTextDocument* doc = document();
    w.toActual.reserve(doc->characterCount() + 1);
    bool firstBlock = true;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (!firstBlock) {
            // The break between two blocks takes up a document position of its own and reads back
            // as a newline.
            w.toActual.append(int(w.text.size()));
            w.text.append(u'\n');
        }
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString chars = fragment.text();
            const QTextCharFormat format = fragment.charFormat();
            const bool object = format.objectType() == kObjectType;
            // Equal neighbouring elements, such as the same emoji twice, can share one fragment,
            // so each object character is counted as an element of its own.
            for (const QChar c : chars) {
                w.toActual.append(int(w.text.size()));
                if (object && c == QChar::ObjectReplacementCharacter) {
                    const QString actual = format.stringProperty(ActualProp);
                    w.atoms.append({int(w.text.size()), actual});
                    w.text.append(actual);
                } else {
                    // An ordinary character with an element's format was typed beside that
                    // element; this flag makes rebuild lay the text out again.
                    w.strayFormat = w.strayFormat || object;
                    w.text.append(c);
                }
            }
        }
    }
    // The entry for the position after the last character, where the caret stands at the end of
    // the text.
    w.toActual.append(int(w.text.size()));
    return w;
}

RichInput::RichInput(QWidget* parent)
    : QTextEdit(parent), m_emoji(ZorvConfig::localEmojiUrls()), m_handler(new SpanObject(this)) {
    // Keeps foreign formatting out, since formats are what marks the elements here.
    setAcceptRichText(false);
    setTabChangesFocus(true);
    // Elements are rebuilt from the actual text on every change, which the undo stack of the
    // document cannot follow.
    document()->setUndoRedoEnabled(false);
    // Must come before any element is laid out, because the layout finds the size and the drawing
    // of an element through this handler.
    document()->documentLayout()->registerHandler(kObjectType, m_handler);
    connect(document(), &QTextDocument::contentsChanged, this, &RichInput::onContentsChanged);
}

RichInput::~RichInput() = default;

QString RichInput::text() const {
    return walk().text;
}

// Leaves the caret at the end. The change signal follows if the text differs from the last one
// announced.
void RichInput::setText(const QString& text) {
    rebuild(text, int(text.size()), int(text.size()), true);
}

void RichInput::insertText(const QString& text) {
    // Goes through the cursor, so it replaces a selection, and the resulting change signal turns
    // new mentions or emoji into elements.
    textCursor().insertText(text);
}

int RichInput::caretPosition() const {
    // Maps the cursor into actual text: just after an "a" and an element "[x]" the cursor stands
    // at 2 and the result is 4.
    return walk().toActual.value(textCursor().position());
}

int RichInput::anchorPosition() const {
    return walk().toActual.value(textCursor().anchor());
}

void RichInput::setTextAndSelection(const QString& text, int anchor, int position) {
    const int size = int(text.size());
    // Both ends are held within the text, so for five characters a position of 9 becomes 5. The
    // anchor may lie after the position, which keeps a backward selection.
    rebuild(text, std::clamp(anchor, 0, size), std::clamp(position, 0, size), true);
}

QString RichInput::selectedActualText() const {
    const Walk w = walk();
    const QTextCursor c = textCursor();
    // An element is one document character, so it is selected whole or not at all, and its full
    // actual text is returned.
    const int from = w.toActual.value(c.selectionStart());
    const int to = w.toActual.value(c.selectionEnd());
    return w.text.mid(from, to - from);
}

void RichInput::setCustomEmoji(QHash<QString, QString> emoji) {
    m_emoji = std::move(emoji);
    const Walk w = walk();
    const QTextCursor c = textCursor();
    // The same text can split into different elements under the new table, so the layout is
    // forced. The selection is carried over as actual offsets.
    rebuild(w.text, w.toActual.value(c.anchor()), w.toActual.value(c.position()), true);
}

void RichInput::setImageProvider(ImageProvider provider) {
    m_images = std::move(provider);
    viewport()->update();
}

// Called while painting, so it does not wait: it returns what is at hand and otherwise an empty
// picture. The provider is asked first, then the built-in assets, then the pictures already
// fetched.
QImage RichInput::imageFor(const QString& source) const {
    QImage image = m_images ? m_images(source) : QImage();
    if (!image.isNull())
        return image;
    if (source.startsWith(QLatin1String("assets/")))
        return builtInEmojiImage(source);
    // The entry found may be an empty picture from a failed load, and it is returned like any
    // other.
    if (const auto it = m_loaded.constFind(source); it != m_loaded.cend())
        return *it;
    // A custom emoji or sticker names its picture by its stored path ("design/6001/1.png"): it is
    // fetched from the image host once and the field repaints when it is there.
    if (!m_pending.contains(source)) {
        // Recorded before the fetch starts, so repaints during the load do not start another. The
        // entry is not removed afterwards.
        m_pending.insert(source);
        // The fetch writes to the field later, hence the cast from this const method; the guarded
        // pointer covers a field that is destroyed meanwhile.
        spawn(fetch(QPointer<RichInput>(const_cast<RichInput*>(this)), source));
    }
    return {};
}

// The arguments are taken by value, because the caller's own may be gone by the time the coroutine
// resumes.
QCoro::Task<void> RichInput::fetch(QPointer<RichInput> self, QString url) {
    constexpr int kInputEmojiDecode = 96;
    std::optional<DecodedImage> image;
    try {
        image =
            co_await ImageLoader::load(ImageSource(imageUrl(url), 1, kInputEmojiDecode, kInputEmojiDecode));
    } catch (const std::exception& e) {
        qDebug().noquote() << e.what();
    }
    // The field may have been destroyed during the wait, so nothing of it is touched before this
    // test.
    if (!self)
        co_return;
    // A failed load keeps its placeholder and is not asked for again by every paint.
    self->m_loaded.insert(url, image ? image->image : QImage());
    self->viewport()->update();
}

void RichInput::onContentsChanged() {
    // The edits made by rebuild raise the same signal; without this test they would start another
    // rebuild.
    if (m_rebuilding)
        return;
    const Walk w = walk();
    const QTextCursor c = textCursor();
    // The selection is turned into actual offsets first, as a rebuild replaces the document
    // positions.
    rebuild(w.text, w.toActual.value(c.anchor()), w.toActual.value(c.position()), false);
}

// Takes the actual text and a selection in actual offsets. It works out which elements the text
// should hold, re-lays the document if they differ from those present or if forced, and finally
// announces a changed text.
void RichInput::rebuild(const QString& text, int anchor, int position, bool force) {
    const QVector<SpecialSpan> spans = buildSpecialSpans(text, m_emoji, m_fontSize);
    QVector<QPair<int, QString>> atoms;
    for (const auto& span : spans) {
        if (span.atomic()) {
            atoms.append({span.start, span.actualText});
            continue;
        }
        // Emoji within a plain span are elements as well. Cluster offsets count from the start of
        // the span, so a cluster at 2 in a span starting at 4 is recorded at 6, the same form walk
        // uses.
        for (const emoji::Cluster& c : emoji::clusters(span.actualText))
            atoms.append({span.start + int(c.start), span.actualText.mid(c.start, c.length)});
    }
    // Plain typing leaves the elements as they are; only a change of elements re-lays the text.
    const Walk current = walk();
    if (force || current.strayFormat || atoms != current.atoms) {
        // Stays set until the caret is restored, since clearing and refilling the document both
        // raise the change signal.
        m_rebuilding = true;
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        // Given explicitly with each plain piece; otherwise text after an element would take over
        // the element's format.
        const QTextCharFormat plainFormat;
        for (const auto& span : spans) {
            if (span.atomic()) {
                cursor.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat(span));
                continue;
            }
            // The text's own emoji stand as elements of their advance, each drawn from a picture.
            qsizetype from = 0;
            for (const emoji::Cluster& c : emoji::clusters(span.actualText)) {
                // Writes the plain text between two emoji. For "ab", an emoji and "c", this gives
                // "ab", then the element, and the rest after the loop.
                if (c.start > from)
                    cursor.insertText(span.actualText.mid(from, c.start - from), plainFormat);
                cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                                  glyphFormat(span.actualText.mid(c.start, c.length)));
                from = c.start + c.length;
            }
            if (from < span.actualText.size())
                cursor.insertText(span.actualText.mid(from), plainFormat);
        }
        cursor.endEditBlock();
        // The document was laid out anew, so the offsets need a fresh map before they can place
        // the caret.
        const Walk w = walk();
        QTextCursor caret(document());
        // The anchor is set first and the position then moves with KeepAnchor, which restores the
        // selection in its original direction.
        caret.setPosition(w.toDocument(anchor));
        caret.setPosition(w.toDocument(position), QTextCursor::KeepAnchor);
        setTextCursor(caret);
        m_rebuilding = false;
    }
    // Comes last, with the document complete and the guard cleared, so a listener may set the text
    // again. Re-laying the same text announces nothing.
    if (text != m_lastText) {
        m_lastText = text;
        Q_EMIT actualTextChanged(text);
    }
}

// Without this override a copied or dragged selection would not carry the actual text behind its
// elements.
QMimeData* RichInput::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(filterEmojiPlaceholders(selectedActualText(), m_emoji));
    return data;
}

bool RichInput::canInsertFromMimeData(const QMimeData* source) const {
    // Content without text, such as a bare picture, is refused; insertFromMimeData takes the plain
    // text and lets the change signal find the elements in it.
    return source->hasText();
}

void RichInput::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        textCursor().insertText(source->text());
}

void RichInput::copyFiltered() {
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    QApplication::clipboard()->setText(filterEmojiPlaceholders(selectedActualText(), m_emoji));
    // Drops the selection and leaves the caret at its end. Without a selection the clipboard keeps
    // what it had.
    c.setPosition(c.selectionEnd());
    setTextCursor(c);
}

void RichInput::cutFiltered() {
    QTextCursor c = textCursor();
    if (!c.hasSelection() || isReadOnly())
        return;
    QApplication::clipboard()->setText(filterEmojiPlaceholders(selectedActualText(), m_emoji));
    // The text goes to the clipboard before this, because the selection can no longer be read once
    // it is removed.
    c.removeSelectedText();
    setTextCursor(c);
}

void RichInput::keyPressEvent(QKeyEvent* event) {
    // Taken before the base class sees the keys, so that the shortcuts and the menu entries run
    // the same functions.
    if (event == QKeySequence::Copy) {
        copyFiltered();
        return;
    }
    if (event == QKeySequence::Cut) {
        cutFiltered();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Replaces the standard menu and offers just the actions that would have an effect now: a
// read-only field has no cut or paste, and copying needs a selection.
void RichInput::contextMenuEvent(QContextMenuEvent* event) {
    const QTextCursor c = textCursor();
    const bool editable = !isReadOnly();
    QMenu menu(this);
    if (editable && c.hasSelection())
        menu.addAction(QStringLiteral("剪切"), this, &RichInput::cutFiltered);
    if (c.hasSelection())
        menu.addAction(QStringLiteral("复制"), this, &RichInput::copyFiltered);
    if (editable && !QApplication::clipboard()->text().isEmpty())
        menu.addAction(QStringLiteral("粘贴"), this, &RichInput::paste);
    // characterCount includes the closing block separator, so "abc" counts 4 and a full selection
    // ends at 3.
    const bool allSelected = c.selectionStart() == 0 && c.selectionEnd() == document()->characterCount() - 1;
    if (!document()->isEmpty() && !allSelected)
        menu.addAction(QStringLiteral("全选"), this, &RichInput::selectAll);
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

} // namespace kavri

#include "rich_input.moc"

namespace kavri {

// Reads a built-in picture from the program's resources once per path and keeps it for all fields.
// A path that cannot be read is remembered as an empty picture and is not tried again.
QImage builtInEmojiImage(const QString& assetPath) {
    static QHash<QString, QImage> loaded;
    auto it = loaded.find(assetPath);
    if (it == loaded.end())
        it = loaded.insert(assetPath, QImage(QStringLiteral(":/") + assetPath));
    return *it;
}

} // namespace kavri

#include "moc_rich_input.cpp"
