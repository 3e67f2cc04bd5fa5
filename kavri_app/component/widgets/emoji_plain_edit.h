#pragma once
// A plain text field whose emoji stand in its document as pictures of their advance
// (emoji_glyphs.h), so that a field given a text of joined emoji no longer has the font engine
// decode every colour emoji at each layout of its paragraph. What the field holds is still the
// text as written: text() gives it, copy and drag carry it, and a paste or a drop of emoji is
// shown the same way. toPlainText() is the document's own and gives an object mark for each
// emoji: read the field through text().
#include <QPlainTextEdit>

namespace kavri {

class EmojiPlainEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EmojiPlainEdit(QWidget* parent = nullptr);
    // A field that starts with `text`, as QPlainTextEdit(text, parent) does.
    explicit EmojiPlainEdit(const QString& text, QWidget* parent = nullptr);

    // The text with its emoji as written.
    QString text() const;
    // Replaces the text, as setPlainText does (caret at the start, a fresh undo history, one
    // textChanged).
    void setText(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace kavri
