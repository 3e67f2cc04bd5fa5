#pragma once
// The one-row goods item of the seller's goods tabs, the goods favourites, a creator's goods tab
// and the checkout summary: cover, title, badge pair, unit price with the stock left and the
// seller; over it the scheduled-listing or review header, under it the seller's actions by state.
// The row never talks to the server: every change is a callback to its page.
#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"

#include <QPointer>

namespace kavri {

struct GoodsColumnOptions {
    bool showActions = false;
    bool widePadding = false;
    QString origin;
    bool tapDisabled = false;
    std::function<void(QString id, QString mode)> onSell; // mode "now" or "timing"
    std::function<void(QString id)> onDelete;
    std::function<void(QString id)> onTakeDown;
    std::function<void(QString id)> onListNow;
    std::function<void(QString id)> onCancelReview;
    std::function<void(PickerDateTime picked)> onSetTime; // a whole date: a missing year completed
    std::function<void()> onReviewTimerEnd;               // the page reloads its list
};

class GoodsColumn final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit GoodsColumn(GoodsColumnOptions options = {}, QWidget* parent = nullptr);
    ~GoodsColumn() override;
    void bind(const MarketGoods& goods);
    const MarketGoods& record() const { return _goods; }

    // The left control and the right buttons of the action row for a state.
    static QString leftControl(const QString& state);
    static QStringList rightButtons(const QString& state);
    // The entries of the "more" sheet for a state and listing time.
    static QStringList moreEntries(const QString& state, const std::optional<QString>& pubTime);

    // Opens the "more" sheet.
    void bottomConfirm();
    TimerCount* reviewTimer() const { return _timer; }
    QString goodsId() const;

protected:
    void lay(Canvas& c, double width) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void press(const QString& button);
    void listingSheet();
    void pickTime(bool inColumn);
    bool holidayRefuses() const;
    void placeTimer();

    GoodsColumnOptions _o;
    MarketGoods _goods;
    QPointer<TimerCount> _timer;
    QRectF _timerBox;
};

} // namespace kavri
