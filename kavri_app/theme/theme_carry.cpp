/*
 * Recolours widgets that are already open when the theme switches, by replacing colour values
 * rather than rebuilding pages. The constructor pairs the two themes' named colours into a table
 * for fills and one for texts, then drops the values that must not move. carryAll walks the
 * widgets, carry handles a widget's own palette and style sheet, and both rest on the lookup in
 * carried. The tables do not change after construction, so one object serves the whole switch,
 * including the carryTheme calls of widgets that keep a colour themselves.
 */
#include "kavri_app/theme/theme_carry.h"

#include "kavri_app/theme/my_colors_theme.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace kavri {

namespace {

using Field = QColor MyColorsTheme::*;

// The named colours that fill, in the order that settles a colour two of them share (white is
// first the page, then the search box and the rest).
constexpr Field kBackgroundFields[] = {
    &MyColorsTheme::container,
    &MyColorsTheme::background,
    &MyColorsTheme::secondaryContainer,
    &MyColorsTheme::tertiaryContainer,
    &MyColorsTheme::fourthContainer,
    &MyColorsTheme::fifthContainer,
    &MyColorsTheme::secondary,
    &MyColorsTheme::chatBackground,
    &MyColorsTheme::chowkBackground,
    &MyColorsTheme::filterButton,
    &MyColorsTheme::publishGoodsTypeSelectButton,
    &MyColorsTheme::unButton,
    &MyColorsTheme::comicButton,
    &MyColorsTheme::dataSwitchButton,
    &MyColorsTheme::locationContainerColor,
    &MyColorsTheme::messageTop,
    &MyColorsTheme::bottomSheetLine,
    &MyColorsTheme::publishGoodsPriceDivider,
    &MyColorsTheme::homeSearchIcon,
};

// The named colours of texts, lines and glyphs, in the same kind of order.
constexpr Field kTextFields[] = {
    &MyColorsTheme::baseTitleColor,
    &MyColorsTheme::secondaryTitleColor,
    &MyColorsTheme::fourthTitle,
    &MyColorsTheme::operateTextColor,
    &MyColorsTheme::topicsUnselectedTitleColor,
    &MyColorsTheme::baseTextColor,
    &MyColorsTheme::secondaryTextColor,
    &MyColorsTheme::tertiaryText,
    &MyColorsTheme::tertiaryTitleColor,
    &MyColorsTheme::fifthTitleColor,
    &MyColorsTheme::fifthTextColor,
    &MyColorsTheme::dynamicMore,
    &MyColorsTheme::dynamicCardData,
    &MyColorsTheme::describeColor,
    &MyColorsTheme::fourthText,
    &MyColorsTheme::secondaryTitle,
    &MyColorsTheme::onSecondaryContainer,
    &MyColorsTheme::lineButton,
    &MyColorsTheme::chowkSearchIcon,
    &MyColorsTheme::mineGoodsIcon,
    &MyColorsTheme::radioSelectedColor,
    &MyColorsTheme::fourthContainerColor,
};

// The first pair for a colour wins, so the field order above decides ties: if container goes from
// white to 0x151515 and chowkBackground from white to black, white becomes 0x151515. Keys drop the
// alpha, which lets one entry serve a colour at every opacity.
void addPair(QHash<QRgb, QRgb>& table, const QColor& from, const QColor& to) {
    const QRgb a = from.rgb() & 0xFFFFFFu;
    const QRgb b = to.rgb() & 0xFFFFFFu;
    if (a != b && !table.contains(a))
        table.insert(a, b);
}

// The palette roles a widget fills with, and those it writes or draws lines with.
constexpr QPalette::ColorRole kFillRoles[] = {
    QPalette::Window,   QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::Light,
    QPalette::Midlight, QPalette::Mid,  QPalette::Dark,          QPalette::Shadow, QPalette::ToolTipBase};
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText,      QPalette::Text,
                                              QPalette::ButtonText,      QPalette::BrightText,
                                              QPalette::PlaceholderText, QPalette::ToolTipText};
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Writes a colour back in the notation it was read from. With hex set, half-transparent white
// gives #80ffffff, alpha first, which is the order Qt reads.
QString sheetColour(const QColor& c, bool hex) {
    if (hex && c.alpha() == 255)
        return c.name();
    if (hex)
        return c.name(QColor::HexArgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

ThemeCarry::ThemeCarry(const GlobalThemeData& from, const GlobalThemeData& to) {
    const MyColorsTheme* a = from.extension ? from.extension->colors : nullptr;
    const MyColorsTheme* b = to.extension ? to.extension->colors : nullptr;
    // Without both extensions the tables stay empty and carryAll has nothing to do.
    if (!a || !b)
        return;
    for (Field f : kBackgroundFields)
        addPair(_backgrounds, a->*f, b->*f);
    // Added after the named fields, so it counts only for a colour none of them has claimed.
    addPair(_backgrounds, from.appBarTheme.background, to.appBarTheme.background);
    for (Field f : kTextFields)
        addPair(_texts, a->*f, b->*f);
    addPair(_texts, from.appBarTheme.iconColor, to.appBarTheme.iconColor);
    // A colour both themes give one of their names stands for that name as well (the brand's red
    // is the primary colour in both and the light theme's selected radio): carrying it would turn
    // every red button of a page into the dark theme's gold radio.
    QSet<QRgb> kept;
    const auto keep = [&](const QColor& x, const QColor& y) {
        if ((x.rgb() & 0xFFFFFFu) == (y.rgb() & 0xFFFFFFu))
            kept.insert(x.rgb() & 0xFFFFFFu);
    };
    keep(from.primaryColor, to.primaryColor);
    for (Field f : kBackgroundFields)
        keep(a->*f, b->*f);
    for (Field f : kTextFields)
        keep(a->*f, b->*f);
    // addPair leaves out only the equal pair itself; another field starting from the same colour
    // may still have put it in. Hence the removal, from both tables, once all pairs are in.
    for (const QRgb c : kept) {
        _backgrounds.remove(c);
        _texts.remove(c);
    }
}

QColor ThemeCarry::carried(const QHash<QRgb, QRgb>& table, const QColor& c) {
    // An invalid colour reports black as its RGB, so without this test an unset colour could come
    // back as the new theme's replacement for black.
    if (!c.isValid())
        return c;
    const auto it = table.constFind(c.rgb() & 0xFFFFFFu);
    if (it == table.cend())
        return c;
    QColor out = QColor::fromRgb(*it | 0xFF000000u);
    out.setAlpha(c.alpha());
    return out;
}

// Copies the sheet piece by piece into out; done marks the end of what has been copied. For
// "color: #868686; padding: 4px" with 868686 mapped to 828282, the first declaration yields
// "color: #828282", the second holds no colour and is passed over, and the last return appends ";
// padding: 4px".
QString ThemeCarry::styleSheet(const QString& sheet) const {
    // "property: value" pairs; a value's colours are texts' for "color" and fills' (or lines')
    // for every other property.
    static const QRegularExpression declaration(QStringLiteral(R"(([A-Za-z-]+)\s*:\s*([^;{}]*))"));
    // The channels must be whole numbers: a colour name, a three-digit hex value, a percentage or
    // a decimal alpha does not match and stays as written.
    static const QRegularExpression colour(QStringLiteral(
        R"(#([0-9A-Fa-f]{8}|[0-9A-Fa-f]{6})\b|rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))"));
    QString out;
    qsizetype done = 0;
    for (auto it = declaration.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        // The property pattern takes in hyphens, so background-color arrives whole and counts as a
        // fill.
        const bool text = d.captured(1).compare(QLatin1String("color"), Qt::CaseInsensitive) == 0;
        const QString value = d.captured(2);
        QString carriedValue;
        qsizetype at = 0;
        for (auto c = colour.globalMatch(value); c.hasNext();) {
            const QRegularExpressionMatch m = c.next();
            QColor was;
            const bool hex = !m.captured(1).isEmpty();
            if (hex) {
                was = QColor(QLatin1Char('#') + m.captured(1));
            } else {
                was = QColor(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                             m.captured(5).isEmpty() ? 255 : m.captured(5).toInt());
            }
            const QColor now = text ? this->text(was) : background(was);
            carriedValue += value.mid(at, m.capturedStart() - at);
            // A colour that stays keeps its exact spelling, which lets carry compare the two
            // sheets as text and skip setting an equal one.
            carriedValue += now == was ? m.captured(0) : sheetColour(now, hex);
            at = m.capturedEnd();
        }
        if (at == 0)
            continue;
        carriedValue += value.mid(at);
        out += sheet.mid(done, d.capturedStart(2) - done) + carriedValue;
        done = d.capturedEnd(2);
    }
    if (done == 0)
        return sheet;
    return out + sheet.mid(done);
}

void ThemeCarry::carry(QWidget* w) const {
    if (w->testAttribute(Qt::WA_SetPalette)) {
        QPalette p = w->palette();
        bool changed = false;
        const auto carryRole = [&](QPalette::ColorRole role, bool text) {
            for (QPalette::ColorGroup g : kGroups) {
                // palette() also holds inherited colours. Writing one back would make it the
                // widget's own and cut it off from later palette changes.
                if (!p.isBrushSet(g, role))
                    continue;
                const QColor was = p.color(g, role);
                const QColor now = text ? this->text(was) : background(was);
                if (now != was) {
                    p.setColor(g, role, now);
                    changed = true;
                }
            }
        };
        for (QPalette::ColorRole role : kFillRoles)
            carryRole(role, false);
        for (QPalette::ColorRole role : kTextRoles)
            carryRole(role, true);
        if (changed)
            w->setPalette(p);
    }
    const QString sheet = w->styleSheet();
    if (!sheet.isEmpty()) {
        const QString now = styleSheet(sheet);
        if (now != sheet)
            w->setStyleSheet(now);
    }
}

void ThemeCarry::carryAll() const {
    if (_backgrounds.isEmpty() && _texts.isEmpty())
        return;
    for (QWidget* w : QApplication::allWidgets()) {
        carry(w);
        // ThemeCarried is not a QWidget, so this casts across to the widget's other base class.
        // The kept colour changes without Qt knowing, hence the update.
        if (auto* kept = dynamic_cast<ThemeCarried*>(w)) {
            kept->carryTheme(*this);
            w->update();
        }
    }
}

} // namespace kavri
