#pragma once
// One top-level comment with its first replies: the row of every comment list. The page
// sends every command through the callbacks; the card only changes the like flag of its
// record, once the page's command went through. Built once, bound to many records.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/models/comments_list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <functional>

namespace kavri {

class CommentAudio;
class DisposableRichText;

struct CommentsCardOptions {
    QString ownerMemberId; // author of the commented content: their replies show in orange
    QString fromType;      // "dynamics", "portfolio", "manga", "comments", "story", "activities", "crowds"
    QHash<QString, QString> emojiUrls;
    bool isOwner = false;                                 // the signed-in user owns the commented content
    std::function<QCoro::Task<bool>(QString rid)> onLike; // answers whether the server said yes
    std::function<QCoro::Task<void>(QString rid)> onDelete;
    std::function<QCoro::Task<void>(QString rid, QString state)> onTop; // "1" pins, "0" unpins
    std::function<void(QString rid, QString memberId, QString memberName)> onReply;
    bool followTheme = true;
};

namespace cards {
// "复制" of a comment, reply or answer: emoji codes never reach the clipboard. A text of emoji
// codes only is not copied (the clipboard keeps what it held) and "表情不能复制" shows; answers
// whether it copied (the menu then closes).
bool copyWithoutEmoji(const QString& text, const QHash<QString, QString>& emoji);
} // namespace cards

class CommentsCard final : public BoundRow<CommentsListModel> {
    Q_OBJECT
public:
    explicit CommentsCard(CommentsCardOptions options = {}, QWidget* parent = nullptr);
    ~CommentsCard() override;

    void bind(const CommentsListModel& comment, int index = 0) override;
    const CommentsListModel& record() const { return _comment; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The sheet of the "more" button, by the flags.
    static QList<cards::SheetEntry> sheetEntries(const CommentsListModel& comment,
                                                 const CommentsCardOptions& options, QWidget* context);
    // The plain text of reply i as shown ("发起人" badge, names, mentions, text).
    QString replyText(int i) const;
    QString bodyText() const;
    int shownReplies() const;
    bool hasReplyBox() const;
    QString moreRepliesText() const; // "" when there is no link
    bool hasTextBlock() const;
    bool hasVoice() const;
    cards::LikeControl* likeControl() const { return _like; }
    CommentAudio* voice() const { return _voice; }
    // The long-press menu entries of the comment text (-1) or of reply i.
    QList<cards::SheetEntry> menuEntries(int reply) const;
    std::optional<QRect> regionRect(const QString& name) const;
    void tapAt(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildTexts();
    void place(int width);
    int layoutHeight(int width, bool apply) const;
    void openMore();
    void openDetail() const;
    void openMember(const QString& id) const;
    void reply() const;
    QColor colour(int role) const;
    static QCoro::Task<bool> likeFromCard(QPointer<CommentsCard> self);

    CommentsCardOptions _options;
    CommentsListModel _comment;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    CommentAudio* _voice;
    DisposableRichText* _text;
    QList<DisposableRichText*> _replies; // three, shown as the record has them
    QList<QString> _replyTexts;
    struct Region {
        QString name;
        QRect box;
    };
    QList<Region> _regions;
    QRect _replyBox;
    int _pressTimer = 0;
};

} // namespace kavri
