#pragma once
// The goods form's rules without any widget or request: amounts in fen (the platform's fee, the
// list price and the seller's income), the price keypad's key rules, the order of the checks a
// submission and an online edit run, and the small texts the form shows.
#include "kavri_app/utils/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kavri::goods_rules {

inline constexpr int kFeePercent = 5;                     // the marketplace's fee
inline constexpr qint64 kMaxPriceFen = 3000000;           // 30000 yuan
inline constexpr qint64 kRealNameFen = 200000;            // 2000 yuan and more needs real-name
inline constexpr int kDetailSlots = 9;                    // detail pictures
inline constexpr int kCertificateSlots = 3;               // template certificates
inline constexpr qint64 kMaxDeliveryFileBytes = 41943040; // 40 MiB; exactly that is taken
inline constexpr int kPriceDigits = 5;                    // before the point
inline const QString kUploadingText = QStringLiteral("等待图片上传");

// A typed price ("12", "12.", "12.5") as an amount; nothing for anything else.
std::optional<Money> priceOfText(const QString& text);
// "1.05" for 5 % on top, "0.95" for 5 % taken off: the exact decimal factor.
QString feeFactor(int percent, bool onTop);
// Who bears the fee: "0" the seller (the income is the price less the fee), any other the buyer
// (the list price is the price plus the fee). Half up at the fen.
Money incomeOf(Money price, const QString& feeType, int percent = kFeePercent);
Money markPriceOf(Money price, const QString& feeType, int percent = kFeePercent);

// ---- the price keypad
// The text after one key ("0".."9", ".", "x" for backspace); unchanged when the key is refused.
QString keyedPrice(const QString& text, const QString& key, bool allowDecimal);
// What the keypad starts with: nothing for 0, else "12.0"/"12.5" with decimals, "12" without.
QString initialPriceText(Money initial, bool allowDecimal);
// The list price and income rows of the dialog for a typed text; both empty for an empty text.
struct PriceFigures {
    QString markPrice;
    QString income;
};
PriceFigures priceFigures(const QString& priceText, const QString& feeType, int percent);
// "1.0", "5.0", "12.5": an amount as the dialog's hint and the SKU prices write it.
QString shortPriceText(Money amount);

// ---- checks
// What the checks of a save read. Picture counts are of finished uploads.
struct GoodsCheck {
    Money price;
    bool realNameVerified = false;
    QString catetype;
    QString preSale;
    QString shipFeeType;
    QString shipPrice;
    QString title;
    QString description;
    QString stockNum;
    QString isMAd;
    QString useTemplate;
    QString templateTitle;
    QString filePath;
    int detailImages = 0;
    int deliveryImages = 0;
    int deliveryFiles = 0;
    int skus = 0;
    int certificates = 0;
};
struct GoodsRefusal {
    bool needsRealName = false; // the real-name dialog instead of a toast
    QString message;
    bool operator==(const GoodsRefusal&) const = default;
};
// The first refusal of a submission for review, in the form's order; nothing when it may go.
std::optional<GoodsRefusal> submissionRefusal(const GoodsCheck& c);
// The first refusal of an online edit (no real-name, picture or template checks).
std::optional<QString> onlineEditRefusal(const GoodsCheck& c);

// ---- small texts
// The extensions a delivery file may have.
QStringList deliveryFileExtensions();
// A stored "Files" entry that is a picture: it ends with ".png", ".jpg" or ".gif".
bool isDeliveryPicture(const QString& path);
// The part after the last "/".
QString fileNameOf(const QString& path);
// The text after the last "." of a name, or "png" when there is none (or it is "null").
QString suffixOf(const QString& name);
// "2026-3-5": the end of sale as the form stores it.
QString sellEndText(int year, int month, int day);
// "价格 ¥12.00 库存 ∞件" for a SKU row of the form.
QString skuLine(const QString& uPrice, const QString& stockNum);
// "价格 ¥12.00 库存 5件" / "价格 ¥0.00 " for a SKU card of the options sheet (no stock part when unlimited).
QString skuCardLine(const QString& uPrice, const QString& stockNum);

} // namespace kavri::goods_rules
