#include "kavri_app/utils/money.h"

#include <QDebug>
#include <QMutex>
#include <QSet>
#include <algorithm>

namespace kavri {
namespace {

using Wide = __int128;

// Ten thousand billion yuan, in fen: far above any real amount, and small enough that the
// product of an accepted amount and a count or factor of sane size fits the wide type.
constexpr qint64 kLimitFen = 1'000'000'000'000'000LL;

// An exact decimal: value = mantissa / 10^scale.
struct Decimal {
    Wide mantissa = 0;
    int scale = 0;
};

// Digits of a decimal text, sign and "." at most once. maxDigits bounds the mantissa so the
// wide arithmetic below can never overflow.
std::optional<Decimal> parseDecimal(QStringView text, int maxDigits) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    Decimal d;
    bool dot = false;
    int digits = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (dot)
                return std::nullopt;
            dot = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        if (significant > 0 || c != u'0')
            ++significant;
        if (significant > maxDigits)
            return std::nullopt;
        d.mantissa = d.mantissa * 10 + (c.unicode() - u'0');
        if (dot)
            ++d.scale;
    }
    if (digits == 0)
        return std::nullopt;
    if (negative)
        d.mantissa = -d.mantissa;
    return d;
}

Wide pow10(int n) {
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// value / 10^scale rounded half away from zero.
Wide roundScaled(Wide value, int scale) {
    if (scale <= 0)
        return value * pow10(-scale);
    const Wide divisor = pow10(scale);
    const Wide half = divisor / 2;
    if (value >= 0)
        return (value + half) / divisor;
    return -((-value + half) / divisor);
}

std::optional<Money> checked(Wide fen) {
    if (fen > kLimitFen || fen < -kLimitFen)
        return std::nullopt;
    return Money::fromFen(static_cast<qint64>(fen));
}

} // namespace

std::optional<Money> Money::parse(QStringView text) {
    // 16 yuan digits plus as many decimals as the text has is more than any amount needs;
    // the limit check then refuses what is too large.
    const auto d = parseDecimal(text, 30);
    if (!d)
        return std::nullopt;
    // Fen are two decimals: shift the decimal to scale 2, rounding what lies beyond.
    return checked(roundScaled(d->mantissa, d->scale - 2));
}

std::optional<Money> Money::plus(Money other) const {
    return checked(Wide(_fen) + other._fen);
}

std::optional<Money> Money::minus(Money other) const {
    return checked(Wide(_fen) - other._fen);
}

std::optional<Money> Money::times(qint64 count) const {
    return checked(Wide(_fen) * count);
}

std::optional<Money> Money::times(QStringView decimalFactor) const {
    // 1e15 fen times a 22-digit mantissa stays below 1e37, inside the 128-bit range.
    const auto d = parseDecimal(decimalFactor, 22);
    if (!d)
        return std::nullopt;
    return checked(roundScaled(Wide(_fen) * d->mantissa, d->scale));
}

QString Money::text() const {
    return yuanPart() + u'.' + fenPart();
}

QString Money::shortText() const {
    QString fraction = fenPart();
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? yuanPart() : yuanPart() + u'.' + fraction;
}

QString Money::figureText() const {
    const QString text = shortText();
    return text.contains(u'.') ? text : QString(text + u".0");
}

QString Money::yuanPart() const {
    const qint64 magnitude = _fen < 0 ? -_fen : _fen;
    const QString yuan = QString::number(magnitude / 100);
    return _fen < 0 ? u'-' + yuan : yuan;
}

QString Money::fenPart() const {
    const qint64 magnitude = _fen < 0 ? -_fen : _fen;
    return QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
}

std::optional<UnitPrice> UnitPrice::parse(QStringView text) {
    const auto d = parseDecimal(text, 30);
    if (!d)
        return std::nullopt;
    // A million million yuan per piece is far above any price and keeps the product with a
    // 64-bit count inside the wide type.
    constexpr Wide kLimitMicro = 1'000'000'000'000'000'000LL;
    const Wide micro = roundScaled(d->mantissa, d->scale - 6);
    if (micro > kLimitMicro || micro < -kLimitMicro)
        return std::nullopt;
    return UnitPrice(static_cast<qint64>(micro));
}

std::optional<Money> UnitPrice::times(qint64 count) const {
    return checked(roundScaled(Wide(_micro) * count, 4));
}

Money UnitPrice::rounded() const {
    return Money::fromFen(static_cast<qint64>(roundScaled(_micro, 4)));
}

QString UnitPrice::text() const {
    const qint64 magnitude = _micro < 0 ? -_micro : _micro;
    QString fraction = QStringLiteral("%1").arg(magnitude % 1'000'000, 6, 10, QChar(u'0'));
    while (fraction.size() > 2 && fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString yuan = QString::number(magnitude / 1'000'000);
    return (_micro < 0 ? QStringLiteral("-") : QString()) + yuan + u'.' + fraction;
}

namespace money {

std::optional<Money> sum(QStringView a, QStringView b) {
    const auto x = Money::parse(a);
    const auto y = Money::parse(b);
    if (!x || !y)
        return std::nullopt;
    return x->plus(*y);
}

std::optional<Money> times(QStringView unitPrice, qint64 count) {
    const auto price = Money::parse(unitPrice);
    if (!price)
        return std::nullopt;
    return price->times(count);
}

std::optional<int> compare(QStringView a, QStringView b) {
    const auto x = Money::parse(a);
    const auto y = Money::parse(b);
    if (!x || !y)
        return std::nullopt;
    return *x < *y ? -1 : (*y < *x ? 1 : 0);
}

std::optional<QString> format(QStringView text) {
    const auto m = Money::parse(text);
    if (!m)
        return std::nullopt;
    return m->text();
}

namespace {

// Once per text, so a list of a hundred cards with one bad price logs one line, not a hundred
// on every layout; the set is bounded, a server that sends endless bad values logs the first.
void logBadAmount(const QString& text) {
    static QMutex lock;
    static QSet<QString> logged;
    const QMutexLocker hold(&lock);
    if (logged.size() >= 256 || logged.contains(text))
        return;
    logged.insert(text);
    qWarning().noquote() << QStringLiteral("金额无法读取，不显示: \"") + text + QLatin1Char('"');
}

bool isDigits(QStringView text, qsizetype most) {
    if (text.isEmpty() || text.size() > most)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool isMissing(const std::optional<QString>& text) {
    if (!text)
        return true;
    const QString t = text->trimmed();
    return t.isEmpty() || t == QLatin1String("null");
}

bool isMissing(const Amount& amount) {
    // An unreadable amount came, and is no amount: never the page's form for none ("0").
    return !amount.isUnreadable() && isMissing(amount.sent());
}

namespace {

// The text of an amount to read: too long a text is no amount, and is neither trimmed nor
// scanned (a five-megabyte price would be, on every card that shows it).
std::optional<QStringView> readableText(const QString& text) {
    if (text.size() > kLongestAmountText)
        return std::nullopt;
    return QStringView(text).trimmed();
}

void logBad(const QString& text) {
    // A long text is logged by its length and first characters, never whole.
    logBadAmount(text.size() > kLongestAmountText
                     ? QString(text.left(kLongestAmountText) + QStringLiteral("…（") +
                               QString::number(text.size()) + QStringLiteral("字）"))
                     : text);
}

} // namespace

std::optional<Money> parse(const Amount& amount) {
    if (!amount.sent())
        return std::nullopt;
    const std::optional<QStringView> text = readableText(*amount.sent());
    return text ? Money::parse(*text) : std::nullopt;
}

std::optional<UnitPrice> unitPrice(const Amount& amount) {
    if (!amount.sent())
        return std::nullopt;
    const std::optional<QStringView> text = readableText(*amount.sent());
    return text ? UnitPrice::parse(*text) : std::nullopt;
}

std::optional<Money> shown(const Amount& amount) {
    if (isMissing(amount) || amount.isUnreadable())
        return std::nullopt;
    const std::optional<Money> m = parse(amount);
    if (!m || m->isNegative()) {
        logBad(*amount.sent());
        return std::nullopt;
    }
    return m;
}

QString shownText(const Amount& amount) {
    const std::optional<Money> m = shown(amount);
    return m ? m->text() : QString();
}

QString shownShortText(const Amount& amount) {
    const std::optional<Money> m = shown(amount);
    return m ? m->shortText() : QString();
}

QString shownAsSent(const Amount& amount) {
    const std::optional<Money> m = shown(amount);
    if (!m)
        return {};
    const QString sent = amount.sent()->trimmed();
    const qint64 fen = m->fen();
    const QString oneDecimal =
        fen % 10 == 0 ? QString(QString::number(fen / 100) + u'.' + QString::number(fen / 10 % 10))
                      : QString();
    return sent == m->text() || sent == m->shortText() || sent == oneDecimal ? sent : m->text();
}

QString shownAsSent(const Amount& amount, const QString& missing) {
    return isMissing(amount) ? missing : shownAsSent(amount);
}

QString shownAsSentWith(QStringView before, const Amount& amount) {
    const QString sent = shownAsSent(amount);
    return sent.isEmpty() ? QString() : before.toString() + sent;
}

QString shownAsSentWith(QStringView before, const Amount& amount, const QString& missing) {
    const QString sent = shownAsSent(amount, missing);
    return sent.isEmpty() ? QString() : before.toString() + sent;
}

QString typedWith(QStringView before, const QString& typed) {
    if (typed.isEmpty() || typed.size() > kLongestAmountText)
        return {};
    const qsizetype point = typed.indexOf(u'.');
    const QStringView whole = QStringView(typed).left(point < 0 ? typed.size() : point);
    const QStringView decimals = point < 0 ? QStringView() : QStringView(typed).mid(point + 1);
    const auto digits = [](QStringView t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.isEmpty() || !digits(whole) || !digits(decimals) || decimals.size() > 2)
        return {};
    return before.toString() + typed;
}

QString shownWith(QStringView before, const Amount& amount) {
    const std::optional<Money> m = shown(amount);
    return m ? before.toString() + m->text() : QString();
}

std::optional<SplitParts> shownParts(const Amount& yuan, const Amount& fen, const QString& missingWhole,
                                     const QString& missingDecimals) {
    if (!shownSplit(yuan, fen))
        return std::nullopt;
    return SplitParts{isMissing(yuan) ? missingWhole : yuan.sent()->trimmed(),
                      isMissing(fen) ? missingDecimals : fen.sent()->trimmed()};
}

QString withSign(QStringView before, const std::optional<Money>& amount) {
    return amount ? QString(before + amount->text()) : QString();
}

QString shortWithSign(QStringView before, const std::optional<Money>& amount) {
    return amount ? QString(before + amount->shortText()) : QString();
}

QString figureWithSign(QStringView before, const std::optional<Money>& amount) {
    return amount ? QString(before + amount->figureText()) : QString();
}

std::optional<Money> shownSplit(const Amount& yuan, const Amount& fen) {
    const auto part = [](const Amount& a, const QString& missing) {
        if (a.isUnreadable())
            return QStringLiteral("-");
        return isMissing(a) ? missing : a.sent()->left(kLongestAmountText + 1).trimmed();
    };
    // No whole part is no price: a page shows none rather than a "0.00" of its own.
    if (isMissing(yuan))
        return std::nullopt;
    const QString y = part(yuan, QStringLiteral("0"));
    const QString f = part(fen, QStringLiteral("00"));
    // Each part on its own: "-28" and "-50" must not make "-28.-50", nor "1e30" an amount.
    const std::optional<Money> m =
        isDigits(y, 13) && isDigits(f, 2) ? Money::parse(QString(y + u'.' + f)) : std::nullopt;
    if (!m) {
        logBad(QString(y + u'.' + f));
        return std::nullopt;
    }
    return m;
}

} // namespace money
} // namespace kavri
