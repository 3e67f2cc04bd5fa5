/*
 * Looks the store up in the container on each call and caches nothing here.
 */
#include "kavri_app/platform/secret_store.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

SecretStore* secretStore() {
    return di().find<SecretStore>();
}

} // namespace kavri
