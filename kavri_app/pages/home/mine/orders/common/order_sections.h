#pragma once
// The section cards the buyer's and the seller's order pages show alike, one builder a section,
// and the pieces of the bar under them. Each returns the card ready to add to the page's column.
#include "kavri_app/models/order_info_entity.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {
class OrderDetailCore;
struct OrderDeliveredFile;
} // namespace kavri

namespace kavri::order_sections {

// The order's state in large type ("statusTitle").
QWidget* status(const QString& title);
// "还剩 <countdown> 订单将自动收货"; `ended` runs when the countdown reaches `deadline`.
QWidget* autoReceipt(const QString& deadline, std::function<void()> ended);
// "购买数量", one piece when the order says none.
QWidget* quantity(const OrderEntity& o);
QWidget* latestShipping(const OrderEntity& o);
// The order's numbers and times; a paid order links its snapshot (`openSnapshot`).
QWidget* orderInfo(const OrderEntity& o, const QString& name, std::function<void()> openSnapshot);
QWidget* refundDetails(const RefundInfoEntity& r);
// "¥" 15, the whole part 22, "." and the fraction 14, in the price colour ("payAmount").
QLabel* payAmount(const Amount& total);
// One line a courier event under `into`; with `copied`, a tap on a line copies it.
void trackLines(const QList<Express>& events, QVBoxLayout* into, const std::optional<QString>& copied);

// The auto-receipt countdown of `o`; its end reads the order again.
QWidget* autoReceiptOf(OrderDetailCore* core, const OrderEntity& o);
// The order info whose snapshot link opens the order's snapshot.
QWidget* orderInfoOf(OrderDetailCore* core, const OrderEntity& o, const QString& name);
// "商品总价", the shipping fee (a courier's "运费", a factory's "包装运输费用"), then `totalLabel`
// with the total in large type ("sectionAmounts").
QWidget* amounts(const OrderEntity& o, bool factory, const QString& totalLabel);
// A courier's card: its title, "<courier> <number>" with a copy link (the line `numberName`) and
// one line an event.
QWidget* tracking(const QString& name, const QString& title, const QString& courier, const QString& number,
                  const QString& numberName, const QList<Express>& events,
                  const std::optional<QString>& copied);
// "商品信息": the delivered pictures, one row a delivered file (`row`), and for goods not sent
// by courier "下载地址" over `address`, built from the order's download path.
QWidget* delivered(const QString& name, const OrderDetailCore& core, bool courier, const QString& path,
                   const std::function<QWidget*(const OrderDeliveredFile&, int)>& row,
                   const std::function<QWidget*(const QString&)>& address);
// Fills a delivered file's row: the type icon, its name and size ("fileSize<index>" in
// `sizeInk`); what follows goes into the layout answered.
QHBoxLayout* fileRow(QWidget* row, const OrderDeliveredFile& file, int index, const QColor& sizeInk);

// The bar under the body ("orderBar"): its strips and action row go into `column`.
QWidget* bar(QVBoxLayout** column);
// A strip "<before><countdown to end><after>" across the bar, filled in the primary colour or
// in the primary ink; `ended` runs when the countdown reaches its end.
struct Countdown {
    QString name;
    bool filled = false;
    QString before = QStringLiteral("还剩 ");
    QString after; // none: no text after the countdown
    QString end;
    qint64 hours = 24;
    std::function<void()> ended;
};
QWidget* countdownStrip(QWidget* bar, const Countdown& c);
// The row of the bar's commands ("actionRow"); `row` gets its layout for the left item, the
// stretch and the pills.
QWidget* actionRow(QWidget* bar, QHBoxLayout** row);
// A flat text button at the row's left.
QPushButton* sideButton(QWidget* row, const QString& text, const QString& name, std::function<void()> tapped);
// One command of the row ("action:<text>").
QPushButton* actionPill(QWidget* row, const QString& text, bool filled, const QColor& ink, bool enabled,
                        std::function<void()> tapped);

} // namespace kavri::order_sections
