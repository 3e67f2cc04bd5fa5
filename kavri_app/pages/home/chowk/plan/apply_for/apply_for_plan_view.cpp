#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_view.h"

#include "kavri_app/component/dialogs/calendar_picker.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ps = plan_style;

std::unique_ptr<ApplyForPlanLogic> makeApplyForPlan(const RouteInfo& route) {
    return std::make_unique<ApplyForPlanLogic>(route);
}

const PageRegistered kApplyForPlanPage = registerPage<ApplyForPlanView, ApplyForPlanLogic>(
    PageName::ApplyForPlanView, BindingName::ApplyForPlanBinding, &makeApplyForPlan);

// One tappable row of the form: the label, the value or its grey hint, and a chevron.
QPushButton* applyFieldRow(const QString& label, const QString& value, const QString& hint, QWidget* parent) {
    auto* row = new QPushButton(parent);
    row->setObjectName(label);
    row->setFlat(true);
    row->setFixedHeight(50);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;}"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    // The row's style sheet would set its labels' colour too: each label says its own.
    const auto rowLabel = [row](const QString& text, int size, const QColor& ink, bool bold) {
        QLabel* l = textLabel(text, size, ink, bold, row);
        l->setStyleSheet(QString(QStringLiteral("color:") + ink.name() + QStringLiteral(";")));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    line->addWidget(rowLabel(label, 14, ps::ink(), true));
    line->addStretch(1);
    QLabel* shownValue =
        rowLabel(value.isEmpty() ? hint : value, 14, value.isEmpty() ? ps::muted() : ps::ink(), false);
    shownValue->setObjectName(QStringLiteral("fieldValue"));
    line->addWidget(shownValue);
    line->addWidget(rowLabel(QStringLiteral("›"), 16, ps::muted(), false));
    return row;
}

QWidget* applyLabelItem(const QString& glyph, const QString& text, QWidget* parent) {
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(textLabel(glyph, 13, ps::ink(), item));
    row->addWidget(textLabel(text, 12, ps::ink(), item));
    return item;
}

// The calendar sheet of the start date, headed "预计开始时间".
QWidget* startDateSheet(const QDate& today, const std::optional<QDate>& chosen,
                        std::function<void(QDate)> onDay, PanelClose close) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("startDateSheet"));
    fillBackground(sheet, ps::card());
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(12, 12, 12, 16);
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    head->addWidget(planHeading(QStringLiteral("预计开始时间"), 16, sheet));
    head->addStretch(1);
    auto* shut = new QPushButton(QStringLiteral("×"), sheet);
    shut->setFlat(true);
    shut->setFixedSize(28, 28);
    QObject::connect(shut, &QPushButton::clicked, sheet, [close] { close(); });
    head->addWidget(shut);
    column->addLayout(head);
    CalendarOptions o;
    o.firstDate = today;
    o.initialDate = chosen.value_or(today);
    o.lastDate = planLastStartDay(today);
    o.dayLabel = QStringLiteral("开始");
    o.isAllButton = true;
    o.onConfirm = [close, onDay](const QDate& day) {
        close();
        onDay(day);
    };
    column->addWidget(new MyCalendarDatePicker(o, sheet));
    return sheet;
}

} // namespace

ApplyForPlanView::ApplyForPlanView(ApplyForPlanLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("applyForPlanView"));
    fillBackground(this, ps::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addWidget(planTitleBar(this, QStringLiteral("应征企划")));
    auto* bar = new QWidget(this);
    bar->setFixedHeight(64);
    fillBackground(bar, ps::card());
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    _confirm = planButton(QStringLiteral("确认"), true, bar);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    barRow->addWidget(_confirm);
    _column->addWidget(bar);
    const QPointer<ApplyForPlanLogic> c(logic);
    connect(_confirm, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->applyPlan());
    });
    if (logic) {
        // Sent: back to the plan, which reads itself again.
        connect(logic, &ApplyForPlanLogic::applied, this, [] { navigation().back(); });
        follow(logic, this, [this] { rebuild(); });
    }
    rebuild();
}

QPushButton* ApplyForPlanView::fieldRow(const QString& label) const {
    return _body ? _body->findChild<QPushButton*>(label) : nullptr;
}

namespace {

QWidget* applyPlanTitle(const std::optional<PlanDetailModel>& plan, QWidget* content) {
    auto* title = new QWidget(content);
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(16, 14, 16, 10);
    titleColumn->setSpacing(8);
    titleColumn->addWidget(planHeading(plan ? ValueUtil::orEmpty(plan->Title) : QString(), 18, title));
    titleColumn->addWidget(textLabel(plan ? planBudgetText(plan->AmountMin, plan->AmountMax) : QString(), 16,
                                     ps::price, true, title));
    auto* labels = new QHBoxLayout;
    labels->addWidget(
        applyLabelItem(QStringLiteral("▣"), plan ? ValueUtil::orEmpty(plan->Cate) : QString(), title));
    labels->addStretch(1);
    labels->addWidget(applyLabelItem(
        QStringLiteral("◷"),
        QString((plan ? ValueUtil::orEmpty(plan->PreEndTime) : QString()) + QStringLiteral(" 截稿")), title));
    labels->addStretch(1);
    labels->addWidget(applyLabelItem(QStringLiteral("◉"),
                                     plan && plan->IsOpen == QStringLiteral("1")
                                         ? QStringLiteral("允许公开展示")
                                         : QStringLiteral("不允许公开展示"),
                                     title));
    titleColumn->addLayout(labels);
    return title;
}

} // namespace

void ApplyForPlanView::rebuild() {
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("applyForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ps::card());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    _body = scroll;
    _column->insertWidget(1, scroll, 1);
    if (!_logic) {
        scroll->setWidget(content);
        return;
    }
    const std::optional<PlanDetailModel>& plan = _logic->planDetail();

    column->addWidget(applyPlanTitle(plan, content));

    auto* fixed = new QWidget(content);
    auto* fixedRow = new QHBoxLayout(fixed);
    fixedRow->setContentsMargins(16, 8, 16, 8);
    fixedRow->addWidget(textLabel(QStringLiteral("交付节点"), 14, ps::ink(), true, fixed));
    fixedRow->addStretch(1);
    fixedRow->addWidget(textLabel(QStringLiteral("成稿"), 14, ps::secondary(), fixed));
    column->addWidget(fixed);

    addFieldRows(column, content);

    // The works to show: each with its remove mark, then the add cell while fewer than three.
    column->addWidget(worksSection(content));
    column->addStretch(1);
    scroll->setWidget(content);
    _confirm->setEnabled(!_logic->submitting());
}

void ApplyForPlanView::addFieldRows(QVBoxLayout* column, QWidget* content) {
    const QString amount = _logic->amount();
    QPushButton* fee = applyFieldRow(QStringLiteral("期望稿酬"), money::typedWith(u"¥", amount),
                                     QStringLiteral("设置稿酬预算"), content);
    connect(fee, &QPushButton::clicked, this, [this] { openAmountKeypad(); });
    column->addWidget(fee);
    if (!amount.isEmpty()) {
        auto* income = new QWidget(content);
        income->setObjectName(QStringLiteral("incomeRow"));
        auto* incomeRow = new QHBoxLayout(income);
        incomeRow->setContentsMargins(16, 4, 16, 8);
        incomeRow->addWidget(textLabel(QStringLiteral("实际收入"), 14, ps::ink(), true, income));
        incomeRow->addWidget(textLabel(QStringLiteral("服务费 5%"), 12, ps::muted(), income));
        incomeRow->addStretch(1);
        QLabel* value = textLabel(money::withSign(u"¥", planIncome(amount)), 14, ps::ink(), income);
        value->setObjectName(QStringLiteral("incomeValue"));
        incomeRow->addWidget(value);
        column->addWidget(income);
    }
    QPushButton* start = applyFieldRow(QStringLiteral("预计开始时间"),
                                       _logic->beginTime() ? planDayText(*_logic->beginTime()) : QString(),
                                       QStringLiteral("设置预计开始时间"), content);
    connect(start, &QPushButton::clicked, this, [this] { openCalendar(); });
    column->addWidget(start);
    const QString days = _logic->days();
    QPushButton* needed = applyFieldRow(QStringLiteral("完成稿件所需时间"),
                                        days.isEmpty() ? QString() : QString(days + QStringLiteral("天")),
                                        QStringLiteral("设置预计完成稿件所需时间"), content);
    connect(needed, &QPushButton::clicked, this, [this] { openDaysKeypad(); });
    column->addWidget(needed);
}

QWidget* ApplyForPlanView::worksSection(QWidget* content) {
    auto* works = new QWidget(content);
    auto* worksColumn = new QVBoxLayout(works);
    worksColumn->setContentsMargins(16, 12, 16, 8);
    auto* worksHead = new QHBoxLayout;
    worksHead->addWidget(textLabel(QStringLiteral("选择展示作品"), 14, ps::ink(), true, works));
    worksHead->addWidget(textLabel(QString(QString::number(_logic->images().size()) + QStringLiteral("/3")),
                                   12, ps::muted(), works));
    worksHead->addStretch(1);
    worksColumn->addLayout(worksHead);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const QList<PlanSampleWork>& chosen = _logic->images();
    const QPointer<ApplyForPlanLogic> c(_logic);
    for (int i = 0; i < chosen.size(); ++i) {
        auto* cell = new QWidget(works);
        cell->setFixedSize(100, 100);
        QWidget* picture = planPicture(chosen[i].image, 100, 100, 6, cell);
        picture->move(0, 0);
        auto* remove = new QPushButton(QStringLiteral("×"), cell);
        remove->setObjectName(QStringLiteral("removeWork"));
        remove->setFixedSize(20, 20);
        remove->move(78, 2);
        connect(remove, &QPushButton::clicked, this, [c, i] {
            if (c)
                c->removeImage(i);
        });
        grid->addWidget(cell, 0, i);
    }
    _addCell = nullptr;
    if (chosen.size() < ApplyForPlanLogic::kMaxWorks) {
        auto* add = addWorkCell(works);
        grid->addWidget(add, 0, chosen.size());
        _addCell = add;
    }
    grid->setColumnStretch(3, 1);
    worksColumn->addLayout(grid);
    return works;
}

QPushButton* ApplyForPlanView::addWorkCell(QWidget* works) {
    const QPointer<ApplyForPlanLogic> c(_logic);
    auto* add = new QPushButton(QStringLiteral("+\n添加例图"), works);
    add->setObjectName(QStringLiteral("addWorkCell"));
    add->setFixedSize(100, 100);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QString(QStringLiteral("QPushButton{border:1px dashed ") + ps::muted().name() +
                               QStringLiteral(";border-radius:6px;color:") + ps::muted().name() +
                               QStringLiteral(";background:transparent;}")));
    connect(add, &QPushButton::clicked, this, [c] {
        if (!c)
            return;
        QVariantList already;
        for (const PlanSampleWork& w : c->images())
            already << QVariantMap{{QStringLiteral("url"), w.image},
                                   {QStringLiteral("Path"), w.path},
                                   {QStringLiteral("Proid"), w.proid}};
        navigation().toNamed(QStringLiteral("/mine/choicePortfolio"),
                             {{QStringLiteral("isChoice"), true},
                              {QStringLiteral("image"), already},
                              {QStringLiteral("max"), ApplyForPlanLogic::kMaxWorks}},
                             [c](const QVariant& result) {
                                 if (!c || result.typeId() != QMetaType::QVariantList)
                                     return;
                                 QList<PlanSampleWork> picked;
                                 for (const QVariant& v : result.toList()) {
                                     const QVariantMap m = v.toMap();
                                     // The picker names a work's picture "url".
                                     picked << PlanSampleWork{m.value(QStringLiteral("url")).toString(),
                                                              m.value(QStringLiteral("Path")).toString(),
                                                              m.value(QStringLiteral("Proid")).toString()};
                                 }
                                 c->addImage(picked);
                             });
    });
    return add;
}

void ApplyForPlanView::openAmountKeypad() {
    if (!_logic)
        return;
    const QPointer<ApplyForPlanLogic> c(_logic);
    KeypadOptions o;
    o.initialValue = _logic->amount();
    o.max = 9999;
    o.min = 50;
    o.type = KeypadType::royalty;
    o.title = QStringLiteral("期望稿酬");
    o.previewLabel = QStringLiteral("预计收入");
    o.hintText = QStringLiteral("点击填写稿酬报价");
    o.minMessage = QStringLiteral("最低预算不可小于¥50");
    o.showAfterFee = true;
    o.onConfirm = [c](const QString& text) {
        if (c)
            c->setAmount(text);
    };
    showNumericKeypad(this, o);
}

void ApplyForPlanView::openDaysKeypad() {
    if (!_logic)
        return;
    const QPointer<ApplyForPlanLogic> c(_logic);
    KeypadOptions o;
    o.initialValue = _logic->days();
    o.type = KeypadType::day;
    o.title = QStringLiteral("预计用时");
    o.hintText = QStringLiteral("点击填写预计用时");
    o.onConfirm = [c](const QString& text) {
        if (c)
            c->setDays(text);
    };
    showNumericKeypad(this, o);
}

void ApplyForPlanView::openCalendar() {
    if (!_logic)
        return;
    const QPointer<ApplyForPlanLogic> c(_logic);
    const QDate today = _logic->today();
    const std::optional<QDate> chosen = _logic->beginTime();
    showSheetFor(this, [today, chosen, c](PanelClose close) {
        return startDateSheet(
            today, chosen,
            [c](QDate day) {
                if (c)
                    c->setBeginTime(day);
            },
            close);
    });
}

} // namespace kavri

#include "moc_apply_for_plan_view.cpp"
