/*
 * Builds the parts that detail pages place under and below a work: a tappable goods row, a strip
 * of character faces and a bottom bar of counters. Each function makes its widgets under the given
 * parent, names the ones that are looked up by object name, and returns the finished block.
 * Navigation is wired into the goods row and the characters here, while the comment bar only
 * forwards taps to the callbacks it is given. Pictures and hints ignore the mouse so that the tap
 * area around them receives the press.
 */
#include "kavri_app/component/widgets/detail_blocks.h"

#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

// Width and height go both into the load states and into the fixed size, so the picture takes the
// same room before and after it loads and the layout around it does not jump.
NetworkImageView* detailPicture(const QString& url, int w, int h, qreal radius, QWidget* parent) {
    LoadStateBuilder states;
    states.width = w;
    states.height = h;
    auto* v = new NetworkImageView(ImageSource(cards::pictureAddress(url), 1, w * 2), states, parent);
    v->setFixedSize(w, h);
    v->setRadii(CornerRadii::all(radius));
    v->setAttribute(Qt::WA_TransparentForMouseEvents);
    return v;
}

QWidget* detailGoodsRow(const DynamicListModel& work, FieldText read, QWidget* parent) {
    const QString attr = read(work.AttrId);
    // The id is captured as text of its own, because the row can outlive the record that `work`
    // refers to. The time tag is read inside the lambda, so each tap gets a fresh one.
    auto* row = new TapArea(
        [attr] {
            navigation().toNamed(
                routeText(QStringLiteral("/chowk/goods/detail"),
                          {{QStringLiteral("id"), attr}, {QStringLiteral("timeTag"), currentTimeTag()}}));
        },
        parent);
    row->setObjectName(QStringLiteral("goodsRow"));
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 4, 0, 4);
    rl->setSpacing(10);
    rl->addWidget(detailPicture(read(work.GoodsBanner), 88, 66, cards::smallRadius, row));
    auto* texts = new QVBoxLayout;
    QLabel* name = roleLabel(ValueUtil::truncateString(read(work.GoodsTitle), 14), cards::TextRole::body,
                             post_style::ink(), row);
    name->setObjectName(QStringLiteral("goodsTitle"));
    name->setWordWrap(true);
    // Word wrap alone would let a long title grow, so the height is capped at two lines and 2 px
    // of slack: a line spacing of 18 gives 38.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(name);
    const QString amount = cards::priceText(work.PriceLeft, work.PriceRight);
    // The space belongs to the amount: with an amount of 20 and a stock of 5 the text is "20
    // 剩余5份", with no amount it is "剩余5份" and has no leading blank.
    QLabel* price = roleLabel((amount.isEmpty() ? QString() : amount + QLatin1Char(' ')) +
                                  QStringLiteral("剩余") + read(work.Stock) + QStringLiteral("份"),
                              cards::TextRole::price, cards::priceRed, row);
    price->setObjectName(QStringLiteral("goodsPrice"));
    texts->addWidget(price);
    rl->addLayout(texts, 1);
    rl->addWidget(new GlyphIcon(LineIcon::chevron, 16, row));
    return row;
}

QWidget* detailCharacterStrip(const QList<Character>& characters, bool boldNames, QWidget* parent) {
    const auto read = &ValueUtil::shownText;
    auto* strip = new QWidget(parent);
    strip->setFixedHeight(84);
    auto* sl = new QHBoxLayout(strip);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(9);
    for (const Character& ch : characters) {
        // A record may carry its identifier in either field; `OCid` counts only when `id` is
        // empty.
        const QString id = ValueUtil::isEmptyString(ch.id) ? read(ch.OCid) : read(ch.id);
        auto* item = new TapArea([id] { spawn(InterceptPage::toOCDetail(id, currentTimeTag())); }, strip);
        item->setObjectName(QStringLiteral("ocItem"));
        auto* il = new QVBoxLayout(item);
        il->setContentsMargins(0, 0, 0, 0);
        il->setSpacing(2);
        // A radius of 34 is half the side of 68, which turns the square picture into a circle.
        il->addWidget(detailPicture(read(ch.OCFace), 68, 68, 34, item), 0, Qt::AlignHCenter);
        QLabel* n = roleLabel(ValueUtil::truncateString(read(ch.OCName), 6), cards::TextRole::small,
                              post_style::ink(), item, boldNames);
        n->setObjectName(QStringLiteral("ocName"));
        n->setAlignment(Qt::AlignCenter);
        il->addWidget(n);
        sl->addWidget(item);
    }
    // The stretch takes the spare width, so a few characters stay together at the left instead of
    // spreading over the strip.
    sl->addStretch();
    return strip;
}

DetailCommentBar detailCommentBar(QWidget* parent, int spacing, const std::function<void()>& onComment,
                                  std::function<void()> onLike, std::function<void()> onFavourite) {
    // `onComment` serves two widgets, the field and the comment counter, so it is copied into
    // both; the other two callbacks have one user each and are moved.
    DetailCommentBar out;
    out.bar = fillBackground(new QWidget(parent), post_style::page());
    out.bar->setObjectName(QStringLiteral("commentBar"));
    out.bar->setFixedHeight(post_style::commentBar);
    auto* row = new QHBoxLayout(out.bar);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(spacing);
    auto* field = new TapArea(onComment, out.bar);
    field->setObjectName(QStringLiteral("commentField"));
    field->setFixedHeight(post_style::commentField);
    fillBackground(field, post_style::field());
    auto* fl = new QHBoxLayout(field);
    fl->setContentsMargins(8, 0, 8, 0);
    // In a narrow column the field gives way to the counts: its hint ends in an ellipsis, but
    // keeps its first words.
    auto* hint =
        new ElidedText(QStringLiteral("发表一下意见吧~"), cards::roleFont(cards::TextRole::small).pixelSize(),
                       post_style::muted(), field);
    hint->setObjectName(QStringLiteral("commentHint"));
    // Without this the hint would lie over the field as the target of the press.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    fl->addWidget(hint);
    row->addWidget(field, 1);
    out.comment = new CountButton(LineIcon::comment, onComment, out.bar);
    out.like = new CountButton(LineIcon::heart, std::move(onLike), out.bar);
    out.favourite = new CountButton(LineIcon::star, std::move(onFavourite), out.bar);
    // The view counter gets an empty callback and the plain arrow, so it does not look like
    // something to tap.
    out.views = new CountButton(LineIcon::eye, {}, out.bar);
    out.views->setCursor(Qt::ArrowCursor);
    // The counts keep their digits whole: they never shrink below what they show.
    for (QWidget* w : {static_cast<QWidget*>(out.comment), static_cast<QWidget*>(out.like),
                       static_cast<QWidget*>(out.favourite), static_cast<QWidget*>(out.views)}) {
        // Minimum makes the size hint the lower limit, so in a narrow bar the shortage falls on
        // the field, which also holds the row's only stretch.
        w->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        // This relies on CountButton laying itself out with a QHBoxLayout; the cast does not check
        // it, so a change of layout there must be matched here.
        auto* inner = static_cast<QHBoxLayout*>(w->layout());
        inner->setContentsMargins(2, 0, 2, 0);
        inner->setSpacing(2);
        row->addWidget(w);
    }
    return out;
}

} // namespace kavri
