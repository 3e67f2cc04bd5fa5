#include "kavri_app/utils/chat/rich_text_split.h"

#include <QRegularExpression>

namespace kavri {

namespace {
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
        if (link.match(matched).hasMatch())
            parts.append({Kind::Link, spaceWord(matched), {}});
        else if (emoji.match(matched).hasMatch())
            parts.append({Kind::Emoji, matched, customEmoji.value(matched)});
    }
    if (parts.isEmpty() && p == 0)
        return {{Kind::Plain, spaceWord(text), {}}};
    if (p < text.size())
        parts.append({Kind::Plain, spaceWord(text.mid(p)), {}});
    return parts;
}

} // namespace kavri
