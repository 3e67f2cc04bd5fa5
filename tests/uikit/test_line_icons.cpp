#include "kavri_app/component/icons/line_icons.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

enum class Boxes { card, grid };

// Every icon in the boxes its users give it: whole and fractional positions, the small counter
// sizes and, for the cards' wide drawings, a wide box. The pixels of all of them, hashed.
QByteArray pixelsOf(LineIcon icon, Boxes boxes, bool filled, QImage* last = nullptr) {
    const QColor colour(40, 120, 200);
    const QList<QRectF> card{{3, 3, 14, 14}, {2.5, 4, 20, 20}, {0, 0, 80, 60}};
    const QList<QRectF> grid{{3, 3, 16, 16}, {2.25, 4.5, 24, 24}};
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QRectF& box : boxes == Boxes::card ? card : grid) {
        QImage image(90, 70, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            paintIcon(p, icon, box, colour, filled);
        }
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        if (last)
            *last = image;
    }
    return hash.result().toHex().left(16);
}

} // namespace

// The three painters of the cards, the post pages and the shell became one: each icon still
// puts down the very pixels it did. An icon whose look is meant to change gets its new line here.
TEST(LineIcons, EveryIconPaintsThePixelsItAlwaysDid) {
    struct Case {
        LineIcon icon;
        Boxes boxes;
        bool filled;
        const char* pixels;
    };
    const Case cases[] = {
        {LineIcon::cardEye, Boxes::card, false, "22100e2ddafca17e"},
        {LineIcon::cardEyeClosed, Boxes::card, false, "0980caca42fe0073"},
        {LineIcon::cardComment, Boxes::card, false, "0d0450f70380f363"},
        {LineIcon::cardMore, Boxes::card, false, "cda795fa442036b9"},
        {LineIcon::play, Boxes::card, false, "0a3bd5c0da14a183"},
        {LineIcon::arrow, Boxes::card, false, "879ab2ffc3e85af1"},
        {LineIcon::pin, Boxes::card, false, "4ba5492df54cd9da"},
        {LineIcon::onlyMe, Boxes::card, false, "3afeef45af255444"},
        {LineIcon::lockImage, Boxes::card, false, "b707c40e537a7221"},
        {LineIcon::lockText, Boxes::card, false, "1b69001bf39f4c00"},
        {LineIcon::wave, Boxes::card, false, "3070423c0dac7529"},
        {LineIcon::back, Boxes::grid, false, "6dfa144cd2be8801"},
        {LineIcon::more, Boxes::grid, false, "3087a36c38a59360"},
        {LineIcon::menu, Boxes::grid, false, "3a9a45f61f9456a3"},
        {LineIcon::chevron, Boxes::grid, false, "d9d3f7a08e23b728"},
        {LineIcon::comment, Boxes::grid, false, "52aa776d5370958d"},
        {LineIcon::heart, Boxes::grid, false, "50e7bf257e77a5e7"},
        {LineIcon::heartFilled, Boxes::grid, false, "27f21493e45cbfe9"},
        {LineIcon::star, Boxes::grid, false, "08eb578efd4f48c8"},
        {LineIcon::starFilled, Boxes::grid, false, "31538fae3a0380ce"},
        {LineIcon::eye, Boxes::grid, false, "1bd6e38e658aa4df"},
        {LineIcon::eyeClosed, Boxes::grid, false, "1beea119fa3f09bb"},
        {LineIcon::up, Boxes::grid, false, "a30d993c6eac09ea"},
        {LineIcon::down, Boxes::grid, false, "351905494386b083"},
        {LineIcon::close, Boxes::grid, false, "876b3ab46d300a9b"},
        {LineIcon::gift, Boxes::grid, false, "f7c4b86c22dd07d5"},
        {LineIcon::ask, Boxes::grid, false, "107c9745f22b3402"},
        {LineIcon::pencil, Boxes::grid, false, "fd20e0139c03f1d9"},
        {LineIcon::tag, Boxes::grid, false, "360669f0049c6003"},
        {LineIcon::folder, Boxes::grid, false, "5b4132f94db9943f"},
        {LineIcon::home, Boxes::grid, false, "db88049b20e1f1eb"},
        {LineIcon::home, Boxes::grid, true, "00c1c95705f433ad"},
        {LineIcon::market, Boxes::grid, false, "77b9930c4f262e3e"},
        {LineIcon::market, Boxes::grid, true, "4548c1f0d71d4fdc"},
        {LineIcon::chat, Boxes::grid, false, "4ae8cb581a945909"},
        {LineIcon::chat, Boxes::grid, true, "f51ee66ab84a1a03"},
        {LineIcon::contacts, Boxes::grid, false, "486fdacf24817170"},
        {LineIcon::contacts, Boxes::grid, true, "07ebe615e5832c3d"},
        {LineIcon::person, Boxes::grid, false, "339a09990716abe0"},
        {LineIcon::person, Boxes::grid, true, "81ba394a106f31e4"},
        {LineIcon::article, Boxes::grid, false, "da56a51198947458"},
        {LineIcon::article, Boxes::grid, true, "3cc6555b38a086a8"},
        {LineIcon::plus, Boxes::grid, false, "3fe1deefbb60236f"},
        {LineIcon::plus, Boxes::grid, true, "3fe1deefbb60236f"},
        {LineIcon::minimize, Boxes::grid, false, "d8a1c251357c91cd"},
        {LineIcon::minimize, Boxes::grid, true, "d8a1c251357c91cd"},
        {LineIcon::maximize, Boxes::grid, false, "deb99ed65b8355e3"},
        {LineIcon::maximize, Boxes::grid, true, "deb99ed65b8355e3"},
        {LineIcon::restore, Boxes::grid, false, "ea00865ef9d1deeb"},
        {LineIcon::restore, Boxes::grid, true, "ea00865ef9d1deeb"},
        {LineIcon::windowClose, Boxes::grid, false, "914e9ac76007af28"},
        {LineIcon::windowClose, Boxes::grid, true, "914e9ac76007af28"},
        {LineIcon::back, Boxes::grid, true, "6dfa144cd2be8801"},
        {LineIcon::refresh, Boxes::grid, false, "8a136d2ac3f7cc5c"},
        {LineIcon::refresh, Boxes::grid, true, "8a136d2ac3f7cc5c"},
        {LineIcon::openInWindow, Boxes::grid, false, "4187ca8edf05382c"},
        {LineIcon::openInWindow, Boxes::grid, true, "4187ca8edf05382c"},
    };
    for (const Case& c : cases) {
        QImage shown;
        const QByteArray pixels = pixelsOf(c.icon, c.boxes, c.filled, &shown);
        EXPECT_EQ(pixels, QByteArray(c.pixels)) << "icon " << int(c.icon) << (c.filled ? " filled" : "");
        if (pixels != QByteArray(c.pixels) && QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR)))
            shown.save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/line_icon_%1%2.png")
                           .arg(int(c.icon))
                           .arg(c.filled ? QStringLiteral("_filled") : QString()));
    }
}

TEST(LineIcons, AnIconPaintsInsideItsBoxAndLeavesThePainterAsItWas) {
    for (LineIcon icon : {LineIcon::heart, LineIcon::back, LineIcon::home, LineIcon::cardEye}) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setPen(QPen(Qt::red, 3));
        p.setBrush(Qt::green);
        paintIcon(p, icon, QRectF(18, 18, 24, 24), Qt::black);
        EXPECT_EQ(p.pen().color(), QColor(Qt::red)) << int(icon);
        EXPECT_EQ(p.brush().color(), QColor(Qt::green)) << int(icon);
        p.end();
        int inside = 0, outside = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    ++(QRect(14, 14, 32, 32).contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 20) << int(icon);
        EXPECT_EQ(outside, 0) << int(icon);
    }
}
