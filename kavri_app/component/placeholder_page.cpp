/*
 * Fills a route with two centred lines, a fixed notice and the route's name, and logs a warning
 * each time one is built. As a page it also gets a title bar whose back arrow chooses between
 * closing a column, going back and going home.
 */
#include "kavri_app/component/placeholder_page.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

PlaceholderPage::PlaceholderPage(const QString& routeName, QWidget* parent, Frame frame) : QWidget(parent) {
    setObjectName(QStringLiteral("placeholderPage"));
    setAutoFillBackground(true);
    qWarning().noquote() << QStringLiteral("页面尚未实现: ") + routeName;
    auto* layout = new QVBoxLayout(this);
    if (frame == Frame::Page) {
        layout->setContentsMargins(0, 0, 0, 0);
        // In a desktop column back closes the column's page; opened as the only route (the step
        // after profile completion), back leads home rather than to an empty window.
        QPointer<PlaceholderPage> self(this);
        // The pointer turns null if the page is destroyed first; the column test is then skipped
        // and the arrow acts on the navigation stack alone.
        layout->addWidget(new TitleBar(QString(), this, [self] {
            if (self && PanelScope::isEmbedded(self))
                closePanelPage(self);
            else if (navigation().stack().size() > 1)
                navigation().back();
            else
                navigation().offAllNamed(QStringLiteral("/home"));
        }));
    }
    auto* title = new Label(QStringLiteral("此页面尚未实现"), this);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* name = new Label(routeName, this);
    name->setObjectName(QStringLiteral("placeholderRoute"));
    name->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below centre the two lines in the space the title bar leaves.
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(name);
    layout->addStretch();
}

} // namespace kavri

#include "moc_placeholder_page.cpp"
