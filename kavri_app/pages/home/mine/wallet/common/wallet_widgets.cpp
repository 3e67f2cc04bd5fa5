/*
 * Builds the small widgets the wallet's pages share out of image icons, one-line labels and a
 * painted button. An account row is laid out once from its constructor arguments and has no setter
 * for them, so a change of binding or selection takes a new row. The icons and labels inside a
 * clickable row let mouse events through, so that a press lands on the row itself. Sizes and
 * colours come largely from the wallet style.
 */
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/theme/wallet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kavri::wallet {

namespace wst = wallet_style;

CashoutRadio::CashoutRadio(int width, int height, bool selected, QWidget* parent)
    : QWidget(parent), _selected(selected) {
    setObjectName(QStringLiteral("cashoutRadio"));
    setFixedSize(width, height);
    // Set by the mark itself, so a row that embeds it receives the click; the mark displays a
    // state and never changes it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new AssetIcon(selected ? QStringLiteral("assets/images/icon_cashout_on.png")
                                        : QStringLiteral("assets/images/icon_cashout_off.png"),
                               QSize(width, height), std::nullopt, this));
}

PayoutAccountRow::PayoutAccountRow(PayoutAccount account, bool bound, bool selected, QWidget* parent)
    : QAbstractButton(parent), _account(account), _bound(bound) {
    setObjectName(account == PayoutAccount::Alipay ? QStringLiteral("accountRow_alipay")
                                                   : QStringLiteral("accountRow_wxpay"));
    setFixedHeight(wst::accountRowHeight);
    setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    auto* icon = new AssetIcon(account == PayoutAccount::Alipay
                                   ? QStringLiteral("assets/images/icon_cashout_alipay.png")
                                   : QStringLiteral("assets/images/icon_cashout_wxpay.png"),
                               QSize(24, 24), std::nullopt, this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(icon);
    QLabel* name = lineLabel(payoutAccountName(account), 15, wst::ink(), true, this);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(name, 1);
    if (bound) {
        // `selected` counts only for a bound account. Without a binding no mark is made and
        // radio() stays null, so callers have to check it.
        _radio = new CashoutRadio(wst::radioSide, wst::radioSide, selected, this);
        l->addWidget(_radio);
    } else {
        QLabel* bind = lineLabel(QStringLiteral("去绑定"), 13, wst::muted(), false, this);
        bind->setObjectName(QStringLiteral("bindText"));
        bind->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(bind);
        l->addWidget(blocks::forwardChevron(this, 12));
    }
}

QSize PayoutAccountRow::sizeHint() const {
    return {240, wst::accountRowHeight};
}

WalletButton::WalletButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(wst::buttonHeight);
    setFont(pixelFont(16, true));
}

// This button has no layout from which a preferred size could be taken, so without the override a
// parent layout would get no usable hint. The width is a starting value that may be stretched; the
// height equals the fixed one.
QSize WalletButton::sizeHint() const {
    return {240, wst::buttonHeight};
}

void WalletButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The enabled state is read at each paint, and QWidget repaints by itself when that state
    // changes.
    p.setBrush(isEnabled() ? wst::accent : wst::buttonIdle);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(wst::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QAbstractButton* closeMark(std::function<void()> onTap, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("closeButton"));
    b->setFlat(true);
    b->setFixedSize(24, 24);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    auto* glyph = new GlyphIcon(LineIcon::close, 16, b);
    glyph->setColor(wst::muted());
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the 16 px glyph in the 24 px button: (24 − 16) / 2 = 4.
    glyph->move(4, 4);
    // The button is the connection's context, so the callback and whatever it captured go away
    // with the button. An empty function is accepted and makes the tap do nothing.
    QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return b;
}

QLabel* lineLabel(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // QLabel otherwise guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    // Inside a list's viewport a label would take the viewport's text role and lose its colour.
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

} // namespace kavri::wallet

#include "moc_wallet_widgets.cpp"
