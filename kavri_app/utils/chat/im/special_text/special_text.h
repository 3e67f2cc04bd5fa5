#pragma once
// Special texts of input fields: the plain text a field keeps, read as runs of plain text and
// inline elements (mentions, dollar-tagged texts, emoji codes, custom emoji names, image
// elements). The field keeps the plain text; these runs only decide what is shown and which
// characters move, select and delete as one unit.
#include <QColor>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <optional>

namespace kavri {

enum class SpecialKind { Plain, At, Dollar, Emoji, KavriEmoji, Image };

struct SpecialSpan {
    SpecialKind kind = SpecialKind::Plain;
    int start = 0;       // index of the span's first character in the whole text
    QString actualText;  // the characters of the plain text this span stands for
    QString shown;       // what a text span shows (empty for images)
    QString imageSource; // asset path (emoji codes) or address (custom emoji, image elements)
    QSizeF imageSize;

    // Everything but plain text is one unit for the caret, selection and deletion.
    bool atomic() const { return kind != SpecialKind::Plain; }
    bool isImage() const { return !imageSource.isEmpty(); }
    bool operator==(const SpecialSpan&) const = default;
};

// The built-in emoji codes "[1]" … "[48]" and their packaged images, built at first use.
class EmojiUtil {
public:
    static const EmojiUtil& instance();
    const QString& imageFolder() const { return m_folder; }
    const QHash<QString, QString>& emojiMap() const { return m_map; }

private:
    EmojiUtil();
    QString m_folder;
    QHash<QString, QString> m_map;
};

namespace special_text {
inline const QColor atColor{QRgb(0xFF2196F3)};
inline const QColor atBackground{QColor::fromRgba(0x262196F3)};
inline const QColor dollarColor{QRgb(0xFFFF9800)};
inline constexpr qreal atFontSize = 16;
inline constexpr qreal emojiMargin = 2;
inline constexpr qreal customEmojiSize = 50;
} // namespace special_text

// The runs of `text` in order; together their actual texts are `text` again. An empty text
// gives one empty plain run. `fontSize` is the field's, absent when the field sets none.
QVector<SpecialSpan> buildSpecialSpans(const QString& text, const QHash<QString, QString>& customEmoji,
                                       std::optional<qreal> fontSize);

// The box of an inline image element from its height and width: portrait, square-ish or
// landscape, the longer side 80.
QSizeF imageElementSize(qreal width, qreal height);

// What copy and cut put on the clipboard: known custom emoji names and anything written like
// one (":word:") left out, so a pasted text carries no emoji codes.
QString filterEmojiPlaceholders(QString text, const QHash<QString, QString>& customEmoji);
// The gentler filter of the composer's fields: only known custom emoji names are left out.
QString filterEmojiKeys(QString text, const QHash<QString, QString>& customEmoji);

} // namespace kavri
