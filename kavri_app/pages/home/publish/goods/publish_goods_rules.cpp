/*
 * Turns prices typed as text into fen amounts, applies the fee to them, and decides whether a
 * filled-in goods form may be saved. The functions keep no state, so a result depends on the
 * arguments and the constants of the header alone. Typed text goes through priceOfText before it
 * is compared or calculated with, and the fee is applied as a decimal text factor, not a
 * floating-point number. The refusal functions test one rule after another and return at the first
 * that fails, so the order of their tests decides which message the user sees.
 */
#include "kavri_app/pages/home/publish/goods/publish_goods_rules.h"

namespace kavri::goods_rules {

namespace {

bool isPriceDigitKey(const QString& key) {
    return key.size() == 1 && key.at(0).isDigit();
}

bool goodsBlank(const QString& text) {
    return text.isEmpty();
}

} // namespace

// Drops one trailing point so that a half-typed "12." already counts as 12; a lone "." becomes
// empty and gives nothing.
std::optional<Money> priceOfText(const QString& text) {
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t.isEmpty())
        return std::nullopt;
    return Money::parse(t);
}

// Works in whole hundredths: 5 on top is 105, split into 1 and 5. The padding to two digits
// matters, as "1.5" would be a different factor from "1.05". With onTop false, percent must lie in
// 0..100.
QString feeFactor(int percent, bool onTop) {
    const int hundredths = onTop ? 100 + percent : 100 - percent;
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

Money incomeOf(Money price, const QString& feeType, int percent) {
    if (feeType != QLatin1String("0"))
        return price;
    // A multiplication that yields no value ends as a zero amount, which callers cannot tell from
    // a real zero.
    return price.times(feeFactor(percent, false)).value_or(Money());
}

Money markPriceOf(Money price, const QString& feeType, int percent) {
    if (feeType == QLatin1String("0"))
        return price;
    return price.times(feeFactor(percent, true)).value_or(Money());
}

QString keyedPrice(const QString& text, const QString& key, bool allowDecimal) {
    if (key == QLatin1String("x")) {
        if (text.isEmpty())
            return text;
        return text.size() == 1 ? QString() : text.chopped(1);
    }
    const bool point = key == QLatin1String(".");
    if (!point && !isPriceDigitKey(key))
        return text;
    if (point) {
        // A point needs a digit before it and may occur once.
        if (!allowDecimal || text.contains(QLatin1Char('.')) || text.isEmpty())
            return text;
        const std::optional<Money> value = priceOfText(text);
        // At the cap of 30000 yuan a point is refused, since decimals could only lead to the same
        // amount or a higher one.
        if (!value || value->fen() >= kMaxPriceFen)
            return text;
    }
    if (text.isEmpty())
        return key == QLatin1String("0") ? text : key; // a price never starts with 0
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        // The digit limit applies only before a point: "12345" refuses a sixth digit but still
        // takes a point.
        if (!point && text.size() >= kPriceDigits)
            return text;
    } else if (text.size() - dot - 1 >= 2) {
        // Two decimals are the most: in "12.50" the point is at 2 and 5 - 2 - 1 = 2, so the next
        // digit is ignored.
        return text;
    }
    const QString candidate = text + key;
    const std::optional<Money> value = priceOfText(candidate);
    // The cap itself is accepted: "3000" plus "0" gives 3000000 fen and passes, while "3000" plus
    // "1" gives 3000100 and leaves "3000".
    return value && value->fen() <= kMaxPriceFen ? candidate : text;
}

QString initialPriceText(Money initial, bool allowDecimal) {
    if (initial.isZero())
        return {};
    if (allowDecimal)
        return shortPriceText(initial);
    // Integer division cuts off the fen: 1250 becomes "12".
    return QString::number(initial.fen() / 100);
}

// The typed text is echoed unchanged in one row and only the other is calculated. For "100" at 5
// percent, type "1" gives a list price of 105 yuan; otherwise the income is 95 yuan.
PriceFigures priceFigures(const QString& priceText, const QString& feeType, int percent) {
    const std::optional<Money> price = priceOfText(priceText);
    if (priceText.isEmpty() || !price)
        return {};
    PriceFigures out;
    if (feeType == QLatin1String("1")) {
        out.markPrice = markPriceOf(*price, feeType, percent).text();
        out.income = priceText;
    } else {
        out.markPrice = priceText;
        out.income = incomeOf(*price, QStringLiteral("0"), percent).text();
    }
    return out;
}

QString shortPriceText(Money amount) {
    QString text = amount.shortText();
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<GoodsRefusal> submissionRefusal(const GoodsCheck& c) {
    const auto refuse = [](const QString& text) {
        return std::optional<GoodsRefusal>(GoodsRefusal{false, text});
    };
    // Comes before the form checks, and exactly 200000 fen already counts. The message stays empty
    // because the flag asks for a dialog.
    if (c.price.fen() >= kRealNameFen && !c.realNameVerified)
        return GoodsRefusal{true, QString()};
    if (c.catetype == QLatin1String("0") && c.shipFeeType == QLatin1String("1") && goodsBlank(c.shipPrice))
        return refuse(QStringLiteral("非包邮商品需要设置邮费"));
    if (c.detailImages == 0)
        return refuse(QStringLiteral("请上传商品详情图"));
    // One delivery picture, one file or a download address is enough.
    if (c.catetype == QLatin1String("1") && c.preSale == QLatin1String("0") && c.deliveryImages == 0 &&
        c.deliveryFiles == 0 && goodsBlank(c.filePath))
        return refuse(QStringLiteral("虚拟成品商品需要提供图片或者下载地址"));
    if (goodsBlank(c.title))
        return refuse(QStringLiteral("商品标题不能为空"));
    // Trimmed first, so spaces or line breaks alone are refused.
    if (c.description.trimmed().isEmpty())
        return refuse(QStringLiteral("商品描述不能为空"));
    if (c.isMAd == QLatin1String("0")) {
        if (c.price.isZero())
            return refuse(QStringLiteral("商品价格不能为空或零"));
        if (goodsBlank(c.stockNum))
            return refuse(QStringLiteral("商品数量不能为空"));
    } else if (c.skus == 0) {
        // Here at least one SKU is required, and the form's own price and stock are not tested.
        return refuse(QStringLiteral("多规格商品需要设置规格"));
    }
    if (c.useTemplate == QLatin1String("other")) {
        if (goodsBlank(c.templateTitle))
            return refuse(QStringLiteral("请输入模版来源"));
        if (c.certificates == 0)
            return refuse(QStringLiteral("请上传授权凭证"));
    }
    return std::nullopt;
}

// The checks shared with submissionRefusal are written out again here, so a changed rule or
// message must be changed in both.
std::optional<QString> onlineEditRefusal(const GoodsCheck& c) {
    if (c.catetype == QLatin1String("0") && c.shipFeeType == QLatin1String("1") && goodsBlank(c.shipPrice))
        return QStringLiteral("非包邮商品需要设置邮费");
    // Delivery files count as delivery content here too: the online edit cannot add any.
    if (c.catetype == QLatin1String("1") && c.preSale == QLatin1String("0") && c.deliveryImages == 0 &&
        c.deliveryFiles == 0 && goodsBlank(c.filePath))
        return QStringLiteral("虚拟成品商品需要提供图片或者下载地址");
    if (goodsBlank(c.title))
        return QStringLiteral("商品标题不能为空");
    if (c.description.isEmpty())
        return QStringLiteral("商品描述不能为空");
    if (c.isMAd == QLatin1String("0")) {
        if (c.price.isZero())
            return QStringLiteral("商品价格不能为空或零");
        if (goodsBlank(c.stockNum))
            return QStringLiteral("商品数量不能为空");
    } else if (c.skus == 0) {
        return QStringLiteral("多规格商品需要设置规格");
    }
    return std::nullopt;
}

QStringList deliveryFileExtensions() {
    return {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("mp3"),
            QStringLiteral("mp4"), QStringLiteral("psd"), QStringLiteral("sai"), QStringLiteral("sai2"),
            QStringLiteral("zip"), QStringLiteral("rar")};
}

bool isDeliveryPicture(const QString& path) {
    return path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg")) ||
           path.endsWith(QLatin1String(".gif"));
}

QString fileNameOf(const QString& path) {
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString suffixOf(const QString& name) {
    // Cutting the folders off first keeps a point in a folder name from being taken for the
    // suffix: "a.b/c" gives "png".
    const QString base = fileNameOf(name);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : base.mid(dot + 1);
    return suffix.isEmpty() || suffix == QLatin1String("null") ? QStringLiteral("png") : suffix;
}

// Month and day are not padded, so these texts do not sort by date: "2026-10-1" comes before
// "2026-3-5".
QString sellEndText(int year, int month, int day) {
    return QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day);
}

QString skuLine(const QString& uPrice, const QString& stockNum) {
    // A stock of "-1" stands for unlimited.
    const QString stock = stockNum == QLatin1String("-1") ? QStringLiteral("∞") : stockNum;
    return money::shownWith(u"价格 ¥", Amount(uPrice)) + QStringLiteral(" 库存 ") + stock +
           QStringLiteral("件");
}

QString skuCardLine(const QString& uPrice, const QString& stockNum) {
    // The explicit QString gives both branches one type even where + produces a QStringBuilder.
    const QString stock = stockNum == QLatin1String("-1")
                              ? QString()
                              : QString(QStringLiteral("库存 ") + stockNum + QStringLiteral("件"));
    return money::shownWith(u"价格 ¥", Amount(uPrice)) + QStringLiteral(" ") + stock;
}

} // namespace kavri::goods_rules
