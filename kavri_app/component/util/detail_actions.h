#pragma once
// What the post and artwork details ask of the server alike about the work itself: deleting it,
// moving a favourite, and how a like or favourite answer changes the loaded record. Each call
// answers whether the server said yes and announces the change on the event bus only then.
// Comments go through the comment pages' one path (component/util/comment_actions.h).
#include "kavri_app/models/dynamic_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

namespace kavri {

// Deletes the work: ("dynamic", "doDelete", "1", id). A refusal leaves it in every list.
QCoro::Task<bool> deleteDetailWork(QString id);
// Moves a favourite entry of `kind` ("dynamic-wish", "portfolio-wish") to another folder.
QCoro::Task<bool> moveDetailFavourite(QString folderId, QString kind, QString entryId);

// Flips the record's like mark and moves its count by one.
void flipDetailLike(DynamicListModel& work);

// A favourite call's answer: "isWish" ("0" when missing) and the folder entry "wid".
struct FavouriteAnswer {
    QString isWish;
    QString entryId;
    bool favourited() const { return isWish != u"0"; }
    // The folder entry once favourited, else "".
    QString shownEntry() const { return favourited() ? entryId : QString(); }
    QString toastText() const;
};
FavouriteAnswer favouriteAnswerOf(const QVariant& answer);
// Moves the record's favourite mark and count to the answer.
void applyFavourite(DynamicListModel& work, const FavouriteAnswer& answer);

} // namespace kavri
