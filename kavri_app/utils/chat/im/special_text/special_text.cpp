/*
 * Reads a text once from left to right and cuts it into runs, with at most one element open at a
 * time. openFor looks for a start flag at the end of the characters gathered so far,
 * buildSpecialSpans then feeds the open element until its end flag arrives, and finish turns it
 * into a span. What proves to be no known element becomes a plain run with the same characters and
 * start, so the runs still add up to the text.
 */
#include "kavri_app/utils/chat/im/special_text/special_text.h"

#include <QRegularExpression>

#include <memory>

namespace kavri {

EmojiUtil::EmojiUtil() : m_folder(QStringLiteral("assets")) {
    m_map.reserve(48);
    for (int n = 1; n <= 48; ++n)
        m_map.insert(QStringLiteral("[%1]").arg(n), QStringLiteral("%1/%2.png").arg(m_folder).arg(n));
}

const EmojiUtil& EmojiUtil::instance() {
    static const EmojiUtil table;
    return table;
}

// Both sizes must be above zero, which imageElement checks before it calls. Extreme shapes get a
// fixed box instead of a thin strip; 90 by 100 lies between the limits and is scaled to 72 by 80.
QSizeF imageElementSize(qreal width, qreal height) {
    const qreal r = height / width;
    if (r >= 4.0 / 3.0)
        return {60, 80};
    if (r > 3.0 / 4.0) {
        const qreal larger = std::max(width, height);
        return {width * 80 / larger, height * 80 / larger};
    }
    return {80, 60};
}

namespace {

struct OpenText {
    SpecialKind kind;
    QString startFlag;
    QString endFlag;
    int start;
    QString buffer;
};

// `flag` is all the text gathered since the last run, so only its ending is tested; `index` is the
// position of its last character.
std::unique_ptr<OpenText> openFor(const QString& flag, int index) {
    auto make = [&](SpecialKind kind, QString start, QString end, int offset) {
        return std::make_unique<OpenText>(OpenText{kind, std::move(start), std::move(end), offset, {}});
    };
    if (flag.isEmpty())
        return nullptr;
    if (flag.endsWith(u'['))
        return make(SpecialKind::Emoji, QStringLiteral("["), QStringLiteral("]"), index);
    // The flag is seen at its fourth character, so the element began three earlier: in "a<img" the
    // g is at 4 and the start is 1.
    if (flag.endsWith(QLatin1String("<img")))
        return make(SpecialKind::Image, QStringLiteral("<img"), QStringLiteral("/>"), index - 3);
    // A mention lasts to the next space and includes it; one that reaches the end of the text
    // without a space stays plain.
    if (flag.endsWith(u'@'))
        return make(SpecialKind::At, QStringLiteral("@"), QStringLiteral(" "), index);
    if (flag.endsWith(u'$'))
        return make(SpecialKind::Dollar, QStringLiteral("$"), QStringLiteral("$"), index);
    if (flag.endsWith(u':'))
        return make(SpecialKind::KavriEmoji, QStringLiteral(":"), QStringLiteral(":"), index);
    return nullptr;
}

SpecialSpan plain(QString text, int start) {
    SpecialSpan span;
    span.start = start;
    span.shown = text;
    span.actualText = std::move(text);
    return span;
}

// An image element needs its address and both sizes; without them it stays ordinary text.
std::optional<SpecialSpan> imageElement(const QString& full, int start) {
    static const QRegularExpression attribute(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'/>]+)))re"));
    QHash<QString, QString> attributes;
    for (auto it = attribute.globalMatch(full.mid(4)); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1).toLower();
        // The first of repeated attributes counts. Only one of the three value groups can have
        // matched, so joining them gives the value.
        if (!attributes.contains(name))
            attributes.insert(name, m.captured(2) + m.captured(3) + m.captured(4));
    }
    bool okWidth = false;
    bool okHeight = false;
    // A missing attribute yields an empty string, which fails to convert, as does "100px".
    const double width = attributes.value(QStringLiteral("width")).toDouble(&okWidth);
    const double height = attributes.value(QStringLiteral("height")).toDouble(&okHeight);
    const QString src = attributes.value(QStringLiteral("src"));
    if (src.isEmpty() || !okWidth || !okHeight || width <= 0 || height <= 0)
        return std::nullopt;
    SpecialSpan span;
    span.kind = SpecialKind::Image;
    span.start = start;
    span.actualText = full;
    span.imageSource = src;
    span.imageSize = imageElementSize(width, height);
    return span;
}

SpecialSpan finish(const OpenText& open, const QHash<QString, QString>& customEmoji,
                   std::optional<qreal> fontSize) {
    const QString full = open.startFlag + open.buffer;
    // Only the dollar text is shown without its flags: "$abc$" leaves "abc$" in the buffer and
    // "abc" here.
    const QString content = open.buffer.left(open.buffer.size() - open.endFlag.size());
    SpecialSpan span;
    span.kind = open.kind;
    span.start = open.start;
    span.actualText = full;
    switch (open.kind) {
    case SpecialKind::At:
        span.shown = full;
        return span;
    case SpecialKind::Dollar:
        span.shown = content;
        return span;
    case SpecialKind::Emoji: {
        const auto& table = EmojiUtil::instance().emojiMap();
        const auto it = table.constFind(full);
        if (it == table.cend())
            return plain(full, open.start);
        const qreal size = fontSize ? *fontSize * 1.15 : 18;
        span.imageSource = *it;
        span.imageSize = {size, size};
        return span;
    }
    case SpecialKind::KavriEmoji: {
        // The map's keys carry their colons, since the looked-up text includes both flags.
        const auto it = customEmoji.constFind(full);
        if (it == customEmoji.cend())
            return plain(full, open.start);
        span.imageSource = *it;
        span.imageSize = {special_text::customEmojiSize, special_text::customEmojiSize};
        return span;
    }
    case SpecialKind::Image:
        return imageElement(full, open.start).value_or(plain(full, open.start));
    case SpecialKind::Plain:
        break;
    }
    return plain(full, open.start);
}

} // namespace

QVector<SpecialSpan> buildSpecialSpans(const QString& text, const QHash<QString, QString>& customEmoji,
                                       std::optional<qreal> fontSize) {
    QVector<SpecialSpan> spans;
    QString accumulated;
    int accumulatedStart = 0;
    std::unique_ptr<OpenText> open;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        accumulated.append(c);
        // While an element is open no other start flag is looked for, so "[@Bob " without a
        // closing bracket ends as one plain run.
        if (open) {
            open->buffer.append(c);
            if (accumulated.endsWith(open->endFlag)) {
                spans.append(finish(*open, customEmoji, fontSize));
                open.reset();
                accumulated.clear();
                // In "hi @Bob ok" the mention covers 3 to 7 and the next run starts at 8.
                accumulatedStart = i + 1;
            }
            continue;
        }
        if (auto started = openFor(accumulated, i)) {
            const QString before = accumulated.left(accumulated.size() - started->startFlag.size());
            if (!before.isEmpty())
                spans.append(plain(before, accumulatedStart));
            open = std::move(started);
            accumulated.clear();
            accumulatedStart = i + 1;
        }
    }
    // An element still open at the end becomes plain text. The last test gives an empty text its
    // one run and adds nothing after an element that ended the text.
    if (open)
        spans.append(plain(open->startFlag + open->buffer, open->start));
    else if (!accumulated.isEmpty() || spans.isEmpty())
        spans.append(plain(accumulated, accumulatedStart));
    return spans;
}

QString filterEmojiKeys(QString text, const QHash<QString, QString>& customEmoji) {
    for (auto it = customEmoji.cbegin(); it != customEmoji.cend(); ++it)
        text.remove(it.key());
    return text;
}

QString filterEmojiPlaceholders(QString text, const QHash<QString, QString>& customEmoji) {
    static const QRegularExpression placeholder(QStringLiteral(R"(:([^\s:]+):)"));
    // The known names go first because the pattern takes no spaces, so a known name with a space
    // in it would otherwise stay.
    return filterEmojiKeys(std::move(text), customEmoji).remove(placeholder);
}

} // namespace kavri
