#pragma once
// The buyer's review of a received marketplace order ("/mine/orders/review"): whole stars, up to
// 500 characters and photos; "提交" sends REVIEWORDERBUYER once (a second tap while it is out
// does nothing), then announces the order refresh and leaves.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace kavri {

class StarRating;

class MineOrdersReviewController final : public OrderFormCore {
    Q_OBJECT
public:
    explicit MineOrdersReviewController(QString oid = {});
    static std::unique_ptr<MineOrdersReviewController> fromRoute(const RouteInfo& route);

    const QString& oid() const { return _oid; }
    const QString& star() const { return _star; }
    // The control's value as its decimal text ("4.0"); untouched the star stays "5".
    void setStar(double value);
    const QString& content() const { return _content; }
    void setContent(const QString& text) { _content = text; }

    // "说点什么吧~" for an empty text; else the send.
    QCoro::Task<void> doSaveReview();

private:
    QString _oid;
    QString _star = QStringLiteral("5");
    QString _content;
};

class MineOrdersReviewPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersReviewPage(MineOrdersReviewController* controller, QWidget* parent = nullptr);
    StarRating* stars() const { return _stars; }
    QPlainTextEdit* field() const { return _field; }
    void submit();

private:
    QPointer<MineOrdersReviewController> _c;
    StarRating* _stars = nullptr;
    EmojiPlainEdit* _field = nullptr;
};

} // namespace kavri
