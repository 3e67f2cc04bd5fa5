#include "kavri_app/framework/core/request_owner.h"

namespace kavri {

namespace {

// Requests are sent from the UI thread only; a plain pointer is enough while a scope stands.
QObject* gOwner = nullptr;

} // namespace

RequestOwnerScope::RequestOwnerScope(QObject* owner) : _previous(gOwner) {
    gOwner = owner;
}

RequestOwnerScope::~RequestOwnerScope() {
    gOwner = _previous;
}

QObject* RequestOwnerScope::current() {
    return gOwner;
}

} // namespace kavri
