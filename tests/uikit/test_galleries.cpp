// What must hold of every widget on every gallery page (gallery/), in each theme the gallery
// shows: each text lies inside the widget that paints it, no text is cut short with "…" unless
// the gallery shows a long form on purpose, every text reads on the colour under it, and the
// dark pages are not the light ones: their background and the colours of their texts follow
// the theme. What is checked is what the widgets ask the painter for (support/paint_record.h),
// not pixels, so font hinting and antialiasing do not enter.
#include "gallery/gallery.h"
#include "support/paint_record.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::gallery;
using namespace kavri::testing;

namespace {

// Below this a text cannot be read on what lies under it: dark grey on black is 1.3, the
// lightest grey a page writes on its grey (a blocked label, 0xCCCCCC on 0xF5F6FA) 1.47.
constexpr double kLeastContrast = 1.4;

struct RecordedPage {
    QString name;
    ThemeMode mode;
    QList<PaintOp> ops;
};

// A widget whose painting scrolls (a scroll area's viewport) shows part of what it lays out.
bool scrolls(const QWidget* w) {
    const auto* area = w ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

QColor blended(const QColor& top, const QColor& under) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                            float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

// Whether a text shows anything: not only spaces and zero-width marks.
bool visible(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x200B) && c != QChar(0xFEFF) && c.category() != QChar::Other_Format)
            return true;
    return false;
}

// A text as a reader sees it: the runs the painter was given one font at a time (a Latin run, a
// Chinese one, the "…" of the fallback font) joined where they continue one another on a line.
struct Line {
    QString text;
    QRectF box;
    const QWidget* widget = nullptr;
    std::optional<QRectF> clip;
    std::optional<QRectF> shownArea;
};

QList<Line> linesOf(const QList<PaintOp>& ops) {
    QList<Line> lines;
    for (const PaintOp& op : ops) {
        if (op.kind != PaintOp::text || op.value.isEmpty())
            continue;
        if (!lines.isEmpty()) {
            Line& last = lines.last();
            if (last.widget == op.widget && last.clip == op.clip &&
                std::abs(last.box.bottom() - op.box.bottom()) < 1 && op.box.left() > last.box.right() - 1 &&
                op.box.left() < last.box.right() + 2) {
                last.text += op.value;
                last.box = last.box.united(op.box);
                continue;
            }
        }
        lines << Line{op.value, op.box, op.widget, op.clip, op.shownArea};
    }
    lines.removeIf([](const Line& l) { return !visible(l.text); });
    return lines;
}

bool inside(const QRectF& box, const QRectF& area) {
    return box.left() >= area.left() - 1 && box.right() <= area.right() + 1 && box.top() >= area.top() - 1 &&
           box.bottom() <= area.bottom() + 1;
}

QString rectText(const QRectF& r) {
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString who(const QWidget* w) {
    return w ? QString::fromLatin1(w->metaObject()->className()) +
                   (w->objectName().isEmpty() ? QString() : "#" + w->objectName())
             : QString("?");
}

class CheckingSink final : public Sink {
public:
    explicit CheckingSink(const Gallery& gallery) : _gallery(gallery), _mayCut(gallery.cutOnPurpose) {}

    void check(bool ok, const QString& message) {
        if (!ok)
            ADD_FAILURE() << message.toStdString();
    }

    void mayCut(const QString& text) override {
        if (!text.isEmpty())
            _mayCut << text;
    }

    void page(QWidget& page, const QString& name, ThemeMode mode) override {
        RecordedPage recorded{name, mode, PaintRecord::recordTree(&page)};
        const QString where = QString("%1 %2: ").arg(QString::fromLatin1(_gallery.name), name);
        const QList<Line> lines = linesOf(recorded.ops);
        for (const Line& line : lines) {
            const QString what =
                "\"" + line.text + "\" painted by " + who(line.widget) + " at " + rectText(line.box);
            // A widget shows what lies inside itself and the painter's clip: a text wholly outside
            // them is not shown (the half tile of a strip), one partly outside is cut.
            // What a list scrolls out of its viewport is not shown either, and a row the viewport
            // cuts is not cut by its own fault.
            QRectF area(QPointF(line.widget->mapTo(&page, QPoint(0, 0))), QSizeF(line.widget->size()));
            if (line.clip)
                area = area.intersected(*line.clip);
            const QRectF seen = line.shownArea ? area.intersected(*line.shownArea) : area;
            const bool shown = line.box.intersects(seen);
            if (shown && !scrolls(line.widget))
                check(inside(line.box, area),
                      where + what + " leaves what its widget shows " + rectText(area));
            if (shown && line.text.contains(QChar(0x2026))) {
                // Cut only where the whole text is one the gallery gives long on purpose, and never
                // down to nothing.
                // The rest of a topic's "#name#" chip and the marks a rich text puts between
                // characters are no part of the text itself.
                const auto bare = [](QString t) {
                    t.remove(QChar(0x2026)).remove(QChar(0x200B)).remove(u'#');
                    return t.trimmed();
                };
                const QString kept = bare(line.text);
                const bool meant = std::any_of(_mayCut.begin(), _mayCut.end(),
                                               [&](const QString& t) { return bare(t).contains(kept); });
                check(meant && visible(kept), where + what + " is cut short");
            }
        }
        EXPECT_FALSE(lines.isEmpty()) << where.toStdString() << "shows no text";
        for (qsizetype i = 0; i < recorded.ops.size(); ++i) {
            const PaintOp& op = recorded.ops[i];
            if (op.kind != PaintOp::text || !visible(op.value) || (op.clip && !op.box.intersects(*op.clip)) ||
                (op.shownArea && !op.box.intersects(*op.shownArea)))
                continue;
            if (const std::optional<QColor> under =
                    PaintRecord::colorUnder(recorded.ops, i, op.box.center())) {
                const QColor ink = op.color.alpha() == 255 ? op.color : blended(op.color, *under);
                const double contrast = contrastRatio(ink, *under);
                check(contrast >= kLeastContrast,
                      where + "\"" + op.value + "\" painted by " + who(op.widget) + " in " +
                          op.color.name(QColor::HexArgb) + " on " + under->name() +
                          QString(": contrast %1").arg(contrast, 0, 'f', 2));
            }
        }
        _pages << recorded;
    }

    void failed(const QString& why) override { ADD_FAILURE() << _gallery.name << ": " << why.toStdString(); }

    // The light pages and the dark ones, in the order the gallery laid them out.
    const QList<RecordedPage>& pages() const { return _pages; }

private:
    const Gallery& _gallery;
    QStringList _mayCut;
    QList<RecordedPage> _pages;
};

QStringList shownTexts(const RecordedPage& page) {
    QStringList out;
    for (const PaintOp& op : page.ops)
        if (op.kind == PaintOp::text && visible(op.value))
            out << op.value;
    return out;
}

// The colour the page is laid on: the first fill, which covers it.
std::optional<QColor> pageBackground(const RecordedPage& page) {
    for (const PaintOp& op : page.ops)
        if (op.kind == PaintOp::fill)
            return op.color;
    return std::nullopt;
}

class GalleryPages : public ::testing::TestWithParam<std::string> {};

const Gallery* galleryNamed(const QString& name) {
    for (const Gallery& g : galleries())
        if (QString::fromLatin1(g.name) == name)
            return &g;
    return nullptr;
}

} // namespace

TEST_P(GalleryPages, TextsLieInsideTheirWidgetsWholeAndReadableInEachTheme) {
    const Gallery* gallery = galleryNamed(QString::fromStdString(GetParam()));
    ASSERT_NE(gallery, nullptr);
    CheckingSink sink(*gallery);
    gallery->run(sink);
    ASSERT_FALSE(sink.pages().isEmpty());

    // A gallery in both themes lays out the same pages in each: light ones first.
    QList<const RecordedPage*> light, dark;
    for (const RecordedPage& p : sink.pages())
        (p.mode == ThemeMode::dark ? dark : light) << &p;
    if (dark.isEmpty())
        return;
    ASSERT_EQ(light.size(), dark.size());
    for (qsizetype i = 0; i < light.size(); ++i) {
        const std::string where = std::string(gallery->name) + " " + light[i]->name.toStdString();
        // The same texts in both: a theme changes colours, never what a card says.
        const QStringList lightTexts = shownTexts(*light[i]);
        EXPECT_EQ(lightTexts, shownTexts(*dark[i])) << where;
        const std::optional<QColor> lightBack = pageBackground(*light[i]);
        const std::optional<QColor> darkBack = pageBackground(*dark[i]);
        ASSERT_TRUE(lightBack && darkBack) << where;
        EXPECT_NE(lightBack->rgb(), darkBack->rgb()) << where << ": the page keeps its background";
        EXPECT_LT(darkBack->lightness(), lightBack->lightness()) << where;
        // Texts that keep their colour are the ones on fixed fills and pictures (a badge, a price
        // tag, a counter on a cover, a chat frame's bubble); of the texts on what the theme colours
        // (the ground under them differs between the two), most take the theme's.
        const auto textOps = [](const RecordedPage& page) {
            QList<qsizetype> at;
            for (qsizetype k = 0; k < page.ops.size(); ++k)
                if (page.ops[k].kind == PaintOp::text && visible(page.ops[k].value))
                    at << k;
            return at;
        };
        const QList<qsizetype> lightAt = textOps(*light[i]), darkAt = textOps(*dark[i]);
        int kept = 0, themed = 0, keptAll = 0, texts = 0;
        QStringList keptTexts;
        for (qsizetype t = 0; t < std::min(lightAt.size(), darkAt.size()); ++t) {
            const PaintOp& l = light[i]->ops[lightAt[t]];
            const PaintOp& d = dark[i]->ops[darkAt[t]];
            ++texts;
            keptAll += l.color.rgba() == d.color.rgba();
            const auto lightUnder = PaintRecord::colorUnder(light[i]->ops, lightAt[t], l.box.center());
            const auto darkUnder = PaintRecord::colorUnder(dark[i]->ops, darkAt[t], d.box.center());
            if (!lightUnder || !darkUnder || lightUnder->rgb() == darkUnder->rgb())
                continue;
            ++themed;
            if (l.color.rgba() == d.color.rgba()) {
                ++kept;
                keptTexts << l.value;
            }
        }
        EXPECT_LT(keptAll, texts) << where << ": no text takes the dark theme's colours";
        EXPECT_LE(2 * kept, themed) << where << ": " << kept << " of " << themed
                                    << " texts on the theme's colours keep their light colours: "
                                    << keptTexts.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Galleries, GalleryPages, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const Gallery& g : galleries())
                                 names.push_back(g.name);
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
