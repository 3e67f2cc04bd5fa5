#pragma once
// The tile of a two-column post waterfall: a cover, title or text, topic chip and author row
// with its like control, chosen by the item's kind. Built once, bound to many records.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/models/dynamic_list_model.h"

#include <QHash>
#include <memory>

namespace kavri {

struct DynamicDoubleRowOptions {
    std::function<QCoro::Task<bool>(QString id)> onLike; // answers whether the server said yes
    ItemLike onLikeItem;                                 // as the post card's
    ViewTypeChange onViewType;                           // as the post card's
    // The action menu's callbacks, each after the user confirmed: delete the post with that id,
    // pin ("1") or unpin ("0") it, hide goods shares.
    std::function<QCoro::Task<void>(QString id)> onDelete;
    std::function<QCoro::Task<void>(QString pin)> onTop;
    std::function<void()> onNotInterested;
    QString origin;
    bool isFeed = false;
    // A long press (or a right click) opens the action menu; the home feed's tiles have it.
    bool enableLongPress = false;
};

// What the tile's action menu is built from: the post sheet's values, with the own flag and
// the pin flag taken as they stand ("0" only when the record has none).
PostSheetValues doubleRowSheetValues(const DynamicListModel& post);
// The entries of the tile's action menu. Pinning and deleting are offered on every own post and
// ask first; without the page's callback a confirmed choice does nothing.
QList<cards::SheetEntry> doubleRowSheetEntries(const PostSheetValues& values,
                                               const DynamicDoubleRowOptions& options, QWidget* context);

class CommentAudio;

class DynamicDoubleRowCard final : public BoundRow<DynamicListModel> {
    Q_OBJECT
public:
    explicit DynamicDoubleRowCard(DynamicDoubleRowOptions options = {}, QWidget* parent = nullptr);
    ~DynamicDoubleRowCard() override;

    void bind(const DynamicListModel& post, int index = 0) override;
    const DynamicListModel& record() const { return _post; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The height of the text block of a text-only post in a tile of `width`: 140 with the text
    // centred while it needs less, else the text's own height up to 210.
    static int textBlockHeight(const QString& text, int width);

    std::optional<QRect> regionRect(const QString& name) const;
    void tapAt(QPoint at);
    // What a long press at a point does: copies the post's text over its text, else opens the
    // action menu when the tile has one. The menu is handed to `shown` (tests look at it).
    void longPressAt(QPoint at, std::function<void(cards::ActionSheet*)> shown = {});
    const DynamicDoubleRowOptions& options() const { return _options; }
    cards::LikeControl* likeControl() const { return _like; }
    // The player of a voice post, or null when the tile shows none.
    CommentAudio* voiceTile() const { return _voice; }
    int pendingPictures() const { return _pictures->pending(); }
    // The texts the card shows at its present width.
    QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void cancelHold();
    struct Layout;
    struct Builder;
    const Layout& layoutFor(int width) const;
    static QCoro::Task<bool> likeFromTile(QPointer<DynamicDoubleRowCard> self);

    DynamicDoubleRowOptions _options;
    DynamicListModel _post;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    CommentAudio* _voice = nullptr;
    mutable std::unique_ptr<Layout> _layout;
    QPoint _pressedAt;
    int _holdTimer = 0;
    bool _held = false; // the press became a long press: its release is no tap
};

} // namespace kavri
