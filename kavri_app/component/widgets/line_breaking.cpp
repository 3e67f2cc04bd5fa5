#include "kavri_app/component/widgets/line_breaking.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace kavri::cards {

namespace {

bool quickEnabled = true;

// Widths in QTextLayout's own unit, 1/64 px, so that sums and comparisons round exactly as its
// own do: advances are whole units already, a line width is cut towards zero.
using Fixed = qint64;
Fixed advanceUnits(double px) {
    return qRound64(px * 64);
}
Fixed widthUnits(double px) {
    return Fixed(int(px * 64));
}

// What the cached path knows of a character.
enum class Sort : quint8 { unknown, space, separator, latin, single };

Sort sortOf(char16_t c) {
    if (c == u' ' || c == 0x3000)
        return Sort::space;
    if (c == QChar::LineSeparator)
        return Sort::separator;
    if (c > 0x20 && c < 0x7F)
        return Sort::latin;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF))
        return Sort::single;
    if (c >= 0x3001 && c <= 0x303F)
        return c >= 0x302A && c <= 0x302F ? Sort::unknown : Sort::single; // tone marks combine
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x30FF))
        return Sort::single; // kana without the combining voicing marks
    if (c >= 0xFF01 && c <= 0xFF5E)
        return Sort::single;
    switch (c) {
    case 0x00B7: // ·
    case 0x2014: // —
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2026: // …
    case 0x00A5: // ¥
    case 0xFFE0: // ￠
    case 0xFFE1: // ￡
    case 0xFFE5: // ￥
        return Sort::single;
    default:
        return Sort::unknown;
    }
}

// The script run a character is shaped in. It picks the fallback font for characters the
// primary font lacks; Common characters join the run before them, leading ones the first run.
enum Run : quint8 { runCommon, runLatin, runHan, runHiragana, runKatakana, runOther };

Run ownRun(char16_t c) {
    if (c < 0x80)
        return (c | 0x20) >= u'a' && (c | 0x20) <= u'z' ? runLatin : runCommon;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF))
        return runHan;
    switch (QChar::script(char32_t(c))) {
    case QChar::Script_Common:
        return runCommon;
    case QChar::Script_Latin:
        return runLatin;
    case QChar::Script_Han:
        return runHan;
    case QChar::Script_Hiragana:
        return runHiragana;
    case QChar::Script_Katakana:
        return runKatakana;
    default:
        return runOther;
    }
}

// A character of each run, to measure a character as it is shaped inside that run.
constexpr char16_t kProbe[] = {0, u'x', 0x4E00, 0x3042, 0x30A2};

bool isIdeograph(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

QFont unkerned(QFont f) {
    f.setKerning(false);
    return f;
}

struct Measure {
    explicit Measure(const QFont& f)
        : font(f), metrics(f), plain(unkerned(f)), lineSpacing(metrics.lineSpacing()),
          minRightBearing(std::min<Fixed>(0, Fixed(int(metrics.minRightBearing() * 64)))) {
        for (auto& row : digitKerning)
            std::fill(std::begin(row), std::end(row), kUnmeasured);
    }

    // The advance of a character inside a run, without the kerning against its neighbours.
    // Looked up for every character of every record: a flat table by run and code page.
    Fixed advance(char16_t c, Run run) {
        auto& page = advancePages[run][c >> 8];
        if (!page) {
            page = std::make_unique<std::array<qint32, 256>>();
            page->fill(kNoAdvance);
        }
        qint32& slot = (*page)[c & 0xFF];
        if (slot == kNoAdvance)
            slot = qint32(measureAdvance(c, run));
        return slot;
    }

    Fixed measureAdvance(char16_t c, Run run) {
        Fixed a;
        if (ownRun(c) != runCommon || run == runCommon) {
            a = advanceUnits(plain.horizontalAdvance(QString(QChar(c))));
        } else {
            const QChar probe(kProbe[run]);
            a = advanceUnits(plain.horizontalAdvance(QString(probe) + QChar(c))) -
                advanceUnits(plain.horizontalAdvance(QString(probe)));
        }
        return a;
    }

    // What a neighbour in the same run changes (kerning, a joined pair such as "——"), put on
    // the first of the two as the shaper does: the pair shaped together beyond the first
    // alone and the second's own advance.
    Fixed kerning(char16_t a, char16_t b, Run run) {
        const quint64 key = quint64(run) << 32 | quint64(a) << 16 | b;
        const auto it = kernings.constFind(key);
        if (it != kernings.constEnd())
            return *it;
        QString pair;
        if (run != runCommon)
            pair += QChar(kProbe[run]);
        pair += QChar(a);
        const Fixed first = advanceUnits(metrics.horizontalAdvance(pair));
        pair += QChar(b);
        const Fixed k = advanceUnits(metrics.horizontalAdvance(pair)) - first - advance(b, run);
        if (kernings.size() >= 65536)
            kernings.clear();
        kernings.insert(key, k);
        return k;
    }

    // A run of Latin letters, digits and ASCII punctuation is shaped whole: its kerning and
    // ligatures stay inside it.
    Fixed word(const QChar* begin, qsizetype length) {
        if (std::all_of(begin, begin + length, [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return number(begin, length);
        const QString key = QString::fromRawData(begin, length);
        const auto it = words.constFind(key);
        if (it != words.constEnd())
            return *it;
        const QString owned(begin, length);
        const Fixed a = advanceUnits(metrics.horizontalAdvance(owned));
        if (words.size() >= 4096)
            words.clear();
        words.insert(owned, a);
        return a;
    }

    // Counts and dates make most of the new words of a record. Fonts kern digits (if at all) by
    // pairs and join none, so a number is the sum of its digits and of each pair's kerning.
    Fixed number(const QChar* begin, qsizetype length) {
        Fixed w = advance(begin[0].unicode(), runCommon);
        for (qsizetype i = 1; i < length; ++i) {
            const int a = begin[i - 1].unicode() - u'0', b = begin[i].unicode() - u'0';
            Fixed& kern = digitKerning[a][b];
            if (kern == kUnmeasured)
                kern = kerning(begin[i - 1].unicode(), begin[i].unicode(), runCommon);
            w += kern + advance(begin[i].unicode(), runCommon);
        }
        return w;
    }

    // How far the last glyph's ink reaches past its advance, as the layout adds it at an edge.
    Fixed overhang(char16_t c) {
        const auto it = overhangs.constFind(c);
        if (it != overhangs.constEnd())
            return *it;
        const Fixed rb = Fixed(int(metrics.rightBearing(QChar(c)) * 64));
        const Fixed o = rb < 0 ? -rb : 0;
        overhangs.insert(c, o);
        return o;
    }

    QFont font;
    QFontMetricsF metrics;
    QFontMetricsF plain; // the same font with kerning off
    double lineSpacing;
    Fixed minRightBearing;
    static constexpr qint32 kNoAdvance = std::numeric_limits<qint32>::min();
    std::unique_ptr<std::array<qint32, 256>> advancePages[runOther][256];
    QHash<quint64, Fixed> kernings;
    QHash<QString, Fixed> words;
    QHash<char16_t, Fixed> overhangs;
    static constexpr Fixed kUnmeasured = std::numeric_limits<Fixed>::min();
    Fixed digitKerning[10][10] = {};
    const quint64 serial = ++serials;
    static inline quint64 serials = 0;
};

std::vector<std::unique_ptr<Measure>>& measures() {
    static std::vector<std::unique_ptr<Measure>> all;
    return all;
}

Measure& measureOf(const QFont& font) {
    static bool hooked = false;
    if (!hooked && qGuiApp) {
        hooked = true;
        // New or removed fonts change which face draws a character; the fonts themselves go
        // before the application does.
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { measures().clear(); });
        qAddPostRoutine([] { measures().clear(); });
    }
    auto& all = measures();
    for (const auto& m : all)
        if (m->font == font)
            return *m;
    if (all.size() >= 32)
        all.clear();
    all.push_back(std::make_unique<Measure>(font));
    return *all.back();
}

// The sort and shaping run of every character, or false for a text the cache cannot lay out.
struct Classified {
    QVarLengthArray<Sort, 256> sorts;
    QVarLengthArray<Run, 256> runs;
};

bool classify(const QString& text, Classified* out) {
    const qsizetype n = text.size();
    out->sorts.resize(n);
    out->runs.resize(n);
    Run first = runCommon;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const Sort s = sortOf(c);
        const Run r = ownRun(c);
        if (s == Sort::unknown || r == runOther)
            return false;
        out->sorts[i] = s;
        out->runs[i] = r;
        if (first == runCommon)
            first = r;
    }
    Run running = first;
    for (qsizetype i = 0; i < n; ++i) {
        if (out->runs[i] != runCommon)
            running = out->runs[i];
        out->runs[i] = running;
    }
    return true;
}

// Where a Latin word ends: at the next character of another sort or run, or at a break
// opportunity inside it ("Lv." and "3" of "Lv.3"; none where `breaks` is not known).
qsizetype latinEnd(const Classified& c, qsizetype from, const bool* breaks = nullptr) {
    qsizetype end = from + 1;
    while (end < c.sorts.size() && c.sorts[end] == Sort::latin && c.runs[end] == c.runs[from] &&
           !(breaks && breaks[end]))
        ++end;
    return end;
}

// The kerning on the character before `next`, the first of a word or character, from that
// neighbour: only inside one run, never into a line separator (its own run) and never between
// ideographs (CJK fonts set them on a square body).
Fixed kerningBefore(Measure& m, const QString& text, const Classified& c, qsizetype next) {
    if (next <= 0 || next >= c.sorts.size())
        return 0;
    const qsizetype prev = next - 1;
    if (c.runs[prev] != c.runs[next] || c.sorts[prev] == Sort::separator || c.sorts[next] == Sort::separator)
        return 0;
    const char16_t a = text[prev].unicode(), b = text[next].unicode();
    if (isIdeograph(a) && isIdeograph(b))
        return 0;
    return m.kerning(a, b, c.runs[prev]);
}

constexpr qsizetype kMaxQuickText = 2000;

} // namespace

void setQuickTextEnabled(bool on) {
    quickEnabled = on;
    measures().clear(); // new serials: nothing laid out the other way is reused
}

QList<LineSpan> layoutLines(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    QList<LineSpan> out;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        out.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return out;
}

std::optional<QList<LineSpan>> quickLines(const QString& text, const QFont& font, double width) {
    const qsizetype n = text.size();
    if (!quickEnabled || n == 0 || n > kMaxQuickText)
        return std::nullopt;
    Classified c;
    if (!classify(text, &c))
        return std::nullopt;

    // Break opportunities by the Unicode rules as Qt applies them (no break before closing
    // punctuation, none inside a Latin word, …).
    QVarLengthArray<bool, 256> breakBefore(n + 1);
    std::fill(breakBefore.begin(), breakBefore.end(), false);
    {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (qsizetype p = finder.toNextBoundary(); p >= 0 && p <= n; p = finder.toNextBoundary())
            breakBefore[p] = true;
    }
    Measure& m = measureOf(font);
    const Fixed limit = widthUnits(width);
    QList<LineSpan> out;
    qsizetype from = 0;
    // The walk QTextLayout takes with its default word wrap: spaces collect apart and never
    // count against the edge; each run up to the next break opportunity joins the line if the
    // line, the spaces before it and the run (with the last glyph's overhang near the edge) fit,
    // and always as the first run of a line.
    for (;;) {
        Fixed lineWidth = 0;
        qsizetype lineLength = 0;
        Fixed spaceWidth = 0;
        qsizetype spaceLength = 0;
        qsizetype pos = from;
        bool ended = false;
        while (pos < n) {
            const Sort sort = c.sorts[pos];
            if (sort == Sort::separator) {
                ++lineLength;
                ++pos;
                ended = true;
                break;
            }
            if (sort == Sort::space) {
                while (pos < n && c.sorts[pos] == Sort::space) {
                    spaceWidth += m.advance(text[pos].unicode(), c.runs[pos]);
                    ++spaceLength;
                    ++pos;
                    spaceWidth += kerningBefore(m, text, c, pos);
                }
                if (spaceWidth > limit) {
                    ended = true;
                    break;
                }
                continue;
            }
            const qsizetype runStart = pos;
            Fixed runWidth = 0;
            for (;;) {
                if (c.sorts[pos] == Sort::latin) {
                    const qsizetype end = latinEnd(c, pos, breakBefore.constData());
                    runWidth += m.word(text.constData() + pos, end - pos);
                    pos = end;
                } else {
                    runWidth += m.advance(text[pos].unicode(), c.runs[pos]);
                    ++pos;
                }
                runWidth += kerningBefore(m, text, c, pos);
                if (pos >= n || c.sorts[pos] == Sort::space || c.sorts[pos] == Sort::separator ||
                    breakBefore[pos])
                    break;
            }
            const Fixed total = lineWidth + spaceWidth + runWidth;
            const Fixed overhang =
                total - m.minRightBearing > limit ? m.overhang(text[pos - 1].unicode()) : 0;
            if (lineLength > 0 && total + overhang > limit) {
                pos = runStart;
                ended = true;
                break;
            }
            lineWidth = total;
            lineLength += (pos - runStart) + spaceLength;
            spaceWidth = 0;
            spaceLength = 0;
        }
        if (!ended && !(lineLength > 0 && lineWidth + spaceWidth > limit)) {
            lineLength += spaceLength;
            spaceLength = 0;
        }
        const qsizetype length = lineLength + spaceLength;
        out.push_back({int(from), int(length)});
        from += length;
        if (from >= n)
            break;
    }
    return out;
}

QList<LineSpan> textLines(const QString& text, const QFont& font, double width) {
    if (auto quick = quickLines(text, font, width))
        return *std::move(quick);
    return layoutLines(text, font, width);
}

namespace {

std::optional<Fixed> quickWidth(const QString& text, const QFont& font) {
    const qsizetype n = text.size();
    if (!quickEnabled || n > kMaxQuickText)
        return std::nullopt;
    Classified c;
    if (!classify(text, &c))
        return std::nullopt;
    Measure& m = measureOf(font);
    Fixed w = 0;
    for (qsizetype pos = 0; pos < n;) {
        switch (c.sorts[pos]) {
        case Sort::latin: {
            const qsizetype end = latinEnd(c, pos);
            w += m.word(text.constData() + pos, end - pos);
            pos = end;
            break;
        }
        case Sort::separator:
        case Sort::unknown:
            return std::nullopt;
        default:
            w += m.advance(text[pos].unicode(), c.runs[pos]);
            ++pos;
            break;
        }
        w += kerningBefore(m, text, c, pos);
    }
    return w;
}

} // namespace

double textAdvance(const QString& text, const QFont& font) {
    if (const auto w = quickWidth(text, font))
        return double(*w) / 64;
    return QFontMetricsF(font).horizontalAdvance(text);
}

QString elideRight(const QString& text, const QFont& font, double width) {
    if (const auto w = quickWidth(text, font); w && *w <= widthUnits(width))
        return text;
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

quint64 fontSerial(const QFont& font) {
    return measureOf(font).serial;
}

double lineSpacing(const QFont& font) {
    return measureOf(font).lineSpacing;
}

} // namespace kavri::cards
