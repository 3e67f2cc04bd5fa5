/*
 * Builds ready-styled widgets for pages to place in their own layouts. Each function returns a
 * widget owned by the parent it is given, and keeps no state afterwards. Colours are written into
 * style sheets when a widget is built or a badge is set, so a later change of palette needs the
 * widget rebuilt or its style set again.
 */
#include "kavri_app/component/widgets/plan_widgets.h"

#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/theme/plan_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace kavri {

namespace ps = plan_style;

// The bar is only created as a child of the page; placing it in a layout is left to the caller.
QWidget* planTitleBar(QWidget* page, const QString& title, QWidget* trailing, std::function<void()> onBack) {
    auto* bar = new QWidget(page);
    // Named as the standard bar, so that a column's header leaves out the title it would show twice.
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setFixedHeight(48);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 12, 6);
    row->setSpacing(8);
    auto* back = new QPushButton(QStringLiteral("‹"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(26, 26);
    back->setFont(pixelFont(22, true));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    // As the standard bar's arrow: the back keys do its work, so it takes no keyboard focus (and
    // shows no focus frame when the page opens).
    back->setFocusPolicy(Qt::NoFocus);
    back->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;color:") + ps::ink().name() +
                                QStringLiteral(";background:transparent;}")));
    const QPointer<QWidget> owner(page);
    // The page is the connection's context, so the handler is dropped when the page is destroyed.
    // The guarded pointer adds a check at the moment of the click. A given onBack replaces the
    // closing entirely and has to close the page itself if that is wanted.
    QObject::connect(back, &QPushButton::clicked, page, [owner, onBack] {
        if (onBack)
            onBack();
        else if (owner)
            closePanelPage(owner);
    });
    row->addWidget(back);
    QLabel* heading = textLabel(title, 17, ps::ink(), true, bar);
    heading->setObjectName(QStringLiteral("planTitle"));
    row->addWidget(heading);
    if (trailing) {
        // The bar takes ownership of the trailing widget, which then gets all the width the title
        // leaves. Without one, the stretch below takes that width and keeps the title at the left.
        trailing->setParent(bar);
        row->addWidget(trailing, 1);
    } else {
        row->addStretch(1);
    }
    return bar;
}

QPushButton* planButton(const QString& text, bool red, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedHeight(36);
    b->setMinimumWidth(88);
    b->setFont(pixelFont(14, true));
    b->setCursor(Qt::PointingHandCursor);
    const QColor fill = red ? ps::accent : ps::greyButton;
    const QColor ink = red ? ps::onAccent : ps::greyButtonText;
    // The radius of 18 is half the fixed height of 36, which makes both ends full half circles;
    // change the two together.
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:18px;padding:0 16px;background:") +
                fill.name() + QStringLiteral(";color:") + ink.name() + QStringLiteral(";}")));
    return b;
}

QLabel* planHeading(const QString& text, int pixelSize, QWidget* parent) {
    return textLabel(text, pixelSize, ps::ink(), true, parent);
}

QWidget* planPicture(const QString& path, int width, int height, qreal radius, QWidget* parent) {
    LoadStateBuilder states;
    states.width = width;
    states.height = height;
    auto* view = new NetworkImageView(ImageSource(cards::pictureAddress(path), 1, width * 2), states, parent);
    view->setFixedSize(width, height);
    // A radius of half the side turns a square picture into a circle, for example 20 for a picture
    // of 40 by 40.
    view->setRadii(CornerRadii::all(radius));
    return view;
}

QLabel* planBadge(QWidget* parent) {
    auto* badge = new Label(parent);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(pixelFont(10, true));
    // An explicitly hidden child stays hidden when its parent is shown. setPlanBadge() changes
    // only text and look, so the caller must also call show().
    badge->hide();
    return badge;
}

void setPlanBadge(QLabel* badge, const QString& count, bool plainDot) {
    badge->setText(plainDot ? QString() : count);
    // The height decides the shape, as the corner radius is h / 2: 4 for the dot of 8, 8 for the
    // count badge of 16. The minimum width equals the height, and the count's side padding of 4
    // keeps longer numbers off the round ends.
    const int h = plainDot ? 8 : 16;
    if (plainDot)
        badge->setFixedSize(h, h);
    else
        badge->setFixedHeight(h);
    badge->setMinimumWidth(h);
    badge->setStyleSheet(QString(QStringLiteral("QLabel{border-radius:") + QString::number(h / 2) +
                                 (plainDot ? QStringLiteral("px;padding:0;background:")
                                           : QStringLiteral("px;padding:0 4px;background:")) +
                                 ps::dot.name() + QStringLiteral(";color:") + ps::onAccent.name() +
                                 QStringLiteral(";}")));
}

} // namespace kavri
