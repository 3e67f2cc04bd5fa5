#pragma once
// The painter's manuscripts of the current node as the upload card shows them: three cells a row,
// each a square picture (the upload animation while its file is on the way) over a row with the
// download and delete marks, then the node's upload time. It follows the slots itself, so an
// upload that finishes shows without the page being built again.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"

#include <QPointer>
#include <functional>

namespace kavri {

class UploadSlots;

class ManuscriptGrid final : public commerce::PaintedCard {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr double kColumnGap = 16;
    static constexpr double kRowGap = 24;
    static constexpr double kCellAspect = 0.7; // a cell's width over its height
    static constexpr double kPictureRadius = 10;
    static constexpr double kMark = 20;
    inline static const QString kUploading = QStringLiteral("assets/2024/upload.gif");
    inline static const QString kDownloadMark =
        QStringLiteral("assets/images/icon_plan_order_image_download.png");
    inline static const QString kDeleteMark =
        QStringLiteral("assets/images/icon_plan_order_image_delete.png");

    // `remove` takes a cell's index (the controller's deleteNodeImage).
    ManuscriptGrid(UploadSlots* manuscripts, QString uploadTime, std::function<void(int)> remove,
                   QWidget* parent = nullptr);

    // A cell's box for a grid of `width`.
    static QRectF cellBox(int index, double width);

protected:
    void lay(Canvas& c, double width) override;

private:
    QPointer<UploadSlots> _manuscripts;
    QString _uploadTime;
    std::function<void(int)> _remove;
};

} // namespace kavri
