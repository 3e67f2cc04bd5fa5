#pragma once
// A backer's review of one received crowdfunding order: the form ("/chowk/crowdfunding/review",
// half stars, a text and any number of pictures), the read-only view
// ("/chowk/crowdfunding/watchReview") and the review card both show, also in the campaign's
// "回报评价" tab.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/models/crowd_reviews.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavri {

class StarRating;

// The review as the order detail hands it over (the record's map form).
CrowdReviews crowdReviewFromMap(const QVariantMap& map);
// "4.5", "5.0": the score as the form sends it.
QString crowdStarText(double score);

// One review: the reviewer with the stars, the text, the pictures three to a row and the time.
class CrowdReviewCard final : public BoundRow<CrowdReviews> {
    Q_OBJECT
public:
    CrowdReviewCard();
    void bind(const CrowdReviews& review, int index) override;
    StarRating* stars() const { return _stars; }
    QWidget* pictures() const { return _pictures; }

private:
    QWidget* _avatar;
    QLabel* _name;
    StarRating* _stars;
    QLabel* _content;
    QWidget* _pictures;
    QLabel* _time;
};

class CrowdReviewPage final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdReviewPage(QString bookNumber, QWidget* parent = nullptr);
    StarRating* stars() const { return _stars; }
    QPlainTextEdit* contentField() const { return _content; }
    const QStringList& images() const { return _images; }
    void addImages(const QStringList& paths);
    void removeImage(int index);
    QCoro::Task<void> pickMultiImage();
    // "提交": the score, then the text; every picture must go up, else nothing is sent.
    QCoro::Task<void> submit();
    bool submitting() const { return _submitting; }

private:
    void refreshImages();
    static QCoro::Task<void> send(QPointer<CrowdReviewPage> self);

    QString _id;
    QString _star;
    QStringList _images;
    StarRating* _stars;
    EmojiPlainEdit* _content;
    QLabel* _counter;
    QWidget* _grid;
    QPushButton* _submit;
    bool _submitting = false;
};

class CrowdReviewWatchView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdReviewWatchView(const QVariantMap& arguments, QWidget* parent = nullptr);
    CrowdReviewCard* card() const { return _card; }

private:
    CrowdReviewCard* _card;
};

} // namespace kavri
