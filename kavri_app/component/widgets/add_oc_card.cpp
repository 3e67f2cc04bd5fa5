/*
 * Paints a pill with a plus sign whose label and click both follow the number of free slots. A
 * click takes the first case that fits: open the editor, offer to buy a showcase, or offer to
 * spend a card through the task handed to the constructor. The counts are never changed here.
 */
#include "kavri_app/component/widgets/add_oc_card.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/oc_style.h"

#include <QDebug>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kavri {

namespace {

const QString kExtraShowcase = QStringLiteral("/dress_details?id=271361&type=物品");

} // namespace

QVariantMap ocCardParams() {
    return {{QStringLiteral("cate"), QStringLiteral("oc")}};
}

AddOC::AddOC(Count remainCount, Count cardCount, std::function<QCoro::Task<bool>()> usedCards,
             QWidget* parent)
    : QWidget(parent), _remainCount(remainCount.absentAs(0)), _cardCount(cardCount),
      _usedCards(std::move(usedCards)) {
    setObjectName(QStringLiteral("AddOC"));
    setCursor(Qt::PointingHandCursor);
}

QString AddOC::label() const {
    if (!_remainCount.isKnown())
        return QStringLiteral("创建OC");
    return QStringLiteral("还能创建") + _remainCount.text() + QStringLiteral("个");
}

QSize AddOC::sizeHint() const {
    // The 56 covers the text's margins in paintEvent(), 36 on the left and 12 on the right, and
    // leaves 8 spare.
    return {QFontMetrics(pixelFont(oc_style::bodyFontSize)).horizontalAdvance(label()) + 56, 40};
}

void AddOC::tap() {
    // Free slots the record could not count leave it to the editor's save, which the server checks;
    // a card is spent only where the record says no slot is free.
    if (_remainCount.valueOr(1) != 0) {
        navigation().toNamed(QStringLiteral("/oc/add_oc"));
        return;
    }
    // An unknown number of cards counts as 0, so the purchase is offered; from 1 card on, the
    // dialog below asks to spend one.
    if (_cardCount.valueOr(0) < 1) {
        showConfirmDialog(this, QStringLiteral("没有更多OC展柜了，\n是否去购买额外OC展柜？"), [] {
            qInfo().noquote() << QStringLiteral("打开额外OC展柜:") << kExtraShowcase;
            navigation().toNamed(kExtraShowcase);
        });
        return;
    }
    // The dialog's callback holds its own copy instead of this widget, which may be gone by the
    // time the user confirms.
    auto spend = _usedCards;
    showConfirmDialog(this, QStringLiteral("是否使用一个“OC展柜分享卡”，\n自己将获得一个OC永久展柜"),
                      [spend] {
                          if (spend)
                              spawn(spend());
                      });
}

void AddOC::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(oc_style::accent, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The circle ends at x = 30, which leaves a gap of 6 before the label at 36.
    const QRectF circle(14, height() / 2.0 - 8, 16, 16);
    p.drawEllipse(circle);
    p.drawLine(circle.center() - QPointF(4, 0), circle.center() + QPointF(4, 0));
    p.drawLine(circle.center() - QPointF(0, 4), circle.center() + QPointF(0, 4));
    p.setFont(pixelFont(oc_style::bodyFontSize));
    p.setPen(oc_style::accent);
    p.drawText(rect().adjusted(36, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, label());
}

void AddOC::mouseReleaseEvent(QMouseEvent* e) {
    // Dragging off the button before letting go cancels the tap.
    if (rect().contains(e->position().toPoint()))
        tap();
}

} // namespace kavri

#include "moc_add_oc_card.cpp"
