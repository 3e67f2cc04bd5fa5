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
    QString origin;
    bool isFeed = false;
};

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
    cards::LikeControl* likeControl() const { return _like; }
    int pendingPictures() const { return _pictures->pending(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Layout;
    const Layout& layoutFor(int width) const;
    static QCoro::Task<bool> likeFromTile(QPointer<DynamicDoubleRowCard> self);

    DynamicDoubleRowOptions _options;
    DynamicListModel _post;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    mutable std::unique_ptr<Layout> _layout;
    mutable QHash<QString, QImage> _blurred;
};

} // namespace kavri
