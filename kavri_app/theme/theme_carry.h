#pragma once
// Carries open widgets from one theme to the other. Pages give their widgets the theme's colours
// once, when they are built (a filled background, a label's colour, a style sheet), so a page
// open during a switch kept the old theme in bands: a black app bar and comment bar on a light
// page. At a switch every colour a widget was given that is one of the old theme's named colours
// becomes the new theme's colour of that name; a colour the theme does not name (a picture's, the
// brand's, a server's) stays. Backgrounds and texts are looked up apart, since one colour can
// stand for a background in one place and a text in another (white is the light page and the
// text on a red button).
#include "kavri_app/theme/global_theme_data.h"

#include <QColor>
#include <QHash>
#include <QString>

class QWidget;

namespace kavri {

class ThemeCarry;

// A widget that paints from a colour it keeps (a member, not its palette) carries that colour at
// a switch: ThemeCarry::carryAll asks every such widget, then repaints it.
class ThemeCarried {
public:
    virtual ~ThemeCarried() = default;
    virtual void carryTheme(const ThemeCarry& carry) = 0;
};

class ThemeCarry {
public:
    ThemeCarry(const GlobalThemeData& from, const GlobalThemeData& to);

    // The new theme's colour for one the old theme names, with its own alpha; the colour itself
    // when the old theme does not name it.
    // A fill may be given a text's colour (a scroll bar's handle, a dot, a divider): a colour the
    // fills do not name is looked up among the texts. A text given a fill's colour is not, so the
    // white on a red button stays white.
    QColor background(const QColor& c) const {
        const QColor fill = carried(_backgrounds, c);
        return fill != c ? fill : carried(_texts, c);
    }
    QColor text(const QColor& c) const { return carried(_texts, c); }
    // A style sheet with each colour carried, by the property it is given to.
    QString styleSheet(const QString& sheet) const;

    // The palette and the style sheet a widget was given of its own, carried.
    void carry(QWidget* widget) const;
    // Every widget of the application.
    void carryAll() const;

private:
    static QColor carried(const QHash<QRgb, QRgb>& table, const QColor& c);
    QHash<QRgb, QRgb> _backgrounds;
    QHash<QRgb, QRgb> _texts;
};

} // namespace kavri
