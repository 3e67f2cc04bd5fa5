#include "kavri_app/pages/home/publish/goods/price/publish_goods_price_dialog.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_rules.h"
#include "kavri_app/theme/goods_publish_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace gpd = goods_publish_style;

QPushButton* priceKey(const QString& text) {
    auto* key = new QPushButton(text);
    key->setFixedHeight(50);
    key->setFocusPolicy(Qt::NoFocus); // typing goes to the sheet
    key->setCursor(Qt::PointingHandCursor);
    key->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:6px;font-size:22px;}")
            .arg(gpd::keyFill.name(), gpd::ink().name()));
    return key;
}

// A label whose tap runs an action.
class PriceTapLabel final : public Label {
public:
    PriceTapLabel(const QString& text, std::function<void()> onTap) : Label(text), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setPixelSize(gpd::bodyFontSize);
        setFont(f);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, gpd::secondary());
        setPalette(pal);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
};

QWidget* priceDividerLine() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    fillBackground(line, gpd::panel());
    return line;
}

QString priceHighlight(const QString& text) {
    return QString(QStringLiteral("<span style=\"color:") + gpd::accent.name() +
                   QStringLiteral(";font-weight:bold\">") + text.toHtmlEscaped() + QStringLiteral("</span>"));
}

} // namespace

PublishGoodsPriceDialog::PublishGoodsPriceDialog(GoodsPriceOptions options, PanelClose close, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _close(std::move(close)) {
    setObjectName(QStringLiteral("PublishGoodsPriceDialog"));
    setFocusPolicy(Qt::StrongFocus);
    fillBackground(this, gpd::card());
    _priceText = goods_rules::initialPriceText(_options.initialPrice, _options.allowDecimal);
    recompute();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* top = new QWidget;
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(gpd::inset, 14, gpd::inset, 8);
    tv->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->addWidget(textLabel(QStringLiteral("商品定价"), gpd::titleFontSize, gpd::ink(), true));
    head->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"));
    ok->setObjectName(QStringLiteral("priceConfirm"));
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-size:%2px;font-weight:bold;}")
                          .arg(gpd::accent.name())
                          .arg(gpd::titleFontSize));
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    head->addWidget(ok);
    tv->addLayout(head);
    auto* field = new PriceTapLabel(QString(), [this] { setKeyboardVisible(true); });
    field->setObjectName(QStringLiteral("priceField"));
    _price = field;
    _price->setMinimumHeight(48);
    tv->addWidget(_price);
    tv->addWidget(textLabel(hintText(), gpd::smallFontSize, gpd::muted()));
    auto figureRow = [&](QWidget* label, QLabel** value) {
        auto* h = new QHBoxLayout;
        h->addWidget(label);
        h->addStretch(1);
        *value = textLabel(QString(), gpd::bodyFontSize, gpd::ink());
        h->addWidget(*value);
        tv->addLayout(h);
    };
    QLabel* markValue = nullptr;
    figureRow(textLabel(QStringLiteral("商品定价"), gpd::bodyFontSize, gpd::secondary()), &markValue);
    _mark = markValue;
    auto* rateLabel = new PriceTapLabel(QStringLiteral("手续费率 ⓘ"), [this] { explain(false); });
    rateLabel->setObjectName(QStringLiteral("priceRateLabel"));
    QLabel* rateValue = nullptr;
    figureRow(rateLabel, &rateValue);
    rateValue->setText(rateText());
    tv->addWidget(priceDividerLine());
    auto* incomeLabel = new PriceTapLabel(QStringLiteral("实际收入 ⓘ"), [this] { explain(true); });
    incomeLabel->setObjectName(QStringLiteral("priceIncomeLabel"));
    QLabel* incomeValue = nullptr;
    figureRow(incomeLabel, &incomeValue);
    _income = incomeValue;
    QFont bold = _income->font();
    bold.setBold(true);
    _income->setFont(bold);
    v->addWidget(top);

    _keys = new QWidget;
    fillBackground(_keys, gpd::keypadGround);
    auto* kv = new QVBoxLayout(_keys);
    kv->setContentsMargins(8, 0, 8, 12);
    kv->setSpacing(6);
    auto* hide = new QPushButton(QStringLiteral("︾"));
    hide->setObjectName(QStringLiteral("priceHideKeys"));
    hide->setFocusPolicy(Qt::NoFocus);
    hide->setFlat(true);
    hide->setFixedHeight(28);
    hide->setCursor(Qt::PointingHandCursor);
    connect(hide, &QPushButton::clicked, this, [this] { setKeyboardVisible(false); });
    kv->addWidget(hide);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    const QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                           QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                           QStringLiteral("."), QStringLiteral("0"), QStringLiteral("x")};
    for (int i = 0; i < keys.size(); ++i) {
        const QString key = keys.at(i);
        const bool blank = key == QLatin1String(".") && !_options.allowDecimal;
        QPushButton* b = priceKey(blank ? QString() : key == QLatin1String("x") ? QStringLiteral("⌫") : key);
        b->setObjectName(QString(QStringLiteral("priceKey_") + key));
        if (!blank)
            connect(b, &QPushButton::clicked, this, [this, key] { setPrice(key); });
        grid->addWidget(b, i / 3, i % 3);
    }
    kv->addLayout(grid);
    v->addWidget(_keys);
    v->addStretch(1);
    refresh();
}

QString PublishGoodsPriceDialog::hintText() const {
    return QString(money::typedWith(u"请您填写 ¥", goods_rules::shortPriceText(_options.minPrice)) +
                   QStringLiteral("-30000范围内的价格"));
}

QString PublishGoodsPriceDialog::rateText() const {
    return QString(QString::number(_options.feePercent) + QStringLiteral("%"));
}

QSize PublishGoodsPriceDialog::sizeHint() const {
    return {375, _keyboardVisible ? kHeightWithKeys : kHeightWithoutKeys};
}

void PublishGoodsPriceDialog::recompute() {
    const goods_rules::PriceFigures figures =
        goods_rules::priceFigures(_priceText, _options.feeType, _options.feePercent);
    _markPriceText = figures.markPrice;
    _incomeText = figures.income;
}

void PublishGoodsPriceDialog::setPrice(const QString& key) {
    const QString next = goods_rules::keyedPrice(_priceText, key, _options.allowDecimal);
    if (next == _priceText)
        return;
    _priceText = next;
    recompute();
    refresh();
}

void PublishGoodsPriceDialog::refresh() {
    if (!_price)
        return;
    if (_priceText.isEmpty()) {
        _price->setText(QString(QStringLiteral("<span style=\"color:") + gpd::muted().name() +
                                QStringLiteral(";font-size:22px\">¥ 请输入数字</span>")));
    } else {
        _price->setText(QString(money::typedWith(u"<span style=\"font-size:30px;font-weight:bold\">¥ ",
                                                 _priceText.toHtmlEscaped()) +
                                QStringLiteral("</span>")));
    }
    _mark->setText(money::typedWith(u"¥", _markPriceText));
    _income->setText(money::typedWith(u"¥", _incomeText));
    _keys->setVisible(_keyboardVisible);
    updateGeometry();
}

void PublishGoodsPriceDialog::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (event->key() == Qt::Key_Backspace) {
        setPrice(QStringLiteral("x"));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
    } else if (text.size() == 1 && (text.at(0).isDigit() || text == QLatin1String("."))) {
        setPrice(text);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PublishGoodsPriceDialog::setKeyboardVisible(bool visible) {
    if (_keyboardVisible == visible)
        return;
    _keyboardVisible = visible;
    refresh();
}

void PublishGoodsPriceDialog::confirm() {
    if (_done)
        return;
    QString text = _priceText;
    if (!text.isEmpty()) {
        const Money value = goods_rules::priceOfText(text).value_or(Money());
        if (value < _options.minPrice) {
            feedback().toast(
                QString(QStringLiteral("金额最少不能低于") + goods_rules::shortPriceText(_options.minPrice)),
                ToastKind::Info);
            return;
        }
    } else {
        text = QStringLiteral("0");
    }
    _done = true;
    const auto onConfirm = _options.onConfirm;
    if (_close)
        _close();
    if (onConfirm)
        onConfirm(text);
}

void PublishGoodsPriceDialog::explain(bool income) {
    const QString body =
        income ? QString(QStringLiteral("系统会计算您设置的商品标价在收取手续费后的") +
                         priceHighlight(QStringLiteral("单笔实际收入")) +
                         QStringLiteral("。当交易完成后，实际收入将会进入您的") +
                         priceHighlight(QStringLiteral("墨舟账户钱包")) + QStringLiteral("。"))
               : QString(QStringLiteral("使用商品功能完成交易的合作，平台将收取您设置的商品标价的") +
                         priceHighlight(rateText()) + QStringLiteral("作为手续费。"));
    showDialogFor(this, [body](PanelClose) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("priceExplanation"));
        box->setFixedWidth(306);
        fillBackground(box, gpd::card());
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(20, 20, 20, 20);
        QLabel* l = textLabel(QString(), gpd::bodyFontSize, gpd::ink());
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        l->setText(body);
        v->addWidget(l);
        return box;
    });
}

void showGoodsPriceDialog(QWidget* context, GoodsPriceOptions options) {
    const PanelBuilder builder = [options](PanelClose close) -> QWidget* {
        auto* dialog = new PublishGoodsPriceDialog(options, close);
        dialog->setFocus(); // taken once the sheet shows
        return dialog;
    };
    // Over the page that asked: in its column when it is in one (the goods' variant setup opened in
    // a column asks from there too), over its window otherwise.
    if (!showPanelSheetFor(context, builder))
        WindowSheet::show(context, builder);
}

} // namespace kavri

#include "moc_publish_goods_price_dialog.cpp"
