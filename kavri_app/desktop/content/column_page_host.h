#pragma once
// A page shown inside a desktop column. It has a dependency scope of its own: what its bindings
// register while it is built belongs to it and goes with it, so a controller never outlives the
// page it was made for, and the next page of the same kind starts from fresh controllers.
#include "kavri_app/framework/core/dependency_container.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class ColumnPageHost : public QWidget {
    Q_OBJECT
public:
    ~ColumnPageHost() override;

    QWidget* page() const { return _page; }
    // The scope its bindings ran in.
    int scope() const { return _scope.id(); }

    // Takes `content` out of its column: the controllers of a page host leave the container at
    // once, so the page built in its place makes its own, and they are deleted with the page on a
    // later turn (the call may come from inside the page).
    static void retire(QWidget* content);

protected:
    explicit ColumnPageHost(QWidget* parent = nullptr);
    void setPage(QWidget* page);

private:
    OwnScope _scope;
    QPointer<QWidget> _page;
};

} // namespace kavri
