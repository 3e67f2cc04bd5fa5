/*
 * Swaps, removes and measures widgets inside live layouts. Widgets taken out go through
 * retireWidget, which defers their deletion, while layout items are deleted on the spot. The
 * height functions ask the widget or layout as it stands, so forgetWorkedOutSizes has to come
 * before them after a change.
 */
#include "kavri_app/component/util/layout_util.h"

#include <QLayout>
#include <QWidget>

namespace kavri {

void retireWidget(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

bool replaceRetiring(QWidget* shown, QWidget* fresh) {
    QLayout* column = shown && shown->parentWidget() ? shown->parentWidget()->layout() : nullptr;
    QLayoutItem* taken = column ? column->replaceWidget(shown, fresh) : nullptr;
    if (!taken) {
        delete fresh;
        return false;
    }
    // replaceWidget gives the old layout item to the caller; deleting it leaves the widget itself
    // alive for retireWidget.
    delete taken;
    fresh->show();
    retireWidget(shown);
    return true;
}

namespace {

void forgetNested(QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            forgetNested(inner);
    layout->invalidate();
}

// Deepest first: a panel laid out again tells the panel around it, whose turn comes after. The
// layout of a panel nothing in it changed has nothing to work out and returns at once.
void layOutChangedPanels(QWidget* widget) {
    for (QObject* child : widget->children()) {
        if (!child->isWidgetType())
            continue;
        auto* inner = static_cast<QWidget*>(child);
        // A child window has its own geometry and takes no room in this widget's layout.
        if (inner->isWindow())
            continue;
        layOutChangedPanels(inner);
        if (QLayout* layout = inner->layout())
            layout->activate();
    }
}

} // namespace

void forgetWorkedOutSizes(QWidget* widget) {
    // Inner panels settle first, so that the layouts invalidated next ask them for current sizes.
    layOutChangedPanels(widget);
    if (QLayout* layout = widget->layout())
        forgetNested(layout);
}

void clearLayout(QLayout* layout) {
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            retireWidget(w);
        else if (QLayout* inner = item->layout())
            clearLayout(inner);
        // For a nested layout the item is the layout itself, deleted here once emptied.
        delete item;
    }
}

int heightAtWidth(const QWidget* widget, int width) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

int heightAtWidth(const QLayout* layout, int width) {
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->sizeHint().height();
}

} // namespace kavri
