/*
 * Builds the plan form once in the constructor and afterwards redraws it from the logic. Input
 * goes one way: fields, labels and buttons call the logic's setters, and the logic's updates come
 * back through follow() into refresh(). The right rows are the exception to the fixed layout,
 * since rebuildRights() creates them anew whenever their number changes. Clickable labels and type
 * choices have no click signal of their own, so eventFilter() handles them. The logic is held by a
 * QPointer and tested before use, because it may be gone before the view is.
 */
#include "kavri_app/pages/home/publish/creator_donation/create_creator_donation_view.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pstyle = publish_style;

// The route's "tid" becomes the plan id, and this alone decides between creating and changing: an
// empty one gives a blank form.
std::unique_ptr<CreateCreatorDonationLogic> makeDonationLogic(const RouteInfo& route) {
    return std::make_unique<CreateCreatorDonationLogic>(routeParameter(route, QStringLiteral("tid")));
}

// The page is registered as a side effect of initialising this constant, so no function here has
// to be called for it.
const PageRegistered kCreateCreatorDonationPage =
    registerPage<CreateCreatorDonationView, CreateCreatorDonationLogic>(
        PageName::CreateCreatorDonationView, BindingName::CreateCreatorDonationBinding, &makeDonationLogic);

// A section heading: the label, a red "*" and an optional note.
QWidget* donationHeading(const QString& label, const QString& note = {}) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 16, 0, 8);
    h->setSpacing(2);
    h->addWidget(textLabel(label, pstyle::titleFontSize - 1, pstyle::ink(), true));
    h->addWidget(textLabel(QStringLiteral("*"), pstyle::titleFontSize - 1, pstyle::accent, true));
    if (!note.isEmpty()) {
        h->addSpacing(8);
        h->addWidget(textLabel(note, pstyle::smallFontSize - 1, pstyle::hint()));
    }
    h->addStretch(1);
    return row;
}

QString donationFieldSheet() {
    // The two-argument arg() fills %1 and %2 in one pass, which leaves %3 for the font size.
    // HexArgb keeps the alpha of the colours, which a plain "#RRGGBB" name would lose.
    return QStringLiteral(
               "QLineEdit { border: none; border-radius: 6px; padding: 0 10px; background: %1; color: %2;"
               " font-size: %3px; }")
        .arg(pstyle::fill().name(QColor::HexArgb), pstyle::ink().name(QColor::HexArgb))
        .arg(pstyle::bodyFontSize);
}

} // namespace

CreateCreatorDonationView::CreateCreatorDonationView(CreateCreatorDonationLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("CreateCreatorDonationView"));
    fillBackground(this, pstyle::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(publishTitleBar(QStringLiteral("创建发电方案")));
    QVBoxLayout* column = nullptr;
    // formScroll() hands back the layout of the scrolling form through column. The title bar and
    // the save bar are added to page instead, so they stay in place while the form scrolls.
    page->addWidget(formScroll(&column, this), 1);

    // 1. The type.
    column->addWidget(donationHeading(QStringLiteral("方案类型")));
    auto* types = new QHBoxLayout;
    types->setSpacing(28);
    for (const auto& [value, label] : {std::pair{QStringLiteral("monthly"), QStringLiteral("月费订阅")},
                                       std::pair{QStringLiteral("alone"), QStringLiteral("独立订阅")}}) {
        auto* choice = new QWidget;
        choice->setCursor(Qt::PointingHandCursor);
        // The property ties the widget to its plan type: refresh() compares it with the chosen
        // type and eventFilter() passes it to setPlanType(). Its values must therefore be the ones
        // the service gets as "cate".
        choice->setProperty("planType", value);
        auto* h = new QHBoxLayout(choice);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(textLabel(label, pstyle::bodyFontSize, pstyle::ink()));
        choice->installEventFilter(this);
        types->addWidget(choice);
        _types.append(choice);
    }
    types->addStretch(1);
    column->addLayout(types);

    // 2. The name.
    column->addWidget(donationHeading(QStringLiteral("方案名称")));
    _name = new QLineEdit;
    _name->setPlaceholderText(QStringLiteral("介绍一下你的赞助方案吧~"));
    limitCharacters(_name, CreateCreatorDonationLogic::kMaxText);
    _name->setFixedHeight(40);
    _name->setStyleSheet(donationFieldSheet());
    column->addWidget(_name);
    // setName() does not call update(), so typing does not run refresh(). A setText() from
    // refresh() also lands here and merely stores the same name again.
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setName(t);
    });

    // 3. The price, through the keypad.
    column->addWidget(donationHeading(QStringLiteral("价格"), QStringLiteral("平台将抽取5%作为服务费")));
    _price = textLabel(QString(), pstyle::titleFontSize, pstyle::ink());
    _price->setFixedHeight(40);
    _price->setCursor(Qt::PointingHandCursor);
    // The price is a label and cannot be typed into; a click opens the keypad, and only a
    // confirmed value reaches the logic.
    _price->installEventFilter(this);
    column->addWidget(_price);
    _note = textLabel(QString(), pstyle::smallFontSize, pstyle::hint());
    column->addWidget(_note);

    // 4. The rights.
    column->addWidget(donationHeading(QStringLiteral("权益列表")));
    _rightsCard = new QWidget;
    _rightsColumn = new QVBoxLayout(_rightsCard);
    _rightsColumn->setContentsMargins(0, 0, 0, 0);
    _rightsColumn->setSpacing(6);
    column->addWidget(_rightsCard);
    _addRight = textLabel(QStringLiteral("+ 添加权益选项"), pstyle::bodyFontSize, pstyle::accent);
    _addRight->setCursor(Qt::PointingHandCursor);
    _addRight->installEventFilter(this);
    column->addSpacing(8);
    column->addWidget(_addRight, 0, Qt::AlignRight);
    column->addStretch(1);

    // 5. The button.
    _save = primaryButton(QString());
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(pstyle::inset, 8, pstyle::inset, 12);
    bar->addWidget(_save);
    page->addLayout(bar);
    connect(_save, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->saveTipping());
    });

    dropFocusOnOutsideTap(this);
    follow(logic, this, [this] { refresh(); });
    // A second follower bound to kSaving, the id that save() gives to whileBusy(). It switches the
    // button off during the request without redrawing the whole form.
    follow(
        logic, this, [this] { _save->setEnabled(_logic && !_logic->isSaving()); },
        CreateCreatorDonationLogic::kSaving);
}

void CreateCreatorDonationView::refresh() {
    if (!_logic)
        return;
    for (QWidget* choice : std::as_const(_types)) {
        auto* row = static_cast<QHBoxLayout*>(choice->layout());
        // At the first refresh a row holds just its label, so there is nothing to remove. From
        // then on item 0 is the radio of the last refresh, and it has to go before the new one
        // takes its place.
        if (row->count() > 1)
            delete row->takeAt(0)->widget();
        auto* mark = new CustomizeThemeRadio(choice->property("planType").toString() == _logic->planType());
        // Lets a click on the radio fall through to the choice widget, which is the one
        // eventFilter() watches. Without it a click on the mark itself would select nothing.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->insertWidget(0, mark);
    }
    // Set only when different, because setText() moves the caret to the end of the field even if
    // the text is the same.
    if (_name->text() != _logic->name())
        _name->setText(_logic->name());
    const bool hasPrice = !_logic->price().isEmpty();
    _price->setText(hasPrice ? money::typedWith(u"¥ ", _logic->price()) : QStringLiteral("¥ 请输入金额"));
    // The prompt shown while no price is set uses the hint colour, a real price the ink colour.
    // The palette is set at each refresh, since the label may change from one state to the other.
    QPalette pal = _price->palette();
    pal.setColor(QPalette::WindowText, hasPrice ? pstyle::ink() : pstyle::hint());
    _price->setPalette(pal);
    _note->setText(_logic->planType() == QLatin1String("monthly")
                       ? QStringLiteral("购买后一个月内解锁本方案权益")
                       : QStringLiteral("单次支付，永久解锁本方案权益，无需续费"));
    _save->setText(_logic->isEditing() ? QStringLiteral("修改方案") : QStringLiteral("创建方案"));
    rebuildRights();
}

// Keeps the rows in step with the logic's rights. With an equal count only differing texts are
// written; with another count all rows are thrown away and built again. From the rights A, B, C,
// removing B leaves two against three shown, so new rows 0 and 1 are made for A and C.
void CreateCreatorDonationView::rebuildRights() {
    // Rebuilt only when rows come or go, so a field keeps its caret while typing.
    if (_shownRights == int(_logic->rights().size())) {
        for (int i = 0; i < _rightFields.size(); ++i)
            if (_rightFields[i]->text() != _logic->rights().at(i).text)
                _rightFields[i]->setText(_logic->rights().at(i).text);
        return;
    }
    // A row may be the one whose close mark is being handled: it leaves the layout now and goes
    // once that is done.
    for (QWidget* row : std::as_const(_rightRows)) {
        _rightsColumn->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    _rightRows.clear();
    _rightFields.clear();
    for (int i = 0; i < _logic->rights().size(); ++i) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit(_logic->rights().at(i).text);
        // There are three hints, so they repeat: rows 0, 1 and 2 show one each and row 3 starts
        // again with the first.
        field->setPlaceholderText(_logic->rightHints.at(i % 3));
        limitCharacters(field, CreateCreatorDonationLogic::kMaxText);
        field->setFixedHeight(40);
        field->setStyleSheet(donationFieldSheet());
        auto* remove = new QPushButton(QStringLiteral("✕"));
        remove->setFlat(true);
        remove->setFixedSize(28, 28);
        remove->setCursor(Qt::PointingHandCursor);
        h->addWidget(field, 1);
        h->addWidget(remove);
        // The row number is captured by value and is right only as long as no row is added or
        // removed. That holds because each such change alters the count and so leads to new rows
        // with new numbers.
        connect(field, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (_logic)
                _logic->setRightText(i, t);
        });
        connect(remove, &QPushButton::clicked, this, [this, i] {
            if (_logic)
                _logic->removeRights(i);
        });
        _rightsColumn->addWidget(row);
        row->show();
        _rightRows.append(row);
        _rightFields.append(field);
    }
    // An empty list hides the card, so it takes no room between the heading and the link for
    // adding a right.
    _rightsCard->setVisible(!_logic->rights().isEmpty());
    _shownRights = int(_logic->rights().size());
}

void CreateCreatorDonationView::openPrice() {
    if (!_logic)
        return;
    // The callback holds its own guarded pointer to the logic and not the view, so confirming
    // after the logic is gone does nothing.
    QPointer<CreateCreatorDonationLogic> logic = _logic;
    KeypadOptions options;
    options.title = QStringLiteral("充电金额");
    options.type = KeypadType::normal;
    options.initialValue = _logic->price();
    options.allowDecimal = true;
    // Yuan, matching the floor of 500 fen in save(); a change to one needs the same change in the
    // other.
    options.min = 5;
    options.max = 10000;
    options.onConfirm = [logic](const QString& value) {
        if (logic)
            logic->setPrice(value);
    };
    showNumericKeypad(this, options);
}

// Acts on the release of the mouse button over the price, the add link or a type choice. The event
// is then passed on to the base class and not swallowed, so the watched widget still gets it.
bool CreateCreatorDonationView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && _logic) {
        if (watched == _price) {
            openPrice();
        } else if (watched == _addRight) {
            _logic->addRights();
        } else if (auto* w = qobject_cast<QWidget*>(watched); w && _types.contains(w)) {
            _logic->setPlanType(w->property("planType").toString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavri

#include "moc_create_creator_donation_view.cpp"
