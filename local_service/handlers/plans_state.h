#pragma once
// What other handler files may do with the commission-plan board of plans.cpp: read and change
// its plans, name the member of a request, and address a targeted plan to its creator.
#include "seeded.h"

namespace local::plans_state {

// The board's plans, oldest first; valid until the next reset.
QVariantList& plans(LocalService& service);
// The member of the request, or empty for a session the board does not know.
QString viewer(CommandContext& c);
// A member's shown name and face.
std::pair<QString, QString> person(const QString& id);
// Opens the invitation of `member` to the targeted plan, or moves an open one to another member.
void invite(LocalService& service, const QVariantMap& plan, const QString& member);

} // namespace local::plans_state
