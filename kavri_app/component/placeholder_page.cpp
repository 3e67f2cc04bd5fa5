#include "kavri_app/component/placeholder_page.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

PlaceholderPage::PlaceholderPage(const QString& routeName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("placeholderPage"));
    qWarning().noquote() << QStringLiteral("页面尚未实现: ") + routeName;
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("此页面尚未实现"), this);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(routeName, this);
    name->setObjectName(QStringLiteral("placeholderRoute"));
    name->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(name);
    layout->addStretch();
}

} // namespace kavri
