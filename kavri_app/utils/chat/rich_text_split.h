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

} // namespace kavri
