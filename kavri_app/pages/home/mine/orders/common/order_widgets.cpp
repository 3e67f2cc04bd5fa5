/*
 * Provides the building blocks of the order pages: cards, label-and-value lines, copy links, pill
 * buttons and a picture grid. The builders return widgets without a parent, which the caller's
 * layout takes over. Object names are set where given, and relabelFileSizes relies on such names
 * to find labels in a finished page and change their text in place.
 */
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/selectable_label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/mine_orders_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

namespace kavri::order_widgets {

namespace {

namespace mos = mine_orders_style;

// Places its cells by hand instead of through a layout. The height follows from the width, so the
// size policy, heightForWidth and resizeEvent have to agree; all sizes come from side().
class OrderPictureGrid final : public QWidget {
public:
    OrderPictureGrid(const QStringList& shown, const QStringList& preview) {
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        // The viewer gets the complete preview list whichever cell is tapped, so the addresses are
        // prepared once and each closure holds the list.
        QVariantList all;
        for (const QString& u : preview)
            all << cards::pictureAddress(u);
        for (int i = 0; i < shown.size(); ++i) {
            // `i` counts in `shown` but is used as an index into the preview list, so both lists
            // must have the same order.
            auto* cell = new TapArea(
                [all, i] {
                    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                                         {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), i}});
                },
                this);
            cell->setObjectName(QStringLiteral("orderPicture%1").arg(i));
            cell->setCursor(Qt::PointingHandCursor);
            auto* v = new QVBoxLayout(cell);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(
                ImageHelper::loadCirImage(cards::pictureAddress(shown[i]), 10, {.targetWidth = 240}));
            _cells << cell;
        }
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Adding 2 rounds the division up: 3 pictures give 1 row, 4 give 2. An empty grid returns
        // height 0, as the gap term would otherwise be negative.
        const int rows = int((_cells.size() + 2) / 3);
        return rows == 0 ? 0 : rows * side(width) + (rows - 1) * mos::gridGap;
    }
    QSize sizeHint() const override { return {330, heightForWidth(330)}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int s = side(width());
        // Remainder and quotient give column and row: cell 4 lands in column 1 of row 1, counted
        // from 0.
        for (int i = 0; i < _cells.size(); ++i)
            _cells[i]->setGeometry((i % 3) * (s + mos::gridGap), (i / 3) * (s + mos::gridGap), s, s);
    }

private:
    // Three cells have two gaps between them. The clamp keeps a very narrow grid from going
    // negative and stops cells at 160, so a wide grid leaves space at the right.
    static int side(int width) { return std::clamp((width - 2 * mos::gridGap) / 3, 0, 160); }
    QList<QWidget*> _cells;
};

} // namespace

QWidget* section(QVBoxLayout** inner, const QString& name) {
    auto* box = new QWidget;
    if (!name.isEmpty())
        box->setObjectName(name);
    fillBackground(box, mos::card());
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);
    *inner = v;
    return box;
}

// A given `name` goes to the row, and the value label gets it with "Value" added, so "quantity"
// also yields "quantityValue". `after` may be null.
QWidget* line(const QString& label, const QString& value, const QString& name, QWidget* after) {
    auto* row = new QWidget;
    if (!name.isEmpty())
        row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(textLabel(label, 13, mos::label));
    h->addStretch(1);
    QLabel* v = selectableTextLabel(value, 13, mos::ink());
    if (!name.isEmpty())
        v->setObjectName(QString(name + QStringLiteral("Value")));
    h->addWidget(v);
    if (after)
        h->addWidget(after);
    return row;
}

QWidget* copyLink(const QString& what, const QString& name, const QString& text) {
    auto* link = new TapArea([what] { UtilsHelper::doCopy(what); });
    if (!name.isEmpty())
        link->setObjectName(name);
    link->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(link);
    h->setContentsMargins(6, 0, 0, 0);
    h->addWidget(textLabel(text, 13, mos::primary));
    return link;
}

QPushButton* pill(const QString& text, bool filled, QColor ink) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(30);
    const QColor textColour = ink.isValid() ? ink : (filled ? mos::onPrimary : mos::ink());
    // The first arg call fills %1 with the radius, and the second fills %2 to %5 in one pass. The
    // nested strings resolve their own %1 beforehand, so they don't disturb the outer numbering.
    b->setStyleSheet(
        QStringLiteral("QPushButton{font-size:12px;border-radius:%1px;padding:0 14px;color:%2;%3}"
                       "QPushButton:disabled{background:%4;border:none;color:%5;}")
            .arg(mos::pillRadius)
            .arg(textColour.name(),
                 filled ? QStringLiteral("background:%1;border:none;").arg(mos::primary.name())
                        : QStringLiteral("background:transparent;border:1px solid %1;")
                              .arg(mos::greyButton.name()),
                 mos::greyButton.name(), mos::onPrimary.name()));
    return b;
}

QWidget* pictureGrid(const QStringList& shown, const QStringList& preview, const QString& name) {
    auto* grid = new OrderPictureGrid(shown, preview);
    if (!name.isEmpty())
        grid->setObjectName(name);
    return grid;
}

// Searches all descendants of `body`, and a null body is ignored. The number in the name is the
// index: "fileSize2" takes sizes[2]. A label whose index lies past the end keeps its text, and an
// unchanged text is not set again.
void relabelFileSizes(QWidget* body, const QStringList& sizes) {
    if (!body)
        return;
    // The anchors limit the match to the exact name, so a longer one such as "fileSize2Value" is
    // left alone.
    static const QRegularExpression sizeLabel(QStringLiteral("^fileSize(\\d+)$"));
    for (QLabel* label : body->findChildren<QLabel*>(sizeLabel)) {
        const qsizetype i = sizeLabel.match(label->objectName()).captured(1).toInt();
        if (i < sizes.size() && label->text() != sizes[i])
            label->setText(sizes[i]);
    }
}

} // namespace kavri::order_widgets
