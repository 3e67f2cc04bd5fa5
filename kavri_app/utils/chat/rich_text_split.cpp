/*
 * Cuts a text at links and colon codes for display, and separately finds the known emoji codes
 * with their positions. splitRichText goes by one regular expression and reports unknown codes as
 * emoji parts without a picture, while findEmojiCodes walks from colon to colon and reports known
 * codes alone.
 */
#include "kavri_app/utils/chat/rich_text_split.h"

#include <QRegularExpression>

namespace kavri {

namespace {
// The host needs a dot, and a match cannot end in a full stop, comma or colon, so the stop that
// closes a sentence stays outside the link.
const QString& linkPattern() {
    static const QString p = QStringLiteral(
        R"((http|ftp|https)://([\w_-]+(?:(?:\.[\w_-]+)+))([\w.,@?^=%&:/~+#-]*[\w@?^=%&/~+#-])?)");
    return p;
}
const QString& emojiPattern() {
    static const QString p = QStringLiteral(R"(\:.{1,20}?\:)");
    return p;
}
} // namespace

QString spaceWord(const QString& text) {
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        // A surrogate pair is one code point; a space between its halves would break the
        // character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            out.append(text.at(++i));
        out.append(QChar(0x200B));
    }
    return out;
}

QVector<RichTextPart> splitRichText(const QString& text, const QHash<QString, QString>& customEmoji) {
    static const QRegularExpression splitter(linkPattern() + u'|' + emojiPattern());
    static const QRegularExpression link(linkPattern());
    static const QRegularExpression emoji(emojiPattern());
    using Kind = RichTextPart::Kind;
    QVector<RichTextPart> parts;
    qsizetype p = 0;
    for (auto it = splitter.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() > p)
            parts.append({Kind::Plain, spaceWord(text.mid(p, m.capturedStart() - p)), {}});
        p = m.capturedEnd();
        const QString matched = m.captured();
        // The link test comes first because a link whose path holds ":x:" matches both patterns.
        if (link.match(matched).hasMatch())
            parts.append({Kind::Link, spaceWord(matched), {}});
        else if (emoji.match(matched).hasMatch())
            parts.append({Kind::Emoji, matched, customEmoji.value(matched)});
    }
    // No match at all, which includes an empty text, gives one plain part.
    if (parts.isEmpty() && p == 0)
        return {{Kind::Plain, spaceWord(text), {}}};
    if (p < text.size())
        parts.append({Kind::Plain, spaceWord(text.mid(p)), {}});
    return parts;
}

QVector<EmojiCode> findEmojiCodes(const QString& text, const QHash<QString, QString>& customEmoji) {
    // As long as the codes the splitter above takes: a name of 1 to 20 characters.
    constexpr qsizetype kLongestName = 20;
    QVector<EmojiCode> codes;
    if (customEmoji.isEmpty())
        return codes;
    // In "12:30 :name:" the colons stand at 2, 6 and 11; ":30 :" is unknown, so 6 opens the next
    // try and the code is found at 6 with length 6.
    qsizetype open = text.indexOf(u':');
    while (open >= 0) {
        const qsizetype close = text.indexOf(u':', open + 1);
        if (close < 0)
            break;
        if (close - open - 1 >= 1 && close - open - 1 <= kLongestName) {
            const auto it = customEmoji.constFind(text.mid(open, close - open + 1));
            if (it != customEmoji.cend() && !it->isEmpty()) {
                codes.append({open, close - open + 1, *it});
                // Both colons are used up: in ":a:b:" with both names known, only ":a:" is found.
                open = text.indexOf(u':', close + 1);
                continue;
            }
        }
        open = close;
    }
    return codes;
}

} // namespace kavri
