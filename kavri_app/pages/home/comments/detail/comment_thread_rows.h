#pragma once
// The rows of a comment thread: the thread comment first, then one row per reply, all rows of
// one virtual list. A row shows the framed avatar, the name with its badges, the time, the
// decoration image and "⋯", the text with its mentions and emoji, the voice clip and the like
// row; it sends nothing itself but hands every tap to the page through its callbacks.
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/models/comments_list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

class CommentAudio;
class CommentsDetailController;
class DisposableRichText;
namespace cards {
class CardPictures;
class LikeControl;
} // namespace cards

// What a row shows, the same for the thread comment and a reply.
struct ThreadItem {
    bool isReply = false;
    QString rid, memberId, avatar, name, content, time, upNum, isUpReview, isMyself;
    QString border, avatarFrame, memberType, voice, authorMemberId, isBuyed, toMember;
    int level = 0;
    QList<AitesNameEntity> aites;
    static ThreadItem of(const CommentsListModel& c);
    static ThreadItem of(const CommentsListReplyModel& r);
    // "发起人": a reply by the content's author; the thread comment only with an author known.
    bool isInitiator() const;
};

struct ThreadRowCalls {
    QHash<QString, QString> emojiUrls;
    // A reply to `rid`, with the reply line naming `replyName` when it is not empty.
    std::function<void(const QString& rid, const QString& replyName)> onReply;
    std::function<QCoro::Task<bool>(QString rid)> onLike;
    std::function<void(const ThreadItem& item, QWidget* context)> onMore;
    std::function<void(const QString& memberId)> onMember;
};

class ThreadRow final : public QWidget {
    Q_OBJECT
public:
    explicit ThreadRow(ThreadRowCalls calls, QWidget* parent = nullptr);
    ~ThreadRow() override;

    void bind(const ThreadItem& item);
    const ThreadItem& item() const { return _item; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    QString shownText() const;
    DisposableRichText* textView() const { return _text; }
    cards::LikeControl* likeControl() const { return _like; }
    CommentAudio* voice() const { return _voice; }
    QStringList badges() const;
    // The long-press menu of the text ("复制" when there is text).
    void openTextMenu(QPoint at);
    // What a tap at `at` does (the avatar, the name, "⋯", the like row).
    void tapAt(QPoint at);
    std::optional<QRect> regionRect(const QString& name) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int layoutHeight(int width, bool apply) const;
    void rebuildText();
    void reply(bool withLine);
    static QCoro::Task<bool> likeFromThread(QPointer<ThreadRow> self);

    ThreadRowCalls _calls;
    ThreadItem _item;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    DisposableRichText* _text;
    CommentAudio* _voice = nullptr;
    struct Region {
        QString name;
        QRect box;
    };
    QList<Region> _regions;
    int _pressTimer = 0;
    bool _longPressed = false;
};

// The thread controller's rows for a VirtualListView.
class ThreadAdapter final : public ListAdapter {
public:
    ThreadAdapter(CommentsDetailController* controller, ThreadRowCalls calls);
    int count() const override;
    int kindOf(int index) const override { return index == 0 ? 0 : 1; }
    QWidget* createRow(int kind) override;
    void bindRow(QWidget* row, int index) override;
    ThreadItem itemAt(int index) const;

private:
    QPointer<CommentsDetailController> _c;
    ThreadRowCalls _calls;
};

} // namespace kavri
