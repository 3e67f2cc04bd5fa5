#include "kavri_app/desktop/content/column_page_host.h"

#include <QVBoxLayout>

namespace kavri {

ColumnPageHost::ColumnPageHost(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// The page goes before its controllers: a view may still call its controller while it is taken
// down, never the other way round.
ColumnPageHost::~ColumnPageHost() {
    delete _page.data();
    _scope.release();
}

void ColumnPageHost::setPage(QWidget* page) {
    _page = page;
    layout()->addWidget(page);
}

void ColumnPageHost::retire(QWidget* content) {
    if (!content)
        return;
    if (auto* host = qobject_cast<ColumnPageHost*>(content))
        host->_scope.detach();
    content->hide();
    content->deleteLater();
}

} // namespace kavri
