/*
 * Loads a topic's application panel, shows it and sends a new application with a typed reason. The
 * logic starts the load in onInit and keeps the answer in _panel; the view reads it in rebuild(),
 * which runs at the end of construction and again through follow(). A click on submit goes through
 * sendApplication to applyCollaboratorSave, whose _sending flag disables the button and refuses a
 * second request while one is out. An accepted application ends in the applied signal, on which
 * the view navigates back.
 */
#include "kavri_app/pages/home/topic/apply/topic_apply_collaborator.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ts = topic_style;
constexpr int kApplyReasonLimit = 100;

// Both parameters are taken by value, so the coroutine's frame keeps its own guard and text after
// the click handler that started it has returned.
QCoro::Task<void> sendApplication(QPointer<TopicApplyCollaboratorLogic> logic, QString reason) {
    if (logic)
        co_await logic->applyCollaboratorSave(std::move(reason));
}

} // namespace

std::unique_ptr<TopicApplyCollaboratorLogic> TopicApplyCollaboratorLogic::fromRoute(const RouteInfo& route) {
    QString id = route.arguments.value(QStringLiteral("id")).toString();
    // The route's arguments win and its parameters are only the fallback. With neither, the page
    // is still built, around an empty id.
    if (id.isEmpty())
        id = route.parameters.value(QStringLiteral("id"));
    return std::make_unique<TopicApplyCollaboratorLogic>(id);
}

void TopicApplyCollaboratorLogic::onInit() {
    spawn(applyCollaboratorPlane());
}

QCoro::Task<void> TopicApplyCollaboratorLogic::applyCollaboratorPlane() {
    const QPointer<TopicApplyCollaboratorLogic> self(this);
    auto pending = topicApi().applyCollaboratorPlane(_id);
    std::optional<ApplyCollaboratorPlaneModel> answer = co_await std::move(pending);
    // The logic may have been destroyed or closed while the request was out. From here on members
    // are reached through self, since this may no longer be valid.
    if (!self || self->isClosed())
        co_return;
    self->_panel = std::move(answer);
    // Counts finished loads, failed ones included: a missing answer also lands in _panel, as an
    // empty optional.
    ++self->_loads;
    self->update();
}

QCoro::Task<bool> TopicApplyCollaboratorLogic::applyCollaboratorSave(QString reason) {
    const QPointer<TopicApplyCollaboratorLogic> self(this);
    // Checked here as well as in the view, so a direct caller cannot start a second request
    // either.
    if (_sending)
        co_return false;
    if (reason.isEmpty()) {
        feedback().toast(QStringLiteral("请输入申请理由"), ToastKind::Info);
        co_return false;
    }
    // Set before the first suspension; set any later, a second call could slip in while the
    // request waits.
    _sending = true;
    update();
    auto pending = topicApi().applyCollaboratorSave(_id, reason);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // Cleared whatever the answer was, so a refused or failed application leaves the button usable
    // for another try.
    self->_sending = false;
    self->update();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("申请成功!"), ToastKind::Success);
    // Emitted last because the connected view navigates back, which can end this logic's life;
    // nothing after it may touch self.
    Q_EMIT self->applied();
    co_return true;
}

ApplyStateChip applyStateChip(const QString& state) {
    if (state == u"1")
        return {QStringLiteral("审核中"), ts::reviewFill, ts::reviewInk};
    if (state == u"2")
        return {QStringLiteral("已成功"), ts::acceptedFill, ts::acceptedInk};
    // Every state other than "1" and "2" ends here, including the empty text that stands in for a
    // missing State.
    return {QStringLiteral("未通过"), ts::refusedFill, ts::refusedInk};
}

TopicApplyCollaboratorView::TopicApplyCollaboratorView(TopicApplyCollaboratorLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicApplyCollaboratorView"));
    fillBackground(this, ts::container());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("申请协作者")));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ts::container());
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(ts::sideMargin, 12, ts::sideMargin, 24);
    v->setSpacing(12);

    auto* card = new QWidget(content);
    fillBackground(card, ts::card());
    auto* c = new QVBoxLayout(card);
    c->setContentsMargins(16, 16, 16, 16);
    _title = textLabel(QString(), 16, ts::ink(), true, card);
    _title->setObjectName(QStringLiteral("applyTitle"));
    c->addWidget(_title);
    c->addWidget(textLabel(QStringLiteral("填写申请理由，由现任管理员审核"), 12, ts::muted(), card));
    _reason = new EmojiPlainEdit(card);
    _reason->setObjectName(QStringLiteral("applyReason"));
    _reason->setPlaceholderText(QStringLiteral("例如：我每天在线时间长，有2年半绘画社区管理经验..."));
    // Evaluated left to right, this is five text lines plus 16 pixels: a line spacing of 17 gives
    // 170 / 2 + 16 = 101.
    _reason->setFixedHeight(10 * fontMetrics().lineSpacing() / 2 + 16);
    c->addWidget(_reason);
    QLabel* counter = textLabel(QStringLiteral("0/100"), 12, ts::muted(), card);
    counter->setObjectName(QStringLiteral("applyCounter"));
    c->addWidget(counter, 0, Qt::AlignRight);
    connect(_reason, &QPlainTextEdit::textChanged, this, [this, counter] {
        QString text = _reason->text();
        // Text over the limit is cut from its end, even when the extra characters were typed or
        // pasted in the middle.
        if (characterCount(text) > kApplyReasonLimit) {
            text = firstCharacters(text, kApplyReasonLimit);
            // Without the blocker, setText would emit textChanged and enter this handler again
            // from within itself.
            const QSignalBlocker quiet(_reason);
            _reason->setText(text);
            // Replacing the whole text loses the cursor's place, so it is put at the end, where
            // typing can go on.
            _reason->moveCursor(QTextCursor::End);
        }
        counter->setText(QString::number(text.size()) + QStringLiteral("/100"));
    });
    _submit = barButton(QStringLiteral("提交申请"), ts::accentRed, ts::onAccent);
    _submit->setObjectName(QStringLiteral("submitApplication"));
    _submit->setFixedHeight(32);
    connect(_submit, &QPushButton::clicked, this, [this] { submit(); });
    c->addWidget(_submit);
    v->addWidget(card);

    auto* statusCard = new QWidget(content);
    fillBackground(statusCard, ts::card());
    auto* s = new QVBoxLayout(statusCard);
    s->setContentsMargins(16, 16, 16, 16);
    s->addWidget(textLabel(QStringLiteral("我的审核状态"), 16, ts::ink(), true, statusCard));
    _status = new QVBoxLayout;
    s->addLayout(_status);
    v->addWidget(statusCard);
    v->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    if (logic) {
        // Registered only for a real logic; without one the page keeps its fixed texts, as
        // rebuild() returns at once.
        follow(logic, this, [this] { rebuild(); });
        connect(logic, &TopicApplyCollaboratorLogic::applied, this, [] { navigation().back(); });
    }
    rebuild();
}

void TopicApplyCollaboratorView::rebuild() {
    if (!_logic)
        return;
    const auto& panel = _logic->panel();
    // The cast holds because the constructor stores a QLabel in _title, though the member is
    // declared as QWidget. Until a panel has arrived the name between the brackets is empty.
    static_cast<QLabel*>(_title)->setText(
        QStringLiteral("申请成为【") +
        ValueUtil::truncateString(panel ? ValueUtil::orEmpty(panel->tName) : QString(), 10) +
        QStringLiteral("】协作者"));
    _submit->setEnabled(!_logic->isSending());
    // The rows are made anew on each run, so the old ones must go first or every update would
    // append the list again.
    clearLayout(_status);
    const QList<TalkApply> applications =
        panel ? panel->talkApplys.value_or(QList<TalkApply>()) : QList<TalkApply>();
    if (applications.isEmpty()) {
        _status->addWidget(textLabel(QStringLiteral("尚未提交申请"), 13, ts::muted()));
        return;
    }
    for (const TalkApply& a : applications) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        auto* texts = new QVBoxLayout;
        texts->addWidget(textLabel(QStringLiteral("申请成为[") +
                                       ValueUtil::truncateString(ValueUtil::orEmpty(a.tName), 10) +
                                       QStringLiteral("]协作者"),
                                   14, ts::ink(), row));
        texts->addWidget(textLabel(QStringLiteral("提交时间：") + ValueUtil::orEmpty(a.AccTimeTitle), 12,
                                   ts::muted(), row));
        line->addLayout(texts, 1);
        const ApplyStateChip chip = applyStateChip(ValueUtil::orEmpty(a.State));
        QLabel* label = textLabel(chip.text, 11, chip.ink, row);
        label->setObjectName(QStringLiteral("applyStateChip"));
        label->setFixedSize(50, 20);
        label->setAlignment(Qt::AlignCenter);
        // name() gives the colour as #rrggbb without its alpha, so a translucent fill would be
        // drawn opaque. The 10 pixel radius is half the chip's height of 20, which rounds its ends
        // fully.
        label->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(chip.fill.name()));
        line->addWidget(label);
        _status->addWidget(row);
    }
}

void TopicApplyCollaboratorView::submit() {
    if (_logic && !_logic->isSending())
        spawn(sendApplication(_logic, _reason->text()));
}

namespace {
// Initialising this constant runs registerPage at program start, so the page is registered without
// any call from elsewhere.
const PageRegistered kTopicApplyCollaboratorView =
    registerPage<TopicApplyCollaboratorView, TopicApplyCollaboratorLogic>(
        PageName::TopicApplyCollaboratorView, BindingName::TopicApplyCollaboratorBinding,
        &TopicApplyCollaboratorLogic::fromRoute);
} // namespace

} // namespace kavri

#include "moc_topic_apply_collaborator.cpp"
