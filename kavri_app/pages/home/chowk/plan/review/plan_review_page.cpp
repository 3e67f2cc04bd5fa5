/*
 * Builds the form for writing one review of a plan order, the scrolling list that shows an order's
 * reviews, and the functions that push each of them. In the form, the star widget and the text box
 * supply the score and the text; submit() checks both and hands over to send(), which locks the
 * button, calls the plans service and leaves the page on success. The list view starts its own
 * request on construction and rebuilds its rows from the answer. Both requests watch their widget
 * through a QPointer, because it can be destroyed while they wait.
 */
#include "kavri_app/pages/home/chowk/plan/review/plan_review_page.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/chowk/crowdfunding/review/crowd_review_page.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/value_util.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace prs = plan_style;

// Measured with characterCount() and firstCharacters(), so it need not agree with QString::size(),
// which counts UTF-16 units.
constexpr int kPlanReviewTextLimit = 500;

} // namespace

PlanReviewPage::PlanReviewPage(QString orderId, QWidget* parent) : QWidget(parent), _id(std::move(orderId)) {
    setObjectName(QStringLiteral("planReviewPage"));
    fillBackground(this, prs::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("填写评价"), this));
    auto* form = new QWidget(this);
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(12);
    v->addWidget(textLabel(QStringLiteral("整体流程"), 13, prs::ink(), form));
    _stars = new StarRating(18, 6, form);
    _stars->setObjectName(QStringLiteral("reviewStars"));
    _stars->setEditable(true);
    // _star stays empty until the first scoreChanged, and submit() takes that emptiness to mean
    // that no score was given.
    connect(_stars, &StarRating::scoreChanged, this, [this](double score) { _star = crowdStarText(score); });
    v->addWidget(_stars);
    _content = new EmojiPlainEdit(form);
    _content->setObjectName(QStringLiteral("reviewText"));
    _content->setPlaceholderText(QStringLiteral("评价一下本次约稿体验吧~"));
    // Ten text lines plus 12 pixels: a line spacing of 20 gives a height of 212.
    _content->setFixedHeight(QFontMetrics(_content->font()).lineSpacing() * 10 + 12);
    v->addWidget(_content);
    // The starting text spells the limit out by hand, so it has to change together with
    // kPlanReviewTextLimit.
    _counter = textLabel(QStringLiteral("0/500"), 12, prs::muted(), form);
    v->addWidget(_counter, 0, Qt::AlignRight);
    connect(_content, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _content->text();
        // Setting the text from its own change handler can run the handler again; that inner pass
        // finds no more than the limit and does not cut a second time.
        if (characterCount(text) > kPlanReviewTextLimit) {
            text = firstCharacters(text, kPlanReviewTextLimit);
            _content->setText(text);
            _content->moveCursor(QTextCursor::End);
        }
        // Counts the text after the cut: pasting 620 characters into an empty field leaves 500 and
        // shows "500/500".
        _counter->setText(QStringLiteral("%1/%2").arg(characterCount(text)).arg(kPlanReviewTextLimit));
    });
    v->addStretch(1);
    column->addWidget(form, 1);
    auto* bottom = new QWidget(this);
    auto* bh = new QHBoxLayout(bottom);
    bh->setContentsMargins(16, 8, 16, 8);
    _submit = planButton(QStringLiteral("提交"), true, bottom);
    _submit->setObjectName(QStringLiteral("reviewSubmit"));
    connect(_submit, &QPushButton::clicked, this, [this] { spawn(submit()); });
    bh->addWidget(_submit);
    column->addWidget(bottom);
}

QCoro::Task<bool> PlanReviewPage::submit() {
    // A second call while a review is on its way ends here, so one form does not send the same
    // review twice.
    if (_submitting)
        co_return false;
    if (_star.isEmpty()) {
        feedback().toast(QStringLiteral("请设置评分"));
        co_return false;
    }
    if (_content->text().isEmpty()) {
        feedback().toast(QStringLiteral("请输入评价"));
        co_return false;
    }
    // submit() touches no member after this wait; everything that follows the answer happens in
    // send(), which can tell whether the page still exists.
    auto sending = send(QPointer<PlanReviewPage>(this));
    co_return co_await std::move(sending);
}

// Static, with the page passed as a QPointer, so the code after the wait has no implicit `this` to
// reach through by mistake. The page must be alive on entry, since the first lines use it
// unchecked.
QCoro::Task<bool> PlanReviewPage::send(QPointer<PlanReviewPage> self) {
    self->_submitting = true;
    self->_submit->setEnabled(false);
    // These copies live in the coroutine's frame and last until the answer arrives, even if the
    // page does not.
    const QString id = self->_id;
    const QString star = self->_star;
    const QString content = self->_content->text();
    auto review = plansApi().reviewPlan(id, star, content);
    const std::optional<bool> done = co_await std::move(review);
    // Has to come before any use of the page after the wait. A page closed meanwhile shows no
    // toast and does not navigate back.
    if (!self)
        co_return false;
    // Unlocked before the answer is examined, so a failed attempt can be sent again.
    self->_submitting = false;
    self->_submit->setEnabled(true);
    // No answer and a false answer are handled alike.
    if (!done || !*done)
        co_return false; // the form keeps the score and the text
    feedback().toast(QStringLiteral("评价成功"));
    navigation().back();
    co_return true;
}

PlanReviewWatchView::PlanReviewWatchView(QString orderId, QWidget* parent)
    : QWidget(parent), _id(std::move(orderId)) {
    setObjectName(QStringLiteral("planReviewWatchView"));
    fillBackground(this, prs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("查看评价"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    fillBackground(body, prs::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 8, 0, 8);
    auto* panel = new QWidget(body);
    panel->setObjectName(QStringLiteral("reviewPanel"));
    fillBackground(panel, prs::card());
    _list = new QVBoxLayout(panel);
    _list->setContentsMargins(16, 4, 16, 4);
    _list->setSpacing(0);
    v->addWidget(panel);
    v->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // Started last, because rebuild() writes into _list, which has to exist by then.
    spawn(getDate());
}

QCoro::Task<void> PlanReviewWatchView::getDate() {
    const QPointer<PlanReviewWatchView> self(this);
    const QString id = _id;
    auto request = plansApi().planReviews(id);
    std::optional<QList<PlanReviewModel>> answer = co_await std::move(request);
    if (!self)
        co_return;
    // Set for a failed request too, so loaded() means that a request has ended, not that there are
    // reviews. On failure the earlier list stays as it was.
    self->_loaded = true;
    if (answer) {
        self->_reviews = std::move(*answer);
        self->rebuild();
    }
}

void PlanReviewWatchView::rebuild() {
    // Emptied first, so calling getDate() again replaces the rows instead of adding to them.
    clearLayout(_list);
    for (int i = 0; i < _reviews.size(); ++i) {
        const PlanReviewModel& r = _reviews[i];
        // A divider goes above each row but the first: three reviews get two dividers.
        if (i > 0) {
            // Created without a parent; adding it to _list makes the panel its owner, and the same
            // goes for the row below.
            auto* divider = new QFrame;
            divider->setObjectName(QStringLiteral("reviewDivider"));
            divider->setFixedHeight(1);
            fillBackground(divider, prs::page());
            _list->addWidget(divider);
        }
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("planReviewRow"));
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(0, 12, 0, 12);
        column->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(planPicture(ValueUtil::shownText(r.Face), 20, 20, 10, row));
        head->addWidget(textLabel(ValueUtil::shownText(r.FirstName), 12, prs::ink(), true, row));
        head->addStretch(1);
        auto* stars = new StarRating(12, 2, row);
        stars->setScoreText(r.Star);
        head->addWidget(stars);
        column->addLayout(head);
        QLabel* content = textLabel(ValueUtil::shownText(r.Content), 14, prs::ink(), row);
        content->setWordWrap(true);
        column->addWidget(content);
        column->addWidget(textLabel(ValueUtil::shownText(r.AccTimeTitle), 11, prs::muted(), row));
        _list->addWidget(row);
    }
}

void openPlanReview(const QString& orderId, std::function<void()> closed) {
    // The order id and the callback are captured by value, since both lambdas can run after this
    // function has returned. The page's result is ignored, and an empty `closed` is allowed.
    navigation().toPage(
        QStringLiteral("PlanReviewPage"), [orderId]() -> QWidget* { return new PlanReviewPage(orderId); },
        [closed](const QVariant&) {
            if (closed)
                closed();
        });
}

void openPlanReviewWatch(const QString& orderId) {
    navigation().toPage(QStringLiteral("PlanReviewWatchView"),
                        [orderId]() -> QWidget* { return new PlanReviewWatchView(orderId); });
}

} // namespace kavri

#include "moc_plan_review_page.cpp"
