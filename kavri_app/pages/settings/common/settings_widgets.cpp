/*
 * Builds the small widgets that settings pages put together: rows, buttons, a title bar with an
 * action, and a scrolling column. Each function hands back a widget that its Qt parent owns, and
 * none keeps state of its own. Taps reach the page only through the callback that is passed in, so
 * decorations inside a tappable row have to let mouse events through.
 */
#include "kavri_app/pages/settings/common/settings_widgets.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/theme/start_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace kavri::settings_ui {

QWidget* forwardChevron(QWidget* parent, int size) {
    auto* g = new GlyphIcon(LineIcon::chevron, size, parent);
    g->setColor(settings_style::chevron);
    // Lets a tap on the arrow land on the row beneath it, which carries the callback.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    return g;
}

TapArea* entryRow(const QString& label, std::function<void()> onTap, QWidget* parent, QWidget* trailing) {
    auto* row = blocks::tapBox(std::move(onTap), parent);
    row->setObjectName(QString(QStringLiteral("settingsRow_") + label));
    row->setFixedHeight(settings_style::rowHeight);
    QHBoxLayout* l = blocks::rowOf(row, 6, QMargins(settings_style::inset, 0, settings_style::inset - 4, 0));
    QLabel* name = textLabel(label, settings_style::labelSize, settings_style::ink(), row);
    name->setObjectName(QStringLiteral("rowLabel"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(name, 1);
    if (trailing) {
        // The row becomes the parent of the caller's widget and deletes it with itself; as the
        // widget ignores the mouse, it can show a value but not be pressed.
        trailing->setParent(row);
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(trailing);
    }
    l->addWidget(forwardChevron(row));
    return row;
}

QPushButton* filledButton(const QString& text, QColor fill, int height, int radius, int fontSize, QColor ink,
                          QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setFont(pixelFont(fontSize));
    // arg() applies to the second literal only, so the sheet in front of it is not searched for
    // place markers.
    b->setStyleSheet(StartStyle::filledButtonSheet(fill, ink, radius, fontSize) +
                     QStringLiteral("QPushButton:disabled{background:%1;}")
                         .arg(StartStyle::css(settings_style::codeWaiting)));
    return b;
}

// A null button is ignored.
void setButtonEnabled(QPushButton* button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}

TitleBar* titleBarWithAction(const QString& title, const QString& text, const QString& objectName,
                             std::function<void()> onTap, QWidget* parent) {
    auto* bar = new TitleBar(title, parent);
    auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
    auto* action = blocks::tapBox(std::move(onTap), bar);
    action->setObjectName(objectName);
    action->setMinimumWidth(40);
    QHBoxLayout* al = blocks::rowOf(action, 0, QMargins(6, 0, 6, 0));
    QLabel* label = textLabel(text, 15, settings_style::primary, true, action);
    label->setObjectName(QStringLiteral("actionText"));
    al->addWidget(label);
    // The old last item must go before the action is added, or this would remove the action
    // itself.
    if (row) {
        // In place of the spacing that balances the back arrow.
        delete row->takeAt(row->count() - 1);
        row->addWidget(action);
    }
    return bar;
}

QScrollArea* scrollColumn(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(StartStyle::transparentSheet(QStringLiteral("QScrollArea")));
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // The scroll area takes ownership of the content, so callers may create it without a parent.
    area->setWidget(content);
    return area;
}

} // namespace kavri::settings_ui
