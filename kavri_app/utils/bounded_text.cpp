#include "kavri_app/utils/bounded_text.h"

#include <QByteArrayView>
#include <algorithm>

namespace kavri::bounded {

qsizetype most(Kind kind) {
    switch (kind) {
    case Kind::Name:
    case Kind::Spec:
        return kName;
    case Kind::Title:
        return kTitle;
    case Kind::Line:
        return kLine;
    case Kind::Remark:
        return kRemark;
    case Kind::Body:
        return kBody;
    case Kind::Word:
        return kWord;
    case Kind::Data:
        return kData;
    case Kind::Message:
        return kMessage;
    }
    return kWord;
}

bool isProse(Kind kind) {
    return kind != Kind::Word && kind != Kind::Data && kind != Kind::Message;
}

QString cut(const QString& text, qsizetype most) {
    if (text.size() <= most)
        return text;
    qsizetype n = most;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return QString(text.left(n) + QChar(0x2026));
}

QString cut(const std::optional<QString>& text, qsizetype most) {
    if (!text || *text == QLatin1String("null"))
        return {};
    return cut(*text, most);
}

namespace {

bool isDirectionControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString withoutDirectionControls(QString text) {
    const auto has = [](const QString& t) {
        for (QChar c : t)
            if (isDirectionControl(c.unicode()))
                return true;
        return false;
    };
    if (!has(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isDirectionControl(c.unicode()))
            out.append(c);
    return out;
}

namespace {

// The prose a member wrote, without direction controls, cut at `most` with "…"; `more` says the
// text went on beyond what was handed here. Only what is kept is copied.
QString prose(QStringView text, qsizetype most, bool more) {
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), most + 1));
    for (QChar c : text) {
        if (isDirectionControl(c.unicode()))
            continue;
        if (out.size() == most) {
            more = true;
            break;
        }
        out.append(c);
    }
    if (more) {
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
        out.append(QChar(0x2026));
    }
    return out;
}

} // namespace

std::optional<QString> asRead(QString text, Kind kind) {
    if (!isProse(kind)) {
        if (text.size() > most(kind))
            return std::nullopt;
        return text;
    }
    if (text.size() <= most(kind) && withoutDirectionControls(text).size() == text.size())
        return text;
    return prose(text, most(kind), false);
}

std::optional<QString> asRead(QByteArrayView utf8, Kind kind) {
    const qsizetype keep = most(kind);
    if (!isProse(kind)) {
        // A character is at least one byte and at most two UTF-16 units of four bytes: more bytes
        // than four times the most is too long whatever they hold.
        if (utf8.size() > keep * 4)
            return std::nullopt;
        return asRead(QString::fromUtf8(utf8), kind);
    }
    // Enough bytes for what is kept and for controls dropped among it (three bytes each).
    const qsizetype enough = keep * 8 + 4;
    if (utf8.size() <= enough)
        return asRead(QString::fromUtf8(utf8), kind);
    qsizetype n = enough;
    // Never half of a character: step back over continuation bytes.
    while (n > 0 && (static_cast<unsigned char>(utf8.at(n)) & 0xC0) == 0x80)
        --n;
    return prose(QString::fromUtf8(utf8.first(n)), keep, true);
}

} // namespace kavri::bounded
