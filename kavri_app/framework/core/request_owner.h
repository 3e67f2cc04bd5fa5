#pragma once
// Whose requests are being sent: while the container starts a page's controller (its onInit and
// onReady), the requests it sends belong to it. A failure answered after the owner went is not
// shown: the page that asked has closed, and its error would land on whatever the user opened
// since.
#include <QObject>
#include <QPointer>

namespace kavri {

class RequestOwnerScope {
public:
    explicit RequestOwnerScope(QObject* owner);
    ~RequestOwnerScope();
    RequestOwnerScope(const RequestOwnerScope&) = delete;
    RequestOwnerScope& operator=(const RequestOwnerScope&) = delete;

    // The innermost scope's owner, or null outside every scope.
    static QObject* current();

private:
    QObject* _previous;
};

} // namespace kavri
