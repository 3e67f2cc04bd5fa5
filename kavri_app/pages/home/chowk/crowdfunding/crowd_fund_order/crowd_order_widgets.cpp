/*
 * Builds the small widgets shared by the order pages and the navigation behind them. Tap handlers
 * copy the ids they need, so they depend on neither the page nor its model after construction. An
 * empty id turns a tap into a no-op, and the header and avatar then also drop the pointing cursor.
 * The two button builders set only the look; connecting the click is left to the caller.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {
namespace cas = crowd_order_style;
} // namespace

QWidget* crowdCampaignHeader(const QString& cover, const QString& title, const QString& cid,
                             QWidget* parent) {
    auto* box = new TapArea(
        [cid] {
            // The time tag is taken at the moment of the tap, not when the header is built, so
            // opening the same campaign again later carries a different tag.
            if (!cid.isEmpty())
                navigation().toNamed(QStringLiteral("/chowk/crowdfunding/detail"),
                                     {{QStringLiteral("id"), cid},
                                      {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}});
        },
        parent);
    box->setObjectName(QStringLiteral("crowdHeader"));
    // Without the campaign's id the header leads nowhere, and does not look as if it did.
    if (cid.isEmpty())
        box->unsetCursor();
    fillBackground(box, cas::card());
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(12);
    // An empty cover is passed on as an empty string instead of being turned into an address. The
    // target width of 164 is twice the 82 pixel side.
    QWidget* picture = ImageHelper::loadCirImage(cover.isEmpty() ? QString() : cards::pictureAddress(cover),
                                                 6, {.targetWidth = 164});
    picture->setFixedSize(cas::coverSide, cas::coverSide);
    h->addWidget(picture, 0, Qt::AlignTop);
    QLabel* name = textLabel(title, 16, cas::ink(), true, box);
    name->setObjectName(QStringLiteral("crowdHeaderTitle"));
    name->setWordWrap(true);
    // Word wrap alone would let a long title grow without limit. Three line spacings plus 2 pixels
    // cap it: with a spacing of 20 the label is at most 62 high.
    name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 3 + 2);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    h->addWidget(name, 1, Qt::AlignTop);
    return box;
}

QWidget* crowdMemberAvatar(const QString& face, const QString& memberId, int side, QWidget* parent) {
    auto* box = new TapArea(
        [memberId] {
            if (!memberId.isEmpty())
                navigation().toNamed(
                    routeText(QStringLiteral("/painter/detail"),
                              {{QStringLiteral("id"), memberId},
                               {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}}));
        },
        parent);
    box->setFixedSize(side, side);
    if (memberId.isEmpty())
        box->unsetCursor();
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    // The literal text "null" counts as no picture, just like an empty string.
    const bool none = face.isEmpty() || face == QLatin1String("null");
    // Half the side as radius makes a circle, and dividing by 2.0 keeps the half for odd sides: 35
    // gives 17.5. The image is requested at twice the side, so 40 asks for 80.
    v->addWidget(ImageHelper::loadCirImage(none ? QString() : cards::pictureAddress(face), side / 2.0,
                                           {.targetWidth = side * 2}));
    return box;
}

// An inactive button only looks grey and keeps the arrow cursor. It stays enabled and still emits
// clicked, so the caller must decide whether to connect it.
QPushButton* crowdBarButton(const QString& text, bool active, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("crowdBarButton"));
    b->setFixedHeight(cas::barButtonHeight);
    b->setFont(pixelFont(15, true));
    b->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:%1px;color:%2;background:%3;}")
                         .arg(cas::barButtonRadius)
                         .arg(cas::onBar.name(), (active ? cas::active : cas::inactive).name()));
    return b;
}

QPushButton* crowdOutlinedButton(const QString& text, bool red, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(26);
    // One colour fills both %1 places, so text and border match. The radius of 13 is half the
    // fixed height of 26, which gives fully round ends.
    const QColor colour = red ? cas::active : cas::downloadIdle;
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                                    "border-radius:13px;padding:0 10px;font-size:12px;}")
                         .arg(colour.name()));
    return b;
}

void openCrowdOrderDetail(const QString& bookNumber) {
    if (bookNumber.isEmpty())
        return;
    navigation().toNamed(
        QStringLiteral("/chowk/crowdfunding/orderDetail"),
        {{QStringLiteral("id"), bookNumber}, {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}});
}

} // namespace kavri
