#pragma once
// The one-column post card of every post list and the head of the post detail page. It is
// built once and bound to many records (lists recycle it): bind() lays the record out for the
// card's width into a cached list of drawing steps, and painting only replays that list.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/post_kind.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

// Where a tap leads: a route text, or a route name with arguments.
struct CardTarget {
    QString route;
    QVariantMap arguments;
    bool operator==(const CardTarget&) const = default;
};

// The server actions of an own post's visibility and of the likes that are no post's own; each
// answers whether the server said yes. A card without them sends neither.
using ViewTypeChange = std::function<QCoro::Task<bool>(QString postId, QString viewType)>;
using ItemLike = std::function<QCoro::Task<bool>(PostKind kind, QString itemId)>;

struct DynamicCardOptions {
    // Each answers whether the server said yes.
    std::function<QCoro::Task<bool>(QString id)> onLike;
    // The like of a goods share, a story or a chapter, by the item's own id ("AttrId").
    ItemLike onLikeItem;
    ViewTypeChange onViewType;
    std::function<QCoro::Task<void>(QString id)> onDelete;
    std::function<QCoro::Task<void>(QString pin)> onTop; // "1" to pin, "0" to unpin
    std::function<QCoro::Task<void>(QString id)> onRemoveFromTopic;
    std::function<void()> onNotInterested;
    std::function<void()> onMore;
    // The detail form's poll and prize draw; each answers whether the server said yes. The card
    // sends one of each at a time and shows the outcome when the page binds the reloaded post.
    std::function<QCoro::Task<bool>(QString optionIds)> onVote;
    std::function<QCoro::Task<bool>()> onRaffle;
    bool isDetail = false;
    QString origin; // "painterDetail" on the creator page
    bool isFeed = false;
    bool canRemoveFromTopic = false;
};

// What the card's action sheet is built from.
struct PostSheetValues {
    QString id;
    QString isMyself;
    QString authorId;
    PostKind kind = PostKind::unset;
    QString kindText; // the record's own word, which a report of an unknown kind sends
    QString isTop;
    QString viewType;
    QString attrId;
    bool crowdfunding = false;
    QString aid;
    bool locked = false;
    static PostSheetValues of(const DynamicListModel& post);
};

// The entries of the post action sheet, by the flags. `context` is the widget the sheet and
// its follow-up dialogs belong to.
QList<cards::SheetEntry> postSheetEntries(const PostSheetValues& values, const DynamicCardOptions& options,
                                          QWidget* context);

// The visibility change of an own post: the picker, then the command when the answer differs,
// then "操作成功" and the event the post lists follow.
QCoro::Task<void> changePostVisibility(PostSheetValues values, ViewTypeChange change);

// The entries the post card's sheet and the two-column tile's sheet both offer; each sheet
// decides when. Pinning and deleting ask first, in `context`.
namespace post_sheet {
cards::SheetEntry edit(const PostSheetValues& values);
cards::SheetEntry visibility(const PostSheetValues& values, ViewTypeChange change);
cards::SheetEntry pin(const PostSheetValues& values, QWidget* context,
                      std::function<QCoro::Task<void>(QString)> onTop);
cards::SheetEntry remove(const PostSheetValues& values, QWidget* context,
                         std::function<QCoro::Task<void>(QString)> onDelete);
// `refuseLocked`: a post behind a locked tier answers "未解锁内容无法举报" instead.
cards::SheetEntry report(const PostSheetValues& values, bool refuseLocked);
} // namespace post_sheet

// Asks a yes/no question; tests and the shell replace the default window dialog.
using ConfirmPresenter = std::function<QCoro::Task<bool>(QWidget* context, QString question)>;
void setConfirmPresenter(ConfirmPresenter presenter);
QCoro::Task<bool> confirmCard(QWidget* context, QString question);

// The geometry of the image area for n pictures in a column of `width`.
struct ImageGrid {
    int columns = 0;
    double tile = 0; // edge of a square tile
    int tiles = 0;   // tiles shown
    int hidden = 0;  // pictures behind the "+n" overlay of the last tile
};
ImageGrid imageGrid(int n, double width, bool isDetail);

// Opens the full-window video viewer for a post's clip.
void openVideo(const QString& uri, bool allowDownload);

class VotingOptions;
class RaffleOptions;
class CommentAudio;

class DynamicCard final : public BoundRow<DynamicListModel> {
    Q_OBJECT
public:
    explicit DynamicCard(DynamicCardOptions options = {}, QWidget* parent = nullptr);
    ~DynamicCard() override;

    void bind(const DynamicListModel& post, int index = 0) override;
    const DynamicListModel& record() const { return _post; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The navigation table, by kind.
    static std::optional<CardTarget> wholeCardTarget(const DynamicListModel& post, const QString& origin,
                                                     const QString& uid, const QString& timeTag);
    static std::optional<CardTarget> commentTarget(const DynamicListModel& post, const QString& origin,
                                                   const QString& uid, const QString& timeTag);
    // Sends the like of the post's kind; answers whether it went through (and then flips "up_on").
    static QCoro::Task<bool> likeByKind(DynamicListModel* post, DynamicCardOptions options);
    // "/complaints" type and id of a post kind; `kindText` is the record's own word for it.
    static QString reportType(PostKind kind, const QString& kindText);
    static QString reportId(PostKind kind, const QString& id, const QString& attrId);

    // For tests and the gallery: the tappable regions by name and a tap at a point.
    QStringList regionNames() const;
    std::optional<QRect> regionRect(const QString& name) const;
    void tapAt(QPoint at);
    cards::LikeControl* likeControl() const { return _like; }
    bool hasMoreButton() const;
    int pendingPictures() const { return _pictures->pending(); }
    // The texts the card shows at its present width.
    QStringList shownTexts() const;
    // Where it draws custom emoji pictures at its present width, and their addresses.
    QList<std::pair<QRect, QString>> emojiBoxes() const;
    // The detail form's panels, or null when the post has none.
    VotingOptions* votePanel() const { return _vote; }
    RaffleOptions* rafflePanel() const { return _raffle; }
    // The player of a voice post, or null when the card shows none.
    CommentAudio* voiceTile() const { return _voice; }
    // The characters of its texts handed to line breaking in all, at every width since it was
    // made: a text's length per width when each width was laid out once.
    qint64 charactersLaidOut() const { return _laidOut; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout;
    struct Builder;
    // The layout the card paints and places its children from, at `width`; it stays put until
    // the next bind or the next width it is asked for.
    const Layout& layoutFor(int width) const;
    std::unique_ptr<Layout> buildLayout(int width) const;
    int givenWidth() const;
    std::unique_ptr<Layout> takeMeasured(int width) const;
    void keepMeasured(std::unique_ptr<Layout> measured) const;
    void placeChildren();
    void openMore();
    void go(const std::optional<CardTarget>& target) const;
    static QCoro::Task<bool> likeFromCard(QPointer<DynamicCard> self);
    static QCoro::Task<void> voteFromCard(QPointer<DynamicCard> self, QString optionIds);
    static QCoro::Task<void> raffleFromCard(QPointer<DynamicCard> self);
    void bindPanels();
    void placeVoice(const QRect& box, bool overCover, const QString& clip);

    DynamicCardOptions _options;
    DynamicListModel _post;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    VotingOptions* _vote = nullptr;
    RaffleOptions* _raffle = nullptr;
    CommentAudio* _voice = nullptr;
    bool _voiceOverCover = false;
    QString _votePost; // the post the vote panel (and its selection) belongs to
    bool _voting = false;
    bool _raffling = false;
    mutable std::unique_ptr<Layout> _layout;
    // A post's text may be a body's length, and the card's height is asked at more widths than
    // it is shown at (a scroll area asks with and without its bar, a box layout at its guesses):
    // what was laid out for those is kept here, never painted, until the card takes one of their
    // widths. The layout the card leaves waits here too, for a window resized back.
    mutable std::array<std::unique_ptr<Layout>, 3> _measured;
    mutable std::size_t _nextMeasured = 0;
    mutable qint64 _laidOut = 0;
};

} // namespace kavri
