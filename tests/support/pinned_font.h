#pragma once
// The face a text's metrics are judged in, whatever the machine's default: the CJK face the setup
// installs, at a pixel size, so a width or a line count means the same on every machine.
#include <QFont>
#include <QString>

namespace kavri::testing {

inline QFont pinnedFont(int pixelSize) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace kavri::testing
