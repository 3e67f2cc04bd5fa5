#pragma once
// Blocks the post and artwork details lay out alike: the recommended goods row and the strip of
// characters the work belongs to under the work, and the comment bar at the bottom. A field the
// server sent as "null" or left out shows nothing, and its picture the placeholder.
#include "kavri_app/models/dynamic_list_model.h"

#include <QList>
#include <functional>
#include <optional>

class QWidget;

namespace kavri {

class NetworkImageView;
class CountButton;

// A picture of fixed size and corner radius that lets taps through to what holds it.
NetworkImageView* detailPicture(const QString& url, int w, int h, qreal radius, QWidget* parent);
// How a block reads the texts of the record's fields for showing.
using FieldText = QString (*)(const std::optional<QString>&);
// The goods row: banner, title in two lines at the most, price with the stock left; a tap opens
// the goods detail.
QWidget* detailGoodsRow(const DynamicListModel& work, FieldText read, QWidget* parent);
// The characters' faces with their names; a tap opens the character.
QWidget* detailCharacterStrip(const QList<Character>& characters, bool boldNames, QWidget* parent);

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
