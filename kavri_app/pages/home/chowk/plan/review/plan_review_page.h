#pragma once
// The two reviews of a finished plan order: the form one side writes about the other ("填写评价",
// half stars and a text, no pictures) and the read-only list of the order's reviews in both
// directions ("查看评价"). Neither is a named route: the order page pushes them.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/models/plan_review_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri {

class StarRating;

class PlanReviewPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlanReviewPage(QString orderId, QWidget* parent = nullptr);
    StarRating* stars() const { return _stars; }
    QPlainTextEdit* contentField() const { return _content; }
    QPushButton* submitButton() const { return _submit; }
    // "提交": the score, then the text; true once the server took the review (the page closes).
    QCoro::Task<bool> submit();
    bool submitting() const { return _submitting; }

private:
    static QCoro::Task<bool> send(QPointer<PlanReviewPage> self);

    QString _id;
    QString _star;
    StarRating* _stars;
    EmojiPlainEdit* _content;
    QLabel* _counter;
    QPushButton* _submit;
    bool _submitting = false;
};

class PlanReviewWatchView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanReviewWatchView(QString orderId, QWidget* parent = nullptr);
    QCoro::Task<void> getDate();
    const QList<PlanReviewModel>& reviews() const { return _reviews; }
    bool loaded() const { return _loaded; }

private:
    void rebuild();

    QString _id;
    QList<PlanReviewModel> _reviews;
    bool _loaded = false;
    QVBoxLayout* _list;
};

// Pushes the form; `closed` runs when it leaves (reviewed or not).
void openPlanReview(const QString& orderId, std::function<void()> closed);
void openPlanReviewWatch(const QString& orderId);

} // namespace kavri
