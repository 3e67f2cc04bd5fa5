#pragma once
// Message, comment and post texts carry links and custom emoji names (":name:") inline; the
// splitter turns them into parts a view styles: plain text, links and emoji.
#include <QHash>
#include <QString>
#include <QVector>

namespace kavri {

struct RichTextPart {
    enum class Kind { Plain, Link, Emoji };
    Kind kind = Kind::Plain;
    QString text;     // plain and link texts are already broken up with spaceWord; emoji as written
    QString imageUrl; // emoji only: the map's address for the name, empty when it is no known name
    bool operator==(const RichTextPart&) const = default;
};

// A zero-width space after every code point, so long words and links can wrap anywhere.
QString spaceWord(const QString& text);

QVector<RichTextPart> splitRichText(const QString& text, const QHash<QString, QString>& customEmoji);

// A custom emoji code the map knows, found in a text: where it stands and its picture.
struct EmojiCode {
    qsizetype start = 0;
    qsizetype length = 0;
    QString imageUrl;
    bool operator==(const EmojiCode&) const = default;
};
// The known codes of `text` in order. A colon that opens no known code may close one (the time
// "12:30" before ":name:" leaves the code whole); unknown codes stay text.
QVector<EmojiCode> findEmojiCodes(const QString& text, const QHash<QString, QString>& customEmoji);

} // namespace kavri
