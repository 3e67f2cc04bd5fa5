/*
 * Looks up the registered bridge and makes the random state text for its requests.
 */
#include "kavri_app/platform/account_binding_bridge.h"

#include <QRandomGenerator>

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

AccountBindingBridge* accountBindingBridge() {
    return di().find<AccountBindingBridge>();
}

QString newAuthorizationState() {
    QByteArray bytes(16, Qt::Uninitialized);
    // Four 32-bit words fill all 16 bytes, giving 32 hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace kavri
