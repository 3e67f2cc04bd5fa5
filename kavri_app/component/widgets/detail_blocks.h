#pragma once
// Blocks the post and artwork details lay out alike: the recommended goods row and the strip of
// characters the work belongs to under the work, and the comment bar at the bottom. Each detail
// reads the record's texts its own way (`FieldText`), so a field the server sent as "null" shows
// as it did there.
#include "kavri_app/models/dynamic_list_model.h"

#include <QList>
#include <functional>
#include <optional>

class QWidget;

namespace kavri {

class NetworkImageView;
class CountButton;

using FieldText = QString (*)(const std::optional<QString>&);

// A picture of fixed size and corner radius that lets taps through to what holds it.
NetworkImageView* detailPicture(const QString& url, int w, int h, qreal radius, QWidget* parent);
// The goods row: banner, title in two lines at the most, price with the stock left; a tap opens
// the goods detail.
QWidget* detailGoodsRow(const DynamicListModel& work, FieldText read, QWidget* parent);
// The characters' faces with their names; a tap opens the character.
QWidget* detailCharacterStrip(const QList<Character>& characters, FieldText read, bool boldNames,
                              QWidget* parent);

// The comment bar: the field that opens the comment input, then the comment, like and favourite
// counters and the view count, which only shows.
struct DetailCommentBar {
    QWidget* bar;
    CountButton* comment;
    CountButton* like;
    CountButton* favourite;
    CountButton* views;
};
DetailCommentBar detailCommentBar(QWidget* parent, int spacing, const std::function<void()>& onComment,
                                  std::function<void()> onLike, std::function<void()> onFavourite);

} // namespace kavri
