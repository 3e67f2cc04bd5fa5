#pragma once
// A text input that keeps plain text and shows its special texts (mentions, dollar-tagged
// texts, emoji codes, custom emoji, image elements) as inline elements. Each element is one
// object character in the document, so the caret steps over it, a selection takes it whole and
// one backspace removes it. Shared by the chat input, the comment sheet and the post composer.
#include "kavri_app/utils/chat/im/special_text/special_text.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTextEdit>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace kavri {

// The packaged picture of a built-in emoji code's asset path ("assets/7.png"); null when unknown.
QImage builtInEmojiImage(const QString& assetPath);

class RichInput : public QTextEdit {
    Q_OBJECT
public:
    // Gives the picture for an emoji asset path or an image address; a null image draws a
    // neutral placeholder of the element's size.
    using ImageProvider = std::function<QImage(const QString& source)>;

    explicit RichInput(QWidget* parent = nullptr);
    ~RichInput() override;

    // The actual text: special texts written out in full.
    QString text() const;
    void setText(const QString& text);
    // Inserts at the caret (replacing a selection), as the emoji panel and the mention picker do.
    void insertText(const QString& text);
    // The caret and selection, counted in the actual text; the anchor is where the selection
    // began (the caret itself without one).
    int caretPosition() const;
    int anchorPosition() const;
    // Replaces the text and places the selection (offsets in the actual text, clamped).
    void setTextAndSelection(const QString& text, int anchor, int position);
    QString selectedActualText() const;

    void setCustomEmoji(QHash<QString, QString> emoji);
    void setImageProvider(ImageProvider provider);
    QImage imageFor(const QString& source) const;

    // Copy and cut put the selection on the clipboard without emoji codes; the field keeps
    // (copy) or loses (cut) the whole selection, codes included.
    void copyFiltered();
    void cutFiltered();

Q_SIGNALS:
    void actualTextChanged(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Walk;
    Walk walk() const;
    void onContentsChanged();
    void rebuild(const QString& text, int anchor, int position, bool force);

    static QCoro::Task<void> fetch(QPointer<RichInput> self, QString url);

    QHash<QString, QString> m_emoji;
    mutable QHash<QString, QImage> m_loaded;
    mutable QSet<QString> m_pending;
    ImageProvider m_images;
    std::optional<qreal> m_fontSize = 14;
    QObject* m_handler = nullptr;
    bool m_rebuilding = false;
    QString m_lastText;
};

} // namespace kavri
