/*
 * Keeps emoji in a plain text field as inline pictures, swapping them in whenever text is set or
 * pasted and turning them back into characters whenever text is read or copied.
 */
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kavri {

EmojiPlainEdit::EmojiPlainEdit(QWidget* parent) : QPlainTextEdit(parent) {
    emoji::registerHandler(document());
}

EmojiPlainEdit::EmojiPlainEdit(const QString& text, QWidget* parent) : EmojiPlainEdit(parent) {
    setText(text);
}

QString EmojiPlainEdit::text() const {
    return emoji::plainText(*document());
}

void EmojiPlainEdit::setText(const QString& text) {
    if (!emoji::has(text)) {
        setPlainText(text);
        return;
    }
    {
        // Emptied quietly: the field tells only of the text it ends with.
        const QSignalBlocker quiet(this);
        setPlainText(QString());
    }
    QTextDocument* d = document();
    // Turning undo off drops the recorded steps, so no later undo can bring back the emptied
    // field.
    d->setUndoRedoEnabled(false);
    QTextCursor cursor(d);
    emoji::insertText(cursor, text, QTextCharFormat());
    d->setUndoRedoEnabled(true);
    // The field's own caret stood at 0 and was pushed along by the insertion, so it has to be
    // brought back.
    moveCursor(QTextCursor::Start);
}

QMimeData* EmojiPlainEdit::createMimeDataFromSelection() const {
    const QTextCursor c = textCursor();
    auto* out = new QMimeData;
    out->setText(emoji::plainText(*document(), c.selectionStart(), c.selectionEnd()));
    return out;
}

void EmojiPlainEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || !emoji::has(source->text()))
        return QPlainTextEdit::insertFromMimeData(source);
    QTextCursor c = textCursor();
    // The format of the character before the caret, without its being an emoji's picture.
    QTextCharFormat format = c.charFormat();
    // After an emoji this format still marks a picture, and pasted letters would inherit that
    // mark.
    format.clearProperty(QTextFormat::ObjectType);
    emoji::insertText(c, source->text(), format);
    // textCursor() gave a copy: the caret follows the paste only once the copy is handed back.
    setTextCursor(c);
    ensureCursorVisible();
}

} // namespace kavri

#include "moc_emoji_plain_edit.cpp"
