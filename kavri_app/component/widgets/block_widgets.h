#pragma once
// Small pieces many pages build with: a rounded card, a tappable box, the red dot, a title bar
// with an action at its right and plain layouts.
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/theme/theme_carry.h"

#include <QBoxLayout>
#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri::blocks {

// A card with rounded corners in `fill`, the theme's card colour when none is given.
class Card final : public QWidget, public ThemeCarried {
public:
    void carryTheme(const ThemeCarry& carry) override { _fill = carry.background(_fill); }
    explicit Card(QColor fill = {}, QWidget* parent = nullptr, int radius = 10);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _fill;
    int _radius;
};

// A small red circle.
class RedDot final : public QWidget {
public:
    explicit RedDot(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

TapArea* tapBox(std::function<void()> onTap, QWidget* parent = nullptr);
QVBoxLayout* columnOf(QWidget* w, int spacing = 0, QMargins margins = {});
QHBoxLayout* rowOf(QWidget* w, int spacing = 0, QMargins margins = {});
QWidget* forwardChevron(QWidget* parent, int size = 14);

// A title bar whose right side holds `text` in red, running `onTap`; the label is named
// `objectName` so that tests and the window find it.
TitleBar* titleBarWithAction(const QString& title, const QString& text, const QString& objectName,
                             std::function<void()> onTap, QWidget* parent = nullptr);

// A label-with-field row of a form: `label` at the left, then `field`.
QWidget* formRow(const QString& label, QWidget* field, QWidget* parent = nullptr);

// Takes a widget off the screen now and deletes it on a later turn: a rebuild may run inside the
// tap of a widget it replaces.
void retire(QWidget* widget);

// The full address of a picture the server names by its path; empty stays empty.
QString picture(const QString& url);

// Cuts `text` to at most `limit` UTF-16 units without splitting a character.
QString keptWithin(const QString& text, int limit);

} // namespace kavri::blocks
