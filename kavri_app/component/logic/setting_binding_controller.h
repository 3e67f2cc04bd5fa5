#pragma once
// What the pages that bind a phone number or an e-mail address need of the account-binding page's
// controller: after a binding it reads the binding state again. The page registers its controller
// under this type.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>

namespace kavri {

class SettingBindingController : public Controller {
public:
    virtual QCoro::Task<void> pullData() = 0;
};

} // namespace kavri
