#pragma once
#include <QString>

namespace kavri {

// Renames `from` over `to` in one step, replacing whatever is at `to` (a planted link
// included, never what it points at). False when the rename failed; `to` is then unchanged.
bool replaceFile(const QString& from, const QString& to);

} // namespace kavri
