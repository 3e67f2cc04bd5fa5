#pragma once
// The item page's information cards: price, the VIP chip, the bag button, the membership
// banner, title, creator and description; the prop card's quantity stepper and keypad; the
// collection card's stock, creator and the "播报" ticker of its collectors. They take plain
// values and callbacks and send nothing.
#include "kavri_app/models/dress_skin_detail_model.h"
#include "kavri_app/utils/money.h"

#include <QWidget>
#include <functional>

namespace kavri {

class Carousel;

struct DressInfoValues {
    QString title;
    QString creatorName;
    QString isVip;  // "1": members only
    QString member; // the signed-in member's "vipState"
    bool inCart = false;
    QString price;
    QString creatorFace;
    QString itemId;
    QString creatorId; // "null" when the item has none
    QString description;
    QString multiBuy;
    int quantity = 1;
};

struct DressInfoActions {
    std::function<void()> onBag;
    std::function<void()> onVip;
    std::function<void()> onPlus;
    std::function<void()> onMinus;
    std::function<void(const QString& quantity)> onQuantityButton;
    std::function<void(const QString& text)> onKeypad;
};

namespace dress_info {
// "12.5", "12", "0" for what is no price.
QString priceShown(const Amount& price);
// "/painter/detail?id=…&timeTag=…".
QString creatorRoute(const QString& creatorId);
} // namespace dress_info

class DressDetailsInformationBaseCard final : public QWidget {
    Q_OBJECT
public:
    DressDetailsInformationBaseCard(const DressInfoValues& values, DressInfoActions actions,
                                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class DressDetailsInformationPropCard final : public QWidget {
    Q_OBJECT
public:
    DressDetailsInformationPropCard(const DressInfoValues& values, DressInfoActions actions,
                                    QWidget* parent = nullptr);
    // The keypad's entry: only a whole number, at most 99, goes to the keypad action.
    static bool acceptsKeypadText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class DressDetailsInformationCollectCard final : public QWidget {
    Q_OBJECT
public:
    DressDetailsInformationCollectCard(const DressSkinDetailModel& detail, QWidget* parent = nullptr);
    Carousel* ticker() const { return _ticker; }
    // "青柠获得收藏编号NO.12": one line of the ticker.
    static QString tickerLine(const LastKits& kit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Carousel* _ticker = nullptr;
};

} // namespace kavri
