/*
 * Builds two sheets, one for picking an address and one for entering a tracking number, and the
 * functions that show them. The address sheet is laid out once in its constructor from the options
 * it is given: a header, a link to the address list, then either an empty view or one card per
 * address. Its taps ask the shared _gate first and stop when pass() says no. Closing goes through
 * the callback supplied by the host, or back through navigation when there is none.
 * showAddressDialog offers the sheet to a column panel first and falls back to the window.
 */
#include "kavri_app/component/dialogs/address_dialogs.h"

#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"
#include "kavri_app/utils/route_builder.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Share of the window's height that the address sheet asks for in sizeHint.
constexpr double kSheetShare = 0.6;

struct AddressColours {
    QColor sheet;
    QColor card;
    QColor name;
    QColor line;
};

// Gives either the current theme's colours or the fixed light set. The values fill AddressColours
// by position, so their order must follow its fields: sheet, card, name, line.
AddressColours addressColours(bool useTheme) {
    if (useTheme) {
        const MyColorsTheme& c = dialogThemeColors();
        return {c.background, c.container, c.baseTitleColor, c.secondaryTextColor};
    }
    return {ThemeConfig::lightBackground, ThemeConfig::lightContainer, DialogColors::black,
            DialogColors::darkGrey};
}

class CheckMark final : public QWidget {
public:
    explicit CheckMark(bool marked) : _marked(marked) {
        setFixedSize(DialogMetrics::iconSize, DialogMetrics::iconSize);
        // The mark lies on a card, and a click on it has to reach that card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintRoundCheck(p, QRectF(rect()), _marked, ThemeConfig::lightPrimary);
    }

private:
    bool _marked;
};

// A tappable card that paints its own rounded fill.
class AddressCard final : public DialogTapRow {
public:
    // The fill is fixed at construction, so a card does not follow a later theme change.
    explicit AddressCard(QColor fill) : _fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()), DialogMetrics::sheetRadius, DialogMetrics::sheetRadius);
    }

private:
    QColor _fill;
};

// Lets clicks go through the label to the row behind it. It returns the same pointer, so a label
// can be wrapped while it is being added to a layout.
QLabel* passLabel(QLabel* label) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

AddressDialog::AddressDialog(AddressDialogOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("addressDialog"));
    qDebug().noquote()
        << QStringLiteral("[panel] AddressDialog 构建：onDismiss=%1（true 为栏内浮层，false 为整窗底部弹层）")
               .arg(_options.onDismiss ? QStringLiteral("true") : QStringLiteral("false"));
    const AddressColours colours = addressColours(_options.useThemeColours);
    auto* surface = new DialogSurface(colours.sheet, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, ThemeMetrics::spacingM, DialogMetrics::sideMargin,
                               0);
    column->setSpacing(ThemeMetrics::spacingS);

    _header = new DialogTapRow;
    _header->setObjectName(QStringLiteral("addressHeader"));
    auto* head = new QHBoxLayout(_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->addStretch(1);
    head->addWidget(
        passLabel(dialogLabel(_options.isReturn ? QStringLiteral("退货地址") : QStringLiteral("收货地址"),
                              colours.name, dialogFont(DialogMetrics::textL, true))));
    head->addStretch(1);
    head->addWidget(
        passLabel(dialogLabel(QStringLiteral("✕"), DialogColors::grey, dialogFont(DialogMetrics::textL))));
    column->addWidget(_header);
    // The whole header row closes the sheet, not just the cross, which is a label that lets the
    // mouse through.
    connect(_header, &QAbstractButton::clicked, this, [this] {
        if (_gate.pass())
            closeSheet();
    });

    auto* manageRow = new QHBoxLayout;
    manageRow->addStretch(1);
    _manage = new DialogTextButton(QStringLiteral("管理"), ThemeConfig::lightPrimary,
                                   dialogFont(DialogMetrics::textL));
    _manage->setObjectName(QStringLiteral("addressManage"));
    manageRow->addWidget(_manage);
    column->addLayout(manageRow);
    connect(_manage, &QAbstractButton::clicked, this, [this] {
        // The same sheet serves both kinds of address, so the list page is chosen by isReturn.
        openPage(routeText(_options.isReturn ? QStringLiteral("/settings/address/list/return")
                                             : QStringLiteral("/settings/address/list/shipping"),
                           {{QStringLiteral("fromType"), QStringLiteral("fromType")}}));
    });

    if (_options.addresses.isEmpty()) {
        EmptyViewOptions empty;
        empty.title = QStringLiteral("还没有填写收货地址，点击去添加收货地址");
        empty.titleColor = dialogThemeColors().baseTitleColor;
        empty.backgroundColor = colours.card;
        // The tap goes through openPage like the link above, so it shares the gate and the step
        // before navigation.
        empty.onTap = [this] {
            openPage(routeText(QStringLiteral("/settings/address/add/shipping"),
                               {{QStringLiteral("fromType"), QStringLiteral("order")}}));
        };
        _empty = new EmptyView(empty);
        column->addWidget(_empty, 1);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The scroll area, its viewport and the list inside it are separate widgets. The viewport
        // and the list fill their own backgrounds, so both need the sheet's colour or the default
        // window colour would show between the cards.
        QPalette sheetPalette = scroll->palette();
        sheetPalette.setColor(QPalette::Window, colours.sheet);
        scroll->setPalette(sheetPalette);
        scroll->viewport()->setPalette(sheetPalette);
        scroll->viewport()->setAutoFillBackground(true);
        auto* list = new QWidget;
        list->setPalette(sheetPalette);
        list->setAutoFillBackground(true);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(ThemeMetrics::spacingS);
        for (const AddressModel& a : _options.addresses) {
            const QString id = a.AId.value_or(QString());
            // An address without an id is never marked, even if the selected id is empty too. With
            // "7" selected and the ids "", "7" and "9", only the second card gets the mark.
            const bool marked = _options.selectedId && !id.isEmpty() && id == *_options.selectedId;
            auto* card = new AddressCard(colours.card);
            auto* h = new QHBoxLayout(card);
            h->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingM, ThemeMetrics::spacingM,
                                  ThemeMetrics::spacingM);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(ThemeMetrics::spacingXs);
            auto* first = new QHBoxLayout;
            first->setSpacing(ThemeMetrics::spacingM);
            auto* name = passLabel(dialogLabel(a.FirstName.value_or(QString()), colours.name,
                                               dialogFont(DialogMetrics::textM, true)));
            // Limits a long name so that it leaves room for the phone number in the same row.
            name->setMaximumWidth(160);
            first->addWidget(name);
            first->addWidget(passLabel(dialogLabel(a.Phone.value_or(QString()), colours.name,
                                                   dialogFont(DialogMetrics::textM, true))));
            first->addStretch(1);
            texts->addLayout(first);
            auto* region =
                passLabel(dialogLabel(QStringList{a.Province.value_or(QString()), a.City.value_or(QString()),
                                                  a.Area.value_or(QString())}
                                          .join(QLatin1Char(' ')),
                                      colours.line, dialogFont(DialogMetrics::textS)));
            // Region and street may wrap, so a long address makes its card taller instead of
            // wider.
            region->setWordWrap(true);
            texts->addWidget(region);
            auto* line = passLabel(dialogLabel(a.AddressLine1.value_or(QString()), colours.line,
                                               dialogFont(DialogMetrics::textS)));
            line->setWordWrap(true);
            texts->addWidget(line);
            h->addLayout(texts, 1);
            h->addWidget(new CheckMark(marked));
            card->setProperty("addressId", id);
            rows->addWidget(card);
            // _cards and _marked grow together, one entry per address, so an index means the same
            // card in both.
            _cards << card;
            _marked << marked;
            // The id is captured by value because the loop's variables are gone by the time of the
            // click.
            connect(card, &QAbstractButton::clicked, this, [this, id] {
                if (!_gate.pass())
                    return;
                // Calling a local copy keeps the function alive for the whole call, even if
                // _options changes meanwhile. The choice is reported before the sheet closes.
                const auto onSelect = _options.onSelect;
                if (onSelect)
                    onSelect(id);
                closeSheet();
            });
        }
        // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
        rows->addStretch(1);
        scroll->setWidget(list);
        // The stretch gives the list the height left under the header and the link; the empty view
        // gets the same share in the other branch.
        column->addWidget(scroll, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
}

// An index outside the list answers false.
bool AddressDialog::isMarked(int card) const {
    return _marked.value(card);
}

// Inside a window 800 high this asks for 480. The fixed 480 is for a sheet that is its own window,
// where measuring the window would mean measuring itself.
QSize AddressDialog::sizeHint() const {
    const QWidget* window = this->window();
    const int h = window && window != this ? int(window->height() * kSheetShare) : 480;
    return {QWidget::sizeHint().width(), h};
}

void AddressDialog::closeSheet() {
    // The callback is moved out of _options before it runs, so it cannot be called a second time
    // and stays alive in the local even if closing tears down its owner. With no callback the
    // sheet is taken to be a route, and going back removes it.
    if (auto close = std::exchange(_options.onDismiss, {}))
        close();
    else
        navigation().back();
}

// The step before navigation runs first; for a sheet opened by showAddressDialog it is the close
// itself, so the sheet is told to close before the new page opens. No member is read after that
// call, and changes here should keep it so.
void AddressDialog::openPage(const QString& route) {
    if (!_gate.pass())
        return;
    if (_options.onBeforeNavigate)
        _options.onBeforeNavigate();
    navigation().toNamed(route);
}

// Both callbacks are stored and used only by the confirm button. Unlike the address sheet, this
// one has no header row that closes it.
ShipDialog::ShipDialog(std::function<void(const QString&, const QString&)> onConfirm, PanelClose close,
                       QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _close(std::move(close)) {
    setObjectName(QStringLiteral("shipDialog"));
    auto* surface = new DialogSurface(DialogColors::white, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin, DialogMetrics::sideMargin);
    auto* head = new QHBoxLayout;
    head->addWidget(
        dialogLabel(QStringLiteral("快递单号"), DialogColors::black, dialogFont(DialogMetrics::textL, true)));
    head->addStretch(1);
    _confirm =
        new DialogTextButton(QStringLiteral("确认"), DialogColors::white, dialogFont(DialogMetrics::textXs));
    _confirm->setObjectName(QStringLiteral("shipConfirm"));
    _confirm->setFill(ThemeConfig::lightPrimary, DialogMetrics::buttonRadius);
    head->addWidget(_confirm);
    column->addLayout(head);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("trackingField"));
    _field->setPlaceholderText(QStringLiteral("快递单号"));
    _field->setFont(dialogFont(DialogMetrics::textM));
    // The field itself enforces the limit, for typed and pasted text alike, so the confirm handler
    // does not check the length.
    _field->setMaxLength(DialogMetrics::trackingLimit);
    _field->setFrame(false);
    column->addWidget(_field);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    // Mirrors each edit into _trackingNumber, which the confirm handler reads instead of the
    // field.
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& t) { _trackingNumber = t; });
    connect(_confirm, &QAbstractButton::clicked, this, [this] {
        // Here the gate is only queried. pass() comes after the check for an empty number, so a
        // tap refused with the toast never reaches it and the user can fill in the number and
        // confirm again.
        if (_gate.used())
            return;
        // Only an empty text is refused; the number is not trimmed, so blanks count as content.
        if (_trackingNumber.isEmpty()) {
            feedback().toast(QStringLiteral("发货信息不完整"), ToastKind::Info);
            return;
        }
        _gate.pass();
        // Copied before the close, so the callback gets the text as it stood at the tap. Closing
        // comes first, which means that anything the callback shows follows the request to close
        // this sheet.
        const QString number = _trackingNumber;
        callCopy(_close);
        callCopy(_onConfirm, _courier, number);
    });
    // Puts the cursor in the field, so typing can begin without a click.
    _field->setFocus();
}

void showAddressDialog(QWidget* context, AddressDialogOptions options) {
    // The builder keeps its own copy of the options and copies them again for each dialog, because
    // it may be handed to both show functions below. The host's close replaces any onDismiss or
    // onBeforeNavigate that the caller had set.
    const PanelBuilder inColumn = [options](PanelClose close) -> QWidget* {
        AddressDialogOptions o = options;
        o.onDismiss = close;
        o.onBeforeNavigate = close;
        return new AddressDialog(std::move(o));
    };
    // True means that a panel has taken the sheet; showing it over the window as well would give
    // two.
    if (showPanelSheetFor(context, inColumn))
        return;
    // Over the window the sheet stands for a route of its own: it closes through its own close.
    showWindowSheet(context, inColumn, true);
}

void showShipDialog(QWidget* context, std::function<void(const QString&, const QString&)> onConfirm) {
    // onConfirm is captured by value, so the builder does not depend on this function's parameter,
    // and close is moved on into the dialog.
    showWindowSheet(
        context,
        [onConfirm](PanelClose close) -> QWidget* { return new ShipDialog(onConfirm, std::move(close)); },
        false);
}

} // namespace kavri

#include "moc_address_dialogs.cpp"
