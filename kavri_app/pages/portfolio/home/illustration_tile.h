/*
 * Declares the tile as a row bound to one work at a time: bind() replaces the stored work, and the
 * cover, label and texts are derived from it whenever they are needed.
 */
#pragma once
// The waterfall tile of an artwork in the section's list: cover (veiled with the unlock label
// while locked), title and like control.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/home_illustration_model.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace kavri {

namespace cards {
class CardPictures;
class LikeControl;
} // namespace cards

class IllustrationTile final : public BoundRow<HomeIllustrationModel> {
    Q_OBJECT
public:
    using LikeHandler = std::function<QCoro::Task<bool>(QString id)>;
    explicit IllustrationTile(LikeHandler onLike, QWidget* parent = nullptr);
    void bind(const HomeIllustrationModel& work, int index) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // At 180 wide the cover takes 240 and the footer 58, so the hint is 180 by 298.
    QSize sizeHint() const override { return {180, heightForWidth(180)}; }
    cards::LikeControl* likeControl() const { return _like; }
    int pendingPictures() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF coverRect() const;
    std::optional<QRectF> unlockRect() const;
    HomeIllustrationModel _work;
    LikeHandler _onLike;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    // Blurred covers by picture address, filled when a locked work is first painted with its
    // picture and emptied by bind().
    QHash<QString, QImage> _veiled;
};

} // namespace kavri
