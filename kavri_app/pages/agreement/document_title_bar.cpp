/*
 * Lays out a fixed-height row with a back arrow on the left and a centred title. A click on the
 * arrow runs the callback handed in at construction or, without one, goes back through the shared
 * navigator.
 */
#include "kavri_app/pages/agreement/document_title_bar.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/start_style.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kavri {

DocumentTitleBar::DocumentTitleBar(const QString& title, QWidget* parent, std::function<void()> onBack)
    : QWidget(parent) {
    const StartStyle& s = StartStyle::current();
    setObjectName(QStringLiteral("documentTitleBar"));
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    auto* back = new QPushButton(QStringLiteral("‹"), this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(40, 40);
    back->setCursor(Qt::PointingHandCursor);
    back->setFont(StartStyle::font(30));
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
                            .arg(StartStyle::css(s.ink)));
    // onBack is captured by value, so it outlives the constructor's argument and lasts as long as
    // the connection.
    connect(back, &QPushButton::clicked, this, [onBack] {
        if (onBack)
            onBack();
        else
            navigation().back();
    });
    _title = new QLabel(title, this);
    _title->setObjectName(QStringLiteral("documentTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setFont(StartStyle::font(17, true));
    _title->setStyleSheet(QStringLiteral("color:%1;").arg(StartStyle::css(s.ink)));
    row->addWidget(back);
    row->addWidget(_title, 1);
    // Balances the 40 pixel arrow on the left; without it the title would be centred in the
    // remaining space and sit right of the middle.
    row->addSpacing(40);
}

} // namespace kavri
