#pragma once
// Blocks the post and artwork details lay out alike under their work: the recommended goods row
// and the strip of characters the work belongs to. Each detail reads the record's texts its own
// way (`FieldText`), so a field the server sent as "null" shows as it did there.
#include "kavri_app/models/dynamic_list_model.h"

#include <QList>
#include <optional>

class QWidget;

namespace kavri {

class NetworkImageView;

using FieldText = QString (*)(const std::optional<QString>&);

// A picture of fixed size and corner radius that lets taps through to what holds it.
NetworkImageView* detailPicture(const QString& url, int w, int h, qreal radius, QWidget* parent);
// The goods row: banner, title in two lines at the most, price with the stock left; a tap opens
// the goods detail.
QWidget* detailGoodsRow(const DynamicListModel& work, FieldText read, QWidget* parent);
// The characters' faces with their names; a tap opens the character.
QWidget* detailCharacterStrip(const QList<Character>& characters, FieldText read, bool boldNames,
                              QWidget* parent);

} // namespace kavri
