#pragma once
// The tile of an artwork in a waterfall grid: cover (under a lock veil while the creator's plan
// is not unlocked), title, creator and like control. The grid opens the work on a tap; the tile
// answers only its unlock button, creator and like control, and lets every other tap through
// to the grid. Built once, bound to many records.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/models/home_illustration_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <memory>

namespace kavri {

class IllustrationCard final : public BoundRow<HomeIllustrationModel> {
    Q_OBJECT
public:
    // Sends the like toggle of the work with that id; answers whether the server said yes.
    using LikeHandler = std::function<QCoro::Task<bool>(QString id)>;
    explicit IllustrationCard(LikeHandler onLike = {}, QWidget* parent = nullptr);
    ~IllustrationCard() override;

    void bind(const HomeIllustrationModel& work, int index = 0) override;
    const HomeIllustrationModel& record() const { return _work; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The cover address: "coverUrl", else the first picture, else empty.
    static QString coverOf(const HomeIllustrationModel& work);
    // The cover's height in a tile of `width`: the picture's own height at that width, held
    // between 100 and 240 (the empty-picture placeholder is square).
    static int coverHeight(QSize picture, int width);

    // For tests and the gallery: the tappable regions ("unlock", "creator") and a tap at a
    // point, which answers false when the tap belongs to the grid.
    std::optional<QRect> regionRect(const QString& name) const;
    bool tapAt(QPoint at);
    cards::LikeControl* likeControl() const { return _like; }
    int pendingPictures() const { return _pictures->pending(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Layout;
    const Layout& layoutFor(int width) const;

    LikeHandler _onLike;
    HomeIllustrationModel _work;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    mutable std::unique_ptr<Layout> _layout;
    QPoint _pressedAt;
};

} // namespace kavri
