#include "kavri_app/utils/bounded_text.h"

namespace kavri::bounded {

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

} // namespace kavri::bounded
