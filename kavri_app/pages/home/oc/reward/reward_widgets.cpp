/*
 * Supplies small painted marks, a level badge, medals and a vote button for the reward pages. The
 * marks draw themselves from their current size and the shared style colours, and the tappable
 * ones hand a tap to a callback given at construction. paintVoteMark is a free function, so the
 * vote mark can be drawn by another painter as well as by its own widget.
 */
#include "kavri_app/pages/home/oc/reward/reward_widgets.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/oc_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavri::oc_reward {

namespace ost = oc_style;

VoteMark::VoteMark(int side, QWidget* parent) : QWidget(parent) {
    setFixedSize(side, side);
}

void paintVoteMark(QPainter& p, const QRectF& box) {
    // The caller's painter comes back unchanged: the shift, the pen and the render hint are undone
    // by the restore at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    // All measures are shares of the shorter side. With s = 20 the body is 18 by 11.2 and the
    // notches have a radius of 2.4. In an oblong box the mark stays at the top left and is not
    // centred.
    const double s = std::min(box.width(), box.height());
    QPainterPath body;
    body.addRoundedRect(QRectF(s * 0.05, s * 0.22, s * 0.9, s * 0.56), s * 0.12, s * 0.12);
    QPainterPath notches;
    notches.addEllipse(QPointF(s * 0.05, s * 0.5), s * 0.12, s * 0.12);
    notches.addEllipse(QPointF(s * 0.95, s * 0.5), s * 0.12, s * 0.12);
    p.fillPath(body.subtracted(notches), ost::rankVote);
    // The line never gets thinner than one pixel, which takes effect below s = 12.5.
    p.setPen(QPen(ost::giftText, std::max(1.0, s * 0.08)));
    p.drawLine(QPointF(s * 0.4, s * 0.34), QPointF(s * 0.4, s * 0.66));
    p.restore();
}

void VoteMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintVoteMark(p, QRectF(rect()));
}

HelpMark::HelpMark(QColor ink, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _ink(std::move(ink)), _onTap(std::move(onTap)) {
    setFixedSize(18, 18);
    setObjectName(QStringLiteral("rulesMark"));
    // Without a callback the mark is mere decoration and keeps the normal cursor.
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
}

void HelpMark::tap() {
    callCopy(_onTap);
}

void HelpMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_ink, 1.2));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setFont(pixelFont(11, true));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
}

void HelpMark::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
}

IntimacyBadge::IntimacyBadge(QString level, QWidget* parent) : QWidget(parent), _text(std::move(level)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize IntimacyBadge::sizeHint() const {
    // The extra 28 cover the heart and the margins: the text starts at 18 and ends 4 before the
    // edge, which leaves 6 to spare. A text 20 wide makes a badge of 48.
    return {QFontMetrics(pixelFont(10, true)).horizontalAdvance(_text) + 28, 16};
}

void IntimacyBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ost::intimateBadge);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    paintIcon(p, LineIcon::heartFilled, QRectF(4, 2, 12, 12), ost::intimateText);
    p.setPen(ost::intimateText);
    p.setFont(pixelFont(10, true));
    p.drawText(QRectF(18, 0, width() - 22, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
}

// Counts from 0, so 0 to 2 are the first three ranks; any other index gives an empty path.
QString medalAsset(int index) {
    switch (index) {
    case 0:
        return QStringLiteral("assets/images/icon_oc_rank_first.png");
    case 1:
        return QStringLiteral("assets/images/icon_oc_rank_second.png");
    case 2:
        return QStringLiteral("assets/images/icon_oc_rank_third.png");
    default:
        return {};
    }
}

QWidget* medal(int index, int side) {
    auto* icon = new AssetIcon(medalAsset(index), QSize(side, side));
    // The name counts from 1: index 0 becomes medal1.
    icon->setObjectName(QStringLiteral("medal%1").arg(index + 1));
    return icon;
}

QPushButton* voteButton(std::function<void()> onTap, int height, QWidget* parent) {
    QPushButton* b = oc_widgets::button(QStringLiteral("投票"), ost::rankAccent, true, parent);
    b->setObjectName(QStringLiteral("voteButton"));
    b->setFixedHeight(height);
    b->setCursor(Qt::PointingHandCursor);
    // The button owns the callback through this connection, so both go together. Calling an empty
    // std::function would throw, hence the check.
    QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return b;
}

} // namespace kavri::oc_reward
