/*
 * Picks a few colours from the active theme and turns colours, sizes and names into Qt style sheet
 * strings. The sheet builders pass their colours through css(), so opaque and translucent ones are
 * written the same way everywhere. Nothing is stored between calls: a widget styled earlier keeps
 * its old colours until its sheet is built and set again.
 */
#include "kavri_app/theme/start_style.h"

#include "kavri_app/theme/customize_theme_data.h"
#include "kavri_app/theme/my_colors_theme.h"
#include "kavri_app/theme/theme_controller.h"

#include <QApplication>

namespace kavri {

StartStyle StartStyle::current() {
    StartStyle style;
    const CustomizeThemeData* theme = currentTheme();
    const MyColorsTheme* c = theme ? theme->colors : nullptr;
    // Covers both a missing theme and a theme without colours, so the reads below never go through
    // null.
    if (!c)
        c = &MyColorsTheme::baseLightColor();
    style.primary = c->primary;
    style.page = c->container;
    style.panel = c->secondaryContainer;
    style.ink = c->baseTitleColor;
    style.muted = c->secondaryTextColor;
    style.hint = c->fourthText;
    return style;
}

QFont StartStyle::font(int pixelSize, bool bold) {
    // Starting from the application font keeps its other attributes; only family, size and
    // boldness are replaced.
    QFont f = QApplication::font();
    f.setFamily(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QString StartStyle::css(const QColor& c) {
    // name() gives #rrggbb and drops the alpha, so it serves opaque colours only. Black with alpha
    // 128 becomes rgba(0,0,0,128).
    if (c.alpha() == 255)
        return c.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The result has no selector, so Qt applies it to the widget and its children, and it cannot be
// joined to a sheet made of selector rules.
QString StartStyle::textSheet(const QColor& c) {
    return QStringLiteral("color:%1;").arg(css(c));
}

QString StartStyle::textSheet(const QColor& c, int pixelSize, bool bold) {
    return QStringLiteral("color:%1;font-size:%2px;font-weight:%3;background:transparent;")
        .arg(css(c))
        .arg(pixelSize)
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

QString StartStyle::fillSheet(const QColor& c) {
    return QStringLiteral("background:%1;").arg(css(c));
}

QString StartStyle::filledButtonSheet(const QColor& background, const QColor& text, int radius, int fontPx) {
    // A fontPx of zero or less leaves out the font-size rule, and the button keeps the size it has
    // otherwise.
    const QString font = fontPx > 0 ? QStringLiteral("font-size:%1px;").arg(fontPx) : QString();
    return QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:%3px;%4}")
        .arg(css(background), css(text))
        .arg(radius)
        .arg(font);
}

QString StartStyle::flatButtonSheet() {
    return QStringLiteral("QPushButton{border:none;background:transparent;}");
}

QString StartStyle::flatButtonSheet(const QColor& text) {
    return QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}").arg(css(text));
}

// The id selector limits the box to the widget whose objectName() equals objectName, so children
// get no background or corners from it.
QString StartStyle::roundedBoxSheet(const QString& objectName, const QColor& background, int radius,
                                    bool topOnly) {
    const QString corners = topOnly
                                ? QStringLiteral("border-top-left-radius:%1px;border-top-right-radius:%1px;")
                                : QStringLiteral("border-radius:%1px;");
    // The radius goes into corners first, filling both %1 marks when topOnly is set, before the
    // text is placed in the outer pattern.
    return QStringLiteral("#%1{background:%2;%3}").arg(objectName, css(background), corners.arg(radius));
}

// A class selector also matches subclasses, and descendants of the widget that carries the sheet.
QString StartStyle::transparentSheet(const QString& widgetClass) {
    return QStringLiteral("%1{background:transparent;}").arg(widgetClass);
}

QString StartStyle::transparentSheet(const QString& widgetClass, const QColor& text) {
    return QStringLiteral("%1{background:transparent;color:%2;}").arg(widgetClass, css(text));
}

QString StartStyle::documentSheet(const QColor& background, const QColor& text) {
    return QStringLiteral("QTextBrowser{background:%1;color:%2;padding:8px 16px;}")
        .arg(css(background), css(text));
}

// The password character is given as a decimal Unicode value, 8226 being the bullet U+2022, and
// shows only when the field's echo mode masks its text.
QString StartStyle::fieldSheet(const QColor& text) {
    return QStringLiteral("QLineEdit{background:transparent;color:%1;lineedit-password-character:8226;}")
        .arg(css(text));
}

} // namespace kavri
