#include "kavri_app/pages/home/chowk/plan/order/detail/manuscript_grid.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QFontMetricsF>
#include <algorithm>

namespace kavri {

using commerce::px;

ManuscriptGrid::ManuscriptGrid(UploadSlots* manuscripts, QString uploadTime, std::function<void(int)> remove,
                               QWidget* parent)
    : PaintedCard(parent), _manuscripts(manuscripts), _uploadTime(std::move(uploadTime)),
      _remove(std::move(remove)) {
    setObjectName(QStringLiteral("manuscriptGrid"));
    // A painted card's fixed height is the one measured at the width it had when made (a new
    // widget's 100 px: a grid a few pixels a cell); in the card it takes the height its cells need at
    // the width it is given.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (manuscripts)
        connect(manuscripts, &UploadSlots::changed, this, [this] { relayout(); });
}

QRectF ManuscriptGrid::cellBox(int index, double width) {
    const double w = std::max(0.0, (width - (kColumns - 1) * kColumnGap) / kColumns);
    const double h = w / kCellAspect;
    return {(index % kColumns) * (w + kColumnGap), (index / kColumns) * (h + kRowGap), w, h};
}

void ManuscriptGrid::lay(Canvas& c, double width) {
    c.height = 0;
    const QList<UploadSlot> items = _manuscripts ? _manuscripts->items() : QList<UploadSlot>();
    if (items.isEmpty())
        return;
    const QFont timeFont = px(10);
    const double timeHeight = std::ceil(QFontMetricsF(timeFont).height());
    double bottom = 0;
    for (int i = 0; i < items.size(); ++i) {
        const UploadSlot& item = items.at(i);
        const QRectF cell = cellBox(i, width);
        const QRectF picture(cell.x(), cell.y(), cell.width(), cell.width());
        c.picture(picture, item.isDone() ? item.paths.shownUrl : kUploading, kPictureRadius);
        const double marksTop = picture.bottom() + 6;
        const QRectF download(cell.x(), marksTop, kMark, kMark);
        const QRectF remove(cell.right() - kMark, marksTop, kMark, kMark);
        c.picture(download, kDownloadMark);
        c.picture(remove, kDeleteMark);
        const QString url = item.isDone() ? item.paths.shownUrl : QString();
        c.region(QStringLiteral("download:") + QString::number(i), download, [url] {
            if (url.isEmpty())
                return;
            ImageUtil::checkPermission({}, [url] { spawn(ImageUtil::saveOriginal(url)); }, {});
        });
        c.region(QStringLiteral("delete:") + QString::number(i), remove, [this, i] { callCopy(_remove, i); });
        const QRectF time(cell.x(), download.bottom() + 4, cell.width(), timeHeight);
        if (!_uploadTime.isEmpty())
            c.elided(time, _uploadTime, timeFont, cards::timeText());
        // A cell narrower than its picture, marks and time need keeps them whole below it.
        bottom = std::max({bottom, cell.bottom(), time.bottom()});
    }
    c.height = bottom;
}

} // namespace kavri

#include "moc_manuscript_grid.cpp"
