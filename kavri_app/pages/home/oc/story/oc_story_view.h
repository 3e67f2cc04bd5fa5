#pragma once
// The owner's story page of an OC and its drafts page; the sheet of its "作品管理".
#include "kavri_app/component/widgets/card_kit.h"

namespace kavri {

// "添加作品" and "移除作品" for the OC `ocId`, each opening the linking page in its mode.
QList<cards::SheetEntry> storyWorksEntries(const QString& ocId);

} // namespace kavri
