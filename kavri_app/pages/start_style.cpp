#include "kavri_app/pages/start_style.h"

#include <QApplication>

namespace kavri {

const StartStyle& StartStyle::current() {
    static const StartStyle style;
    return style;
}

QFont StartStyle::font(int pixelSize, bool bold) {
    QFont f = QApplication::font();
    f.setFamily(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QString StartStyle::css(const QColor& c) {
    if (c.alpha() == 255)
        return c.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace kavri
