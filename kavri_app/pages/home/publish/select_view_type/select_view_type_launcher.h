#pragma once
// Opening "谁能看见" from another page: who may see a post, and, where offered, the sponsorship
// plan that unlocks it. The selector itself is select_view_type.h.
#include "kavri_app/models/dynamic_tipping.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace kavri {

struct SelectViewTypeOptions {
    std::optional<QString> viewType;
    bool isTipping = false; // the sponsorship area is offered
    std::optional<bool> isOldTipping;
    std::optional<DynamicTipping> tipping;
};

// Opens the selector in `context`'s column when the shell can show it there, else as a page over
// the window. `onDone` hears the answer of "完成": the visibility text, or, with the sponsorship
// area, {"isTipping", "type", "tipping": {"TipId", "Cate"}}. A newer opening replaces this one.
void showSelectViewType(QWidget* context, SelectViewTypeOptions options,
                        std::function<void(const QVariant& answer)> onDone);

} // namespace kavri
