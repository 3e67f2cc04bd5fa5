// What a line icon must be, whatever pixels the raster engine makes of it: inside its box,
// drawn with the line weight of its group, told apart from every other icon, and the same shape
// in whatever colour a theme gives it.
#include "kavri_app/component/icons/line_icons.h"
#include "support/paint_record.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace kavri;
using kavri::testing::PaintOp;
using kavri::testing::PaintRecord;

namespace {

enum class Group { page, shell, card };

struct Form {
    LineIcon icon;
    bool filled;
    const char* name;
};

Group groupOf(LineIcon icon) {
    return icon >= LineIcon::cardEye ? Group::card : icon >= LineIcon::back ? Group::shell : Group::page;
}

// Every icon, and the selected form of the shell's.
std::vector<Form> everyForm() {
    const std::pair<LineIcon, const char*> icons[] = {
        {LineIcon::chevron, "chevron"},
        {LineIcon::up, "up"},
        {LineIcon::down, "down"},
        {LineIcon::close, "close"},
        {LineIcon::more, "more"},
        {LineIcon::menu, "menu"},
        {LineIcon::comment, "comment"},
        {LineIcon::heart, "heart"},
        {LineIcon::heartFilled, "heartFilled"},
        {LineIcon::star, "star"},
        {LineIcon::starFilled, "starFilled"},
        {LineIcon::eye, "eye"},
        {LineIcon::eyeClosed, "eyeClosed"},
        {LineIcon::gift, "gift"},
        {LineIcon::ask, "ask"},
        {LineIcon::pencil, "pencil"},
        {LineIcon::tag, "tag"},
        {LineIcon::folder, "folder"},
        {LineIcon::back, "back"},
        {LineIcon::home, "home"},
        {LineIcon::market, "market"},
        {LineIcon::chat, "chat"},
        {LineIcon::contacts, "contacts"},
        {LineIcon::person, "person"},
        {LineIcon::article, "article"},
        {LineIcon::plus, "plus"},
        {LineIcon::minimize, "minimize"},
        {LineIcon::maximize, "maximize"},
        {LineIcon::restore, "restore"},
        {LineIcon::windowClose, "windowClose"},
        {LineIcon::refresh, "refresh"},
        {LineIcon::openInWindow, "openInWindow"},
        {LineIcon::cardEye, "cardEye"},
        {LineIcon::cardEyeClosed, "cardEyeClosed"},
        {LineIcon::cardComment, "cardComment"},
        {LineIcon::cardMore, "cardMore"},
        {LineIcon::play, "play"},
        {LineIcon::arrow, "arrow"},
        {LineIcon::pin, "pin"},
        {LineIcon::onlyMe, "onlyMe"},
        {LineIcon::lockImage, "lockImage"},
        {LineIcon::lockText, "lockText"},
        {LineIcon::wave, "wave"},
    };
    std::vector<Form> out;
    for (const auto& [icon, name] : icons) {
        out.push_back({icon, false, name});
        // The shell's selected forms that differ: a filled shape.
        if (icon == LineIcon::home || icon == LineIcon::market || icon == LineIcon::chat ||
            icon == LineIcon::contacts || icon == LineIcon::person || icon == LineIcon::article)
            out.push_back({icon, true, name});
    }
    return out;
}

std::string nameOf(const Form& f) {
    return std::string(f.name) + (f.filled ? " (filled)" : "");
}

// The boxes the icon's users give it: the small counters and the pages' and shell's sizes, at
// whole and fractional places; the cards' locked pages and voice wave are wide.
QList<QRectF> boxesOf(LineIcon icon) {
    if (icon == LineIcon::lockImage || icon == LineIcon::lockText)
        return {{4, 4, 80, 60}, {6.5, 5.5, 72, 64}};
    if (groupOf(icon) == Group::card)
        return {{3, 3, 14, 14}, {2.5, 4, 20, 20}, {4, 4, 80, 60}};
    // The pages' small chevrons and marks come down to 12 px, where the line keeps its 1.2.
    if (groupOf(icon) == Group::page)
        return {{3, 3, 12, 12}, {3, 3, 16, 16}, {2.25, 4.5, 24, 24}, {5, 5, 48, 48}};
    return {{3, 3, 16, 16}, {2.25, 4.5, 24, 24}, {5, 5, 48, 48}};
}

QImage drawn(const Form& f, const QRectF& box, const QColor& color, QSize canvas = {96, 80}) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintIcon(p, f.icon, box, color, f.filled);
    p.end();
    return image;
}

// Where an icon may put ink: its box, or for the grid icons the square centred in it, with the
// width of the antialiased edge around it; the cards' eye bulges a little past its box by design
// (its curves' control points lie 2 px outside).
QRectF inkArea(Group group, const QRectF& box) {
    QRectF area = box;
    if (group != Group::card) {
        const double side = std::min(box.width(), box.height());
        area = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    const double edge = group == Group::card ? 2 : 1;
    return area.adjusted(-edge, -edge, edge, edge);
}

} // namespace

TEST(LineIcons, EveryIconPaintsInsideItsBoxOnlyAndPaintsSomething) {
    for (const Form& f : everyForm()) {
        for (const QRectF& box : boxesOf(f.icon)) {
            const QImage image = drawn(f, box, QColor(40, 120, 200));
            const QRectF area = inkArea(groupOf(f.icon), box);
            int inside = 0;
            int outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) != 0)
                        ++(area.contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside);
            EXPECT_EQ(outside, 0) << nameOf(f) << " in " << box.x() << "," << box.y() << " " << box.width();
            // Even a small icon is a few strokes: at least as many pixels as its box's side.
            EXPECT_GE(inside, std::min(box.width(), box.height())) << nameOf(f) << " " << box.width();
        }
    }
}

TEST(LineIcons, EachGroupDrawsWithItsLineWeight) {
    // The pages' icons: 1.8 of the 24-unit grid, never thinner than 1.2 px. The shell's: between
    // 1.4 and 2.2 units of the grid, at any scale. The cards' counters: one weight of 1.5 px
    // whatever their box. What is asked of the painter, read off the paint record.
    for (const Form& f : everyForm()) {
        const Group group = groupOf(f.icon);
        for (const QRectF& box : boxesOf(f.icon)) {
            PaintRecord record(QSize(200, 200));
            {
                QPainter p(&record);
                // Drawn at twice the size: the shell's icons then draw their paths directly
                // instead of blitting a kept picture.
                p.scale(2, 2);
                paintIcon(p, f.icon, box, Qt::black, f.filled);
            }
            const double side = std::min(box.width(), box.height());
            int strokes = 0;
            for (const PaintOp& op : record.ops()) {
                if (op.kind != PaintOp::stroke)
                    continue;
                ++strokes;
                const double px = op.strokeWidth / 2;
                switch (group) {
                case Group::page:
                    EXPECT_NEAR(px, std::max(1.2, 1.8 * side / 24), 0.01) << nameOf(f) << " at " << side;
                    break;
                case Group::shell:
                    EXPECT_GE(px / (side / 24), 1.4 - 1e-6) << nameOf(f) << " at " << side;
                    EXPECT_LE(px / (side / 24), 2.2 + 1e-6) << nameOf(f) << " at " << side;
                    break;
                case Group::card:
                    EXPECT_NEAR(px, 1.5, 0.01) << nameOf(f) << " at " << side;
                    break;
                }
            }
            // Only the dots, the filled marks and the play button are drawn without a line.
            const bool lineless = f.filled || f.icon == LineIcon::more || f.icon == LineIcon::heartFilled ||
                                  f.icon == LineIcon::starFilled || f.icon == LineIcon::play;
            if (!lineless) {
                EXPECT_GT(strokes, 0) << nameOf(f) << " at " << side;
            }
        }
    }
}

TEST(LineIcons, NoTwoIconsLookAlike) {
    // At the size of a bar button, each icon differs from every other in a good part of its
    // pixels: a copy-and-paste slip in a path shows here.
    const std::vector<Form> forms = everyForm();
    std::vector<QImage> images;
    for (const Form& f : forms) {
        const bool wide = f.icon == LineIcon::lockImage || f.icon == LineIcon::lockText;
        const QRectF box = wide                             ? QRectF(-28, 0, 80, 24)
                           : groupOf(f.icon) == Group::card ? QRectF(2, 2, 20, 20)
                                                            : QRectF(0, 0, 24, 24);
        images.push_back(drawn(f, box, Qt::black, QSize(24, 24)));
    }
    for (size_t a = 0; a < forms.size(); ++a)
        for (size_t b = a + 1; b < forms.size(); ++b) {
            // A filled form is its icon's; a page's close and the window's are both a cross.
            if (forms[a].icon == forms[b].icon ||
                (forms[a].icon == LineIcon::close && forms[b].icon == LineIcon::windowClose))
                continue;
            int differing = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x)
                    differing +=
                        std::abs(qAlpha(images[a].pixel(x, y)) - qAlpha(images[b].pixel(x, y))) > 128;
            EXPECT_GE(differing, 12) << nameOf(forms[a]) << " and " << nameOf(forms[b]);
        }
}

TEST(LineIcons, AnIconIsTheSameShapeInTheLightAndTheDarkThemesInk) {
    // The light theme draws icons in dark ink, the dark theme in light ink: the same pixels are
    // covered and each takes the ink it was given, but for the marks of fixed colour (the liked
    // heart's red, the favourite's gold, the play button's shade, a selected shell icon's white
    // details).
    const QColor dark(QRgb(0xFF0F1826));
    const QColor light(QRgb(0xFFCCCCCC));
    for (const Form& f : everyForm()) {
        const QRectF box = boxesOf(f.icon).last();
        const QImage onLight = drawn(f, box, dark);
        const QImage onDark = drawn(f, box, light);
        const bool fixedMarks = f.icon == LineIcon::heartFilled || f.icon == LineIcon::starFilled ||
                                f.icon == LineIcon::play || f.filled;
        // Where two antialiased edges meet, their sum is opaque a unit or two off the ink.
        const auto near = [](QRgb a, const QColor& c) {
            return std::abs(qRed(a) - c.red()) <= 2 && std::abs(qGreen(a) - c.green()) <= 2 &&
                   std::abs(qBlue(a) - c.blue()) <= 2;
        };
        int covered = 0;
        int otherInk = 0;
        int fixedDiffers = 0;
        for (int y = 0; y < onLight.height(); ++y)
            for (int x = 0; x < onLight.width(); ++x) {
                const QRgb a = onLight.pixel(x, y);
                const QRgb b = onDark.pixel(x, y);
                ASSERT_EQ(qAlpha(a), qAlpha(b)) << nameOf(f) << " at " << x << "," << y;
                if (qAlpha(a) != 255)
                    continue;
                ++covered;
                if (near(a, dark) && near(b, light))
                    continue;
                ++otherInk;
                // A mark of fixed colour is that colour in both themes (its antialiased edge on
                // the ink is neither).
                const bool fixedInBoth =
                    !near(a, dark) && !near(b, light) && !near(a, light) && !near(b, dark);
                fixedDiffers += fixedInBoth && qGray(a) != qGray(b) && !f.filled;
            }
        EXPECT_GT(covered, 0) << nameOf(f);
        if (!fixedMarks) {
            EXPECT_EQ(otherInk, 0) << nameOf(f) << " has ink of its own colour";
        }
        EXPECT_EQ(fixedDiffers, 0) << nameOf(f);
    }
}

TEST(LineIcons, AnIconLeavesThePainterAsItWas) {
    for (const Form& f : everyForm()) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setPen(QPen(Qt::red, 3));
        p.setBrush(Qt::green);
        p.setOpacity(0.5);
        paintIcon(p, f.icon, QRectF(18, 18, 24, 24), Qt::black, f.filled);
        EXPECT_EQ(p.pen().color(), QColor(Qt::red)) << nameOf(f);
        EXPECT_EQ(p.pen().widthF(), 3) << nameOf(f);
        EXPECT_EQ(p.brush().color(), QColor(Qt::green)) << nameOf(f);
        EXPECT_EQ(p.opacity(), 0.5) << nameOf(f);
        EXPECT_TRUE(p.transform().isIdentity()) << nameOf(f);
    }
}
