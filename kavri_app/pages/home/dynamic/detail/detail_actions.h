#pragma once
// What the post and artwork details ask of the server alike: sending a comment with its voice
// clip, pinning, deleting and liking comments, deleting the work, moving a favourite, and how a
// like or favourite answer changes the loaded record. Each call answers whether the server said
// yes and announces the change on the event bus only then.
#include "kavri_app/models/dynamic_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <optional>

namespace kavri {

// A count text moved by one, never below 0 (0 when missing or not a number).
QString steppedCount(const std::optional<QString>& count, int delta);

// Checks a comment before it is sent and uploads its voice clip. Answers the clip's address ("" for a
// comment without one), or nothing when the comment goes no further: nothing typed, mentioned or
// recorded ("内容多一点~"), the upload failed ("语音上传失败，请重试"; the text stays typed), or
// `owner` went away meanwhile.
QCoro::Task<std::optional<QString>> prepareComment(QPointer<QObject> owner, QString typed,
                                                   QVariantList mentions, std::optional<QString> voiceFile);

// Sends a comment on the work `did` (a reply to `rid` when set) and announces ("dynamic",
// "doComment"), a reply with the extras its row is read back from. False when the server refused
// or `owner` went away meanwhile (then nothing is announced).
QCoro::Task<bool> sendDetailComment(QPointer<QObject> owner, QString did, QString typed,
                                    QVariantList mentions, QString voice, QString rid);

// Pins (or unpins, by `value`) a comment as the work's author: ("comment", "top", value, rid).
QCoro::Task<bool> pinDetailComment(QString rid, QString value);
// Deletes a comment, as the work's author when `asAuthor`: ("comment", "doDelete", "1", rid).
QCoro::Task<bool> deleteDetailComment(QString rid, bool asAuthor);
// Likes a comment and announces ("comment", "doLike", "1", announcedId).
QCoro::Task<bool> likeDetailComment(QString rid, QString announcedId);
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
