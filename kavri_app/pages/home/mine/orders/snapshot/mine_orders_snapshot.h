#pragma once
// The goods as they were when ordered ("/mine/orders/snapshot"), read-only, in the factory or
// the marketplace layout, with a title bar that turns solid once the header scrolled away, and
// sharing.
#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/goods_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace kavri::snapshot_rules {
// "快递运输：包邮", "快递运输：¥8.00", "线上发货" or nothing.
QString shippingLine(const GoodsEntity& g);
QString tipLine(const GoodsEntity& g);
// The goods type badge, then the tag: made to order ("PreSale" "1") in the virtual goods' tag
// with its own colours, else in the physical goods' one.
QList<commerce::Badge> badges(const GoodsEntity& g);
// "1" once the offset reaches three quarters of the width less 60.
QString titleState(int offset, int windowWidth);
} // namespace kavri::snapshot_rules

namespace kavri {

class MineOrdersSnapshotController final : public Controller {
    Q_OBJECT
public:
    explicit MineOrdersSnapshotController(const RouteInfo& route);
    static std::unique_ptr<MineOrdersSnapshotController> fromRoute(const RouteInfo& route);
    void onInit() override;
    QCoro::Task<void> pullData();

    const std::optional<GoodsEntity>& snapshot() const { return _snapshot; }
    bool isFactory() const { return _factory; }
    bool loaded() const { return _loaded; }
    const QString& titleState() const { return _titleState; }
    void listenToScroll(int offset, int windowWidth);
    // What the share sheet hands on, and the link it makes of it.
    posts::ShareContent shareContent() const;
    QString shareLink() const;

private:
    QString _gid;
    QString _oid;
    bool _factory = false;
    bool _loaded = false;
    std::optional<GoodsEntity> _snapshot;
    QString _titleState = QStringLiteral("0");
};

class MineOrdersSnapshotPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersSnapshotPage(MineOrdersSnapshotController* controller, QWidget* parent = nullptr);
    void openMore();
    void openShare();
    QScrollArea* scroll() const { return _scroll; }

protected:
    // The header and the pictures are as wide as the page.
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildTitle();
    void placeTitle();

    QPointer<MineOrdersSnapshotController> _c;
    QScrollArea* _scroll = nullptr;
    QWidget* _titleRow = nullptr;
    QVBoxLayout* _column = nullptr;
    int _builtWidth = 0;
};

} // namespace kavri
