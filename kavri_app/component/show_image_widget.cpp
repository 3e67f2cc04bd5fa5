/*
 * Builds one view per picture address, lays the views out and turns a click on one into a jump to
 * the photo viewer. The geometry has a single source, cellRect(): resizeEvent() places the views
 * with it and heightForWidth() derives the height from it. Clicks arrive through an event filter,
 * which finds the picture by the index stored on the clicked view.
 */
#include "kavri_app/component/show_image_widget.h"

#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/framework/core/navigation.h"

#include <QEvent>
#include <QMouseEvent>

namespace kavri {

namespace {
// A lone picture shows at its own size; until it is known, a square of this side.
constexpr int kSingleSide = 160;
} // namespace

ShowImageWidget::ShowImageWidget(QStringList urls, QWidget* parent)
    : QWidget(parent), _urls(std::move(urls)) {
    setObjectName(QStringLiteral("showImageWidget"));
    for (int i = 0; i < _urls.size(); ++i) {
        auto* cell = new NetworkImageView(ImageSource(_urls[i]), {}, this);
        cell->setRadii(CornerRadii::all(kRadius));
        cell->setCursor(Qt::PointingHandCursor);
        // eventFilter() reads this index back from the view, so it must match the position in
        // _urls.
        cell->setProperty("cellIndex", i);
        cell->installEventFilter(this);
        _cells.append(cell);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ShowImageWidget::columns() const {
    const auto n = _urls.size();
    if (n <= 1)
        return 1;
    return n == 2 || n == 4 ? 2 : 3;
}

// Four pictures at width 300 leave 230 px usable, so a side is (230 - 6) / 2 = 112 and cell 3 lies
// at (118, 118). An index outside the list gives a null rectangle.
QRect ShowImageWidget::cellRect(int index, int width) const {
    if (index < 0 || index >= _urls.size())
        return {};
    if (_urls.size() == 1)
        return QRect(0, 0, std::min(width, kSingleSide), kSingleSide);
    const int cols = columns();
    const int usable = width - (cols == 2 ? kTwoColumnInset : 0);
    const int side = std::max(0, (usable - (cols - 1) * kSpacing) / cols);
    const int row = index / cols;
    const int col = index % cols;
    return QRect(col * (side + kSpacing), row * (side + kSpacing), side, side);
}

int ShowImageWidget::heightForWidth(int width) const {
    if (_urls.isEmpty())
        return 0;
    // The last cell is in the lowest row, so its lower edge is the height. QRect::bottom() is top
    // + height - 1, hence the added 1.
    return cellRect(int(_urls.size()) - 1, width).bottom() + 1;
}

QSize ShowImageWidget::sizeHint() const {
    const int w = 300;
    return QSize(w, heightForWidth(w));
}

void ShowImageWidget::resizeEvent(QResizeEvent*) {
    for (int i = 0; i < _cells.size(); ++i)
        _cells[i]->setGeometry(cellRect(i, width()));
}

bool ShowImageWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        return true; // the release on the same cell is the tap
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            previewImage(watched->property("cellIndex").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShowImageWidget::previewImage(int index) const {
    QVariantList list;
    for (const QString& url : _urls)
        list << url;
    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                         {{QStringLiteral("imgList"), list}, {QStringLiteral("index"), index}});
}

} // namespace kavri

#include "moc_show_image_widget.cpp"
