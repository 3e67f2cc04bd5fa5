#pragma once
// The one way a comment reaches the server, whatever it comments on (posts, artworks, comic
// chapters, OC stories, activity entries, crowdfunding campaigns): every page opens the comment
// input sheet with openCommentSheet (or posts a sheet's result with postComment), and likes,
// pins and deletes a comment with the calls below.
//
// Each call answers whether the server said yes and announces the change on the event bus only
// then. A comment that does not go out (nothing to post, a voice clip that did not upload, a
// refusal) puts its text back in the sheet's buffer, so the next opening of the sheet shows it.
// A posting carries its own text, so a second reply sent while the first one's clip uploads
// never takes the first one's words.
#include "kavri_app/models/comments_list_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

namespace kavri {

// Where a comment goes.
struct CommentTarget {
    QString proid;   // the content commented on
    QString rid;     // the comment or reply answered; "" for a new comment
    QString groupId; // the kind of content: "" for posts and artworks, "ocStory", "manga", "crowds"
};

// What the input sheet handed over: the text as typed (emoji as their codes), the mentioned
// members as {"id", "firstName"} maps in the order chosen, and the recorded clip's file.
struct CommentDraft {
    QString text;
    QVariantList mentions;
    std::optional<QString> voiceFile;
    // From the sheet's three values (text, mentions, voice path or nothing).
    static CommentDraft fromSheet(const QVariantList& values);
    // Nothing typed (empty or the text "null"), nobody mentioned and no clip.
    bool isEmpty() const;
};

// The "GroupId" of comments on a thread opened from content of kind `fromType`.
QString commentGroupIdFor(const QString& fromType);

// Posts the draft: "内容多一点~" when it is empty; the clip is uploaded first ("音频上传中",
// then "<ms>.m4a" as "file"); then ADDCONTACTS. On success ("dynamic", "doComment", "1", proid)
// is announced, a reply with the extras its row is read back from.
QCoro::Task<bool> postComment(CommentTarget target, CommentDraft draft);
// The same posting, answering the server's "Data" when it took the comment ("count_row", the
// target's new comment count, where the server sends one), nothing otherwise.
QCoro::Task<std::optional<QVariantMap>> postCommentForAnswer(CommentTarget target, CommentDraft draft);

struct CommentSheetOptions {
    bool isAudio = true;              // the sheet offers voice recording
    QString replyMemberName;          // shown as "回复 name :" when set
    const QWidget* context = nullptr; // the page that asks: the sheet opens over it
};
// Opens the comment input sheet and posts what it hands over to `target`; `done`, when given,
// hears whether the comment went out (after the sheet has closed).
void openCommentSheet(CommentTarget target, CommentSheetOptions options = {},
                      std::function<void(bool posted)> done = {});

// Likes (or unlikes: the server toggles) a comment; ("comment", "doLike", "1", announcedId).
QCoro::Task<bool> likeComment(QString rid, QString announcedId);
// Deletes a comment, as the content's author when `asAuthor`: ("comment", "doDelete", "1", rid).
QCoro::Task<bool> deleteComment(QString rid, bool asAuthor = false);
// Pins (or unpins, by `value`) a comment as the content's author: ("comment", "top", value, rid).
QCoro::Task<bool> pinComment(QString rid, QString value);

// The extras of a ("dynamic", "doComment") event for a reply of the signed-in member.
QVariantMap commentReplyExtras(const QString& content, const QString& rid, const QVariantList& mentions);
// The reply row those extras describe.
CommentsListReplyModel commentReplyOf(const QVariantMap& extras);

// The comment sheet's text buffer, one for the whole process: what was typed and not sent is
// there at the next opening of any comment sheet. Offsets count in the actual text; -1 is "no
// caret yet".
class CommentInputBuffer {
public:
    static CommentInputBuffer& instance();
    QString text;
    int anchor = -1;
    int position = -1;
    void clear();
    // A comment that did not go out: its text comes back, before whatever was typed since.
    void restore(const QString& refused);
};

} // namespace kavri
