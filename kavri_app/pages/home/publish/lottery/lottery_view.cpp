#include "kavri_app/pages/home/publish/lottery/lottery_view.h"

#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/publish_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace pstyle = publish_style;

namespace {

struct LotteryMethod {
    const char* value;
    const char* label;
};
constexpr LotteryMethod kLotteryMethods[] = {{"doReview", "评论"}, {"doLike", "点赞"}, {"doFav", "收藏"}};

// A section heading with its red "*".
QWidget* lotteryHeading(const QString& title, const QString& note = {}) {
    auto* label = new Label;
    label->setTextFormat(Qt::RichText);
    QString html = QStringLiteral("<b>") + title.toHtmlEscaped() +
                   QStringLiteral("</b><span style=\"color:") + pstyle::accent.name() +
                   QStringLiteral("\"> *</span>");
    if (!note.isEmpty())
        html += QStringLiteral("<span style=\"color:") + pstyle::hint().name() +
                QStringLiteral("; font-size:12px\"> ") + note.toHtmlEscaped() + QStringLiteral("</span>");
    label->setText(html);
    label->setStyleSheet(QStringLiteral("font-size: %1px; color: %2;")
                             .arg(pstyle::titleFontSize - 1)
                             .arg(pstyle::ink().name()));
    label->setContentsMargins(0, 14, 0, 6);
    return label;
}

QString lotteryChipSheet(bool on) {
    return QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 15px; padding: 0 18px;"
                          " background: %2; color: %3; font-size: 13px; }")
        .arg((on ? pstyle::accent : pstyle::fill()).name(QColor::HexArgb),
             (on ? QColor(pstyle::accent.red(), pstyle::accent.green(), pstyle::accent.blue(), 24)
                 : pstyle::fill())
                 .name(QColor::HexArgb),
             (on ? pstyle::accent : pstyle::ink()).name(QColor::HexArgb));
}

// A box that opens a chooser: its text and an arrow.
QWidget* lotteryBox(QLabel** text, std::function<void()> onTap, const QString& tail = {}) {
    auto* box = new TapArea(std::move(onTap));
    box->setCursor(Qt::PointingHandCursor);
    box->setFixedHeight(44);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(pstyle::fill().name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    *text = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink());
    (*text)->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(*text, 1);
    if (!tail.isEmpty()) {
        auto* t = textLabel(tail, pstyle::bodyFontSize, pstyle::ink());
        t->setStyleSheet(QStringLiteral("background: transparent;"));
        row->addWidget(t);
    }
    return box;
}

} // namespace

LotteryLogic::LotteryLogic(const LotteryViewArgs& args) {
    _title = args.title.value_or(QString());
    _description = args.description.value_or(QString());
    _methods = args.methods.value_or(QStringList());
    _condition = args.condition.value_or(QStringLiteral("all"));
    _count = args.count.value_or(QString());
    if (args.month && args.day && args.hour && args.minute)
        _drawTime = PickerDateTime{0, *args.month, *args.day, *args.hour, *args.minute, 0};
}

void LotteryLogic::setTitle(const QString& text) {
    _title = text;
    update({QStringLiteral("title")});
}

void LotteryLogic::setDescription(const QString& text) {
    _description = text;
    update({QStringLiteral("description")});
}

void LotteryLogic::setCondition(const QString& condition) {
    _condition = condition;
    update();
}

void LotteryLogic::toggleMethod(const QString& method) {
    if (_methods.contains(method))
        _methods.removeAll(method);
    else
        _methods.append(method);
    update();
}

void LotteryLogic::setAgreement(bool agreed) {
    _agreed = agreed;
    update();
}

void LotteryLogic::setCount(const QString& count) {
    _count = count;
    update();
}

QString LotteryLogic::chooseDrawTime(const PickerDateTime& picked) {
    // The dialog already settled the year (a date earlier in the year than today is next year's),
    // so a day chosen across the new year is kept rather than refused as past.
    const QDateTime now = clock().now();
    const int year = picked.year && *picked.year != 0 ? *picked.year : now.date().year();
    const QDateTime at(QDate(year, picked.month.value_or(1), picked.day.value_or(1)),
                       QTime(picked.hour.value_or(0), picked.minute.value_or(0), 59));
    if (at < now)
        return QStringLiteral("开奖时间必须大于现在");
    PickerDateTime kept = picked;
    kept.year = year;
    _drawTime = kept;
    update();
    return {};
}

QString LotteryLogic::drawTimeText() const {
    if (!_drawTime)
        return QStringLiteral("请选择开奖时间");
    const int year =
        _drawTime->year && *_drawTime->year != 0 ? *_drawTime->year : clock().now().date().year();
    return QStringLiteral("%1/%2/%3 %4:%5:59")
        .arg(year)
        .arg(_drawTime->month.value_or(0))
        .arg(_drawTime->day.value_or(0))
        .arg(_drawTime->hour.value_or(0))
        .arg(_drawTime->minute.value_or(0));
}

LotteryLogic::Confirm LotteryLogic::confirm() const {
    if (!_agreed)
        return {std::nullopt, QStringLiteral("请阅读协议")};
    if (_title.isEmpty())
        return {std::nullopt, QStringLiteral("填写抽奖标题")};
    if (_description.isEmpty())
        return {std::nullopt, QStringLiteral("填写抽奖描述")};
    if (_methods.isEmpty())
        return {std::nullopt, QStringLiteral("填写选择参与方式")};
    if (!_drawTime)
        return {std::nullopt, QStringLiteral("填写选择开奖时间")};
    if (_count.isEmpty())
        return {std::nullopt, QStringLiteral("设置抽选人数")};
    return {LotteryValues{_title, _description, _condition, _methods, _count, *_drawTime}, {}};
}

LotteryView::LotteryView(LotteryViewArgs args, QWidget* parent)
    : QWidget(parent), _logic(std::make_unique<LotteryLogic>(args)), _onConfirm(std::move(args.onConfirm)) {
    setObjectName(QStringLiteral("LotteryView"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("添加抽奖"), nullptr, [] { navigation().back(); }));

    QVBoxLayout* form = nullptr;
    QScrollArea* scroll = formScroll(&form);
    form->setContentsMargins(pstyle::inset, 0, pstyle::inset, 16);
    form->setSpacing(4);

    form->addWidget(lotteryHeading(QStringLiteral("抽奖标题")));
    _titleInput = new CountedLineEdit(QStringLiteral("填写您的抽奖标题"), 20, pstyle::bodyFontSize, false);
    _titleInput->setObjectName(QStringLiteral("lotteryTitle"));
    _titleInput->setText(_logic->title());
    connect(_titleInput, &CountedLineEdit::textChanged, this,
            [this](const QString& t) { _logic->setTitle(t); });
    form->addWidget(_titleInput);

    form->addWidget(lotteryHeading(QStringLiteral("奖品描述")));
    _descriptionInput = new CountedTextEdit(QStringLiteral("请描述您提供的奖品"), 100, 8);
    _descriptionInput->setObjectName(QStringLiteral("lotteryDescription"));
    _descriptionInput->setText(_logic->description());
    connect(_descriptionInput, &CountedTextEdit::textChanged, this,
            [this](const QString& t) { _logic->setDescription(t); });
    form->addWidget(_descriptionInput);

    form->addWidget(lotteryHeading(QStringLiteral("参与条件")));
    const QList<std::pair<QString, std::pair<QString, QString>>> conditions{
        {QStringLiteral("all"), {QStringLiteral("所有人可参与"), QStringLiteral("所有墨舟用户均可参与抽奖")}},
        {QStringLiteral("fans"),
         {QStringLiteral("仅粉丝可参与"), QStringLiteral("只有关注了您的用户可以参与抽奖")}}};
    for (const auto& [value, texts] : conditions) {
        auto* row = new ChoiceRow(texts.first, ChoiceRow::Mark::radio);
        row->setObjectName(QStringLiteral("lotteryCondition_") + value);
        row->setSubtitle(texts.second);
        connect(row, &ChoiceRow::tapped, this, [this, value] { _logic->setCondition(value); });
        row->setProperty("value", value);
        _conditions.append(row);
        form->addWidget(row);
        form->addSpacing(6);
    }

    form->addWidget(lotteryHeading(QStringLiteral("参与方式"), QStringLiteral("可多选")));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    for (const LotteryMethod& m : kLotteryMethods) {
        const QString value = QString::fromLatin1(m.value);
        auto* chip = new QPushButton(QString::fromUtf8(m.label));
        chip->setObjectName(QStringLiteral("lotteryMethod_") + value);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(30);
        connect(chip, &QPushButton::clicked, this, [this, value] { _logic->toggleMethod(value); });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    form->addLayout(chips);

    form->addWidget(lotteryHeading(QStringLiteral("开奖时间")));
    _timeBox = lotteryBox(&_timeText, [this] { openDrawTime(); });
    _timeBox->setObjectName(QStringLiteral("lotteryDrawTime"));
    form->addWidget(_timeBox);

    form->addWidget(lotteryHeading(QStringLiteral("抽选人数")));
    _countBox = lotteryBox(
        &_countText, [this] { openCount(); }, QStringLiteral("人"));
    _countBox->setObjectName(QStringLiteral("lotteryCount"));
    form->addWidget(_countBox);
    form->addStretch(1);
    column->addWidget(scroll, 1);

    auto* bottom = new QWidget;
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(pstyle::inset, 8, pstyle::inset, 12);
    bottomColumn->setSpacing(8);
    auto* agreeRow = new QHBoxLayout;
    agreeRow->setSpacing(6);
    _agreement = new RoundCheck;
    _agreement->setObjectName(QStringLiteral("lotteryAgreement"));
    connect(_agreement, &RoundCheck::toggled, this, [this](bool on) { _logic->setAgreement(on); });
    agreeRow->addWidget(_agreement);
    agreeRow->addWidget(
        textLabel(QStringLiteral("已阅读并同意"), pstyle::smallFontSize + 1, pstyle::secondary()));
    auto* rules = new TapArea([this] { openRules(); });
    rules->setObjectName(QStringLiteral("lotteryRules"));
    rules->setCursor(Qt::PointingHandCursor);
    auto* rulesRow = new QHBoxLayout(rules);
    rulesRow->setContentsMargins(0, 0, 0, 0);
    rulesRow->addWidget(
        textLabel(QStringLiteral("《有奖活动管理规范》"), pstyle::smallFontSize + 1, pstyle::accent));
    _rules = rules;
    agreeRow->addWidget(rules);
    agreeRow->addStretch(1);
    bottomColumn->addLayout(agreeRow);
    auto* createButton = primaryButton(QStringLiteral("创建方案"));
    createButton->setObjectName(QStringLiteral("lotteryCreate"));
    connect(createButton, &QPushButton::clicked, this, [this] { create(); });
    bottomColumn->addWidget(createButton);
    column->addWidget(bottom);

    dropFocusOnOutsideTap(this);
    connect(_logic.get(), &Controller::updated, this, [this](const QStringList& ids) {
        if (ids.isEmpty())
            rebuild();
    });
    rebuild();
}

QWidget* LotteryView::methodChip(const QString& method) const {
    return findChild<QPushButton*>(QStringLiteral("lotteryMethod_") + method);
}

void LotteryView::rebuild() {
    for (ChoiceRow* row : std::as_const(_conditions))
        row->setChosen(row->property("value").toString() == _logic->condition());
    for (const LotteryMethod& m : kLotteryMethods) {
        const QString value = QString::fromLatin1(m.value);
        if (auto* chip = findChild<QPushButton*>(QStringLiteral("lotteryMethod_") + value))
            chip->setStyleSheet(lotteryChipSheet(_logic->methods().contains(value)));
    }
    _timeText->setText(_logic->drawTimeText());
    _timeText->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                                 .arg((_logic->drawTime() ? pstyle::ink() : pstyle::hint()).name()));
    _countText->setText(_logic->count());
    _agreement->setChecked(_logic->agreed());
}

void LotteryView::openDrawTime() {
    ScheduledReleaseOptions options;
    options.title = QStringLiteral("开奖时间");
    const QPointer<LotteryView> self(this);
    options.onConfirm = [self](const PickerDateTime& picked) {
        if (!self)
            return;
        const QString refusal = self->_logic->chooseDrawTime(picked);
        if (!refusal.isEmpty())
            feedback().toast(refusal, ToastKind::Plain);
    };
    showScheduledReleaseDialog(this, options);
}

void LotteryView::openCount() {
    KeypadOptions options;
    options.initialValue = _logic->count();
    options.max = 100;
    options.min = 0;
    options.allowDecimal = false;
    options.type = KeypadType::normal;
    options.title = QStringLiteral("开奖人数");
    const QPointer<LotteryView> self(this);
    options.onConfirm = [self](const QString& value) {
        if (self)
            self->_logic->setCount(value);
    };
    showNumericKeypad(this, options);
}

void LotteryView::openRules() {
    QWidget* host = window();
    if (!host)
        return;
    GeneralDocumentView* document =
        GeneralDocumentView::open(host, QStringLiteral("有奖活动管理规范"), QStringLiteral("19"));
    const QPointer<LotteryView> self(this);
    // Coming back from the rules counts as having read them.
    connect(document, &QObject::destroyed, this, [self] {
        if (self)
            self->_logic->setAgreement(true);
    });
}

void LotteryView::create() {
    const LotteryLogic::Confirm result = _logic->confirm();
    if (!result.values) {
        feedback().toast(result.refusal, ToastKind::Plain);
        return;
    }
    if (std::exchange(_done, true))
        return;
    const auto onConfirm = _onConfirm;
    const LotteryValues values = *result.values;
    if (onConfirm)
        onConfirm(values);
    navigation().back();
}

void LotteryView::open(LotteryViewArgs args) {
    navigation().toPage(QStringLiteral("LotteryView"),
                        [args]() -> QWidget* { return new LotteryView(args); });
}

} // namespace kavri

#include "moc_lottery_view.cpp"
