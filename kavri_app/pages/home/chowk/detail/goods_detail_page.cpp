/*
 * Draws one goods item and turns taps into calls on its controller or into navigation. The
 * constructor builds the fixed frame once: scroll area, bottom area, title bar and restock chip.
 * The controller's updates then refill it, either all of it through showAll or a single part by
 * its update id. Banner and pictures depend on the viewport's width, so they are made again when
 * that changes, and the pictures of a new record wait until the sections were painted once. Title
 * bar, chip and notice lie outside the layouts and are placed by hand after anything that may move
 * them.
 */
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/component/image_page_dialog.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/paint_after_layout.h"
#include "kavri_app/utils/image/image_url.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/util/detail_page_calls.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/video_surface.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/count.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/platform/video_player.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;

const PageRegistered kGoodsDetailPage = registerPage<GoodsDetailPage, GoodsDetailController>(
    PageName::GoodsDetailPage, BindingName::GoodsDetailBinding, &GoodsDetailController::fromRoute,
    ControllerScope::PerDetail);

constexpr int kSide = 16;
// The bottom area is as high as the bar alone, 49 px, or the bar and the strip, 49 + 36 = 85 px.
// Its children have these heights fixed, so showBottom has to set the sum itself.
constexpr int kBuyBar = 49;
constexpr int kBuyersStrip = 36;

// The record's colours come without "#". A missing value takes the fallback, and so does one that
// QColor can't read, so a malformed colour doesn't end as an invalid one while the fallback is
// valid.
QColor hexColour(const std::optional<QString>& v, const QString& fallback) {
    const QString hex = ValueUtil::shownOr(v, fallback);
    const QColor c(QString(QStringLiteral("#") + hex));
    return c.isValid() ? c : QColor(QString(QStringLiteral("#") + fallback));
}

QLabel* tagLabel(const QString& text, const QColor& ink, const QColor& fill,
                 const std::optional<QColor>& border, QWidget* parent) {
    QLabel* l = textLabel(text, 10, ink, parent);
    l->setObjectName(QStringLiteral("goodsTag"));
    // A tag without a border still gets one, in its fill's colour: the pixel is kept and tags with
    // and without a border come out equally high.
    l->setStyleSheet(QString(QStringLiteral("QLabel{padding:1px 6px;border-radius:4px;color:") + ink.name() +
                             QStringLiteral(";background:") + fill.name() +
                             QStringLiteral(";border:1px solid ") + border.value_or(fill).name() +
                             QStringLiteral(";}")));
    return l;
}

// Put together on each call because the ink follows the theme; followTheme sets it on the kept
// buttons again.
QString plainButtonSheet() {
    return QString(QStringLiteral("QPushButton{border:none;color:") + bst::ink().name() +
                   QStringLiteral(";}"));
}

QPushButton* plainButton(const QString& text, int size, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(pixelFont(size));
    b->setStyleSheet(plainButtonSheet());
    return b;
}

// A control of the title bar, 36 px square; its style follows the bar's state.
QPushButton* roundTitleButton(const QString& text, int size, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedSize(36, 36);
    b->setFont(pixelFont(size, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Adding left to the row's layout also makes it the row's child, so it is deleted with the row.
// The arrow after the stretch is pushed to the far end.
QWidget* forwardRow(QWidget* parent, QWidget* left, std::function<void()> onTap) {
    auto* row = new TapArea(std::move(onTap), parent);
    row->setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 8, 0, 8);
    l->addWidget(left);
    l->addStretch(1);
    l->addWidget(textLabel(QStringLiteral("›"), 16, bst::muted(), row));
    return row;
}

void openPhotos(const QStringList& images, int index, const QString& name) {
    navigation().toNamed(QStringLiteral("/PhotoScreen"), {{QStringLiteral("imgList"), images},
                                                          {QStringLiteral("index"), index},
                                                          {QStringLiteral("watermark"), true},
                                                          {QStringLiteral("showName"), name}});
}

// A text of the record, or the fallback while there is none.
QString goodsText(const std::optional<ChowkDetailEntity>& d,
                  const std::optional<QString> ChowkDetailEntity::*key, const QString& fallback = {}) {
    return d ? ValueUtil::shownOr((*d).*key, fallback) : fallback;
}

// Two prices can be in the record: FeeType "1" takes PriceLeft and PriceRight, any other value the
// U pair. The label is added even when there are no parts to show, so the stock beside it keeps
// its place at the right.
QHBoxLayout* goodsPriceRow(const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    const bool fee = goodsText(d, &ChowkDetailEntity::FeeType) == QLatin1String("1");
    // The split form drawn apart, each part as it came; a price that is no amount shows none.
    const std::optional<money::SplitParts> parts =
        !d    ? std::nullopt
        : fee ? money::shownParts(d->PriceLeft, d->PriceRight, QStringLiteral("0"), QStringLiteral("00"))
              : money::shownParts(d->UPriceLeft, d->UPriceRight, QStringLiteral("0"), QStringLiteral("0"));
    auto* priceRow = new QHBoxLayout;
    QLabel* price = textLabel(QString(), 16, bst::price, true, box);
    price->setObjectName(QStringLiteral("detailPrice"));
    price->setTextFormat(Qt::RichText);
    if (parts) {
        // The label reads its text as HTML, so the parts are escaped: a "<" in one would otherwise
        // be taken for markup.
        price->setText(QString(
            QStringLiteral("<span style='font-size:16px'>￥</span><span style='font-size:24px'>") +
            parts->yuanPart.toHtmlEscaped() + QStringLiteral("</span><span style='font-size:12px'>.") +
            parts->fenPart.toHtmlEscaped() + QStringLiteral("</span>")));
        // The label's text is markup, so the plain amount is given apart: parts "12" and "50" are
        // announced as "￥12.50".
        price->setAccessibleName(
            QString(QStringLiteral("￥") + parts->yuanPart + QStringLiteral(".") + parts->fenPart));
    }
    priceRow->addWidget(price, 0, Qt::AlignBottom);
    priceRow->addStretch(1);
    // "-1" is the server's word for a stock without limit; any other stock is a count, one left
    // out is none left, and one that came as no count shows none.
    const Count over = d ? d->overNum.absentAs(0) : Count::of(0);
    QLabel* stock =
        textLabel(over.isWithoutLimit() ? QStringLiteral("库存 充足") : counts::shownWith(u"库存 ", over), 13,
                  bst::secondary(), box);
    stock->setObjectName(QStringLiteral("detailStock"));
    priceRow->addWidget(stock, 0, Qt::AlignBottom);
    return priceRow;
}

void addGoodsTexts(QVBoxLayout* col, const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    QLabel* title = textLabel(goodsText(d, &ChowkDetailEntity::Title), 16, bst::ink(), true, box);
    title->setObjectName(QStringLiteral("detailTitle"));
    title->setWordWrap(true);
    col->addWidget(title);
    // A description may be many screens: laid out a screen at first and once per width, as typed.
    auto* description = new LongText(goodsText(d, &ChowkDetailEntity::Description), box);
    description->setObjectName(QStringLiteral("detailDescription"));
    description->setFont(pixelFont(13));
    // The colour goes in through the palette's WindowText on a copy of the current palette, which
    // leaves its other colours alone.
    QPalette ink = description->palette();
    ink.setColor(QPalette::WindowText, bst::ink());
    description->setPalette(ink);
    col->addWidget(description);
}

// Two tags: the first tells made to order from ready made, the second is the category. Catetype
// "1" gets coloured ink and a border from the record, any other value white ink on a coloured
// fill.
QHBoxLayout* goodsTagRow(const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    const bool custom = goodsText(d, &ChowkDetailEntity::PreSale) == QLatin1String("1");
    tags->addWidget(tagLabel(custom ? QStringLiteral("定制") : QStringLiteral("成品"), bst::white,
                             custom ? bst::customTagFill : bst::physicalTagFill, std::nullopt, box));
    if (goodsText(d, &ChowkDetailEntity::Catetype) == QLatin1String("1")) {
        const QColor ink = hexColour(d ? d->TagsColor : std::nullopt, QStringLiteral("5CE485"));
        const QString border = d ? ValueUtil::shownText(d->TagsBorderColor) : QString();
        // Without a border colour of its own the tag is outlined in its ink, not in its fill as
        // tagLabel would do when given none.
        tags->addWidget(tagLabel(goodsText(d, &ChowkDetailEntity::Tags, QStringLiteral("其他创作")), ink,
                                 hexColour(d ? d->TagsBgColor : std::nullopt, QStringLiteral("EBFFF1")),
                                 border.isEmpty() ? std::optional<QColor>(ink) : hexColour(border, border),
                                 box));
    } else {
        tags->addWidget(tagLabel(goodsText(d, &ChowkDetailEntity::Tags, QStringLiteral("其他")), bst::white,
                                 hexColour(d ? d->TagsBgColor : std::nullopt, QStringLiteral("00CAE5")),
                                 std::nullopt, box));
    }
    // Takes the rest of the row, so the tags keep their own width at the left instead of sharing
    // the whole line.
    tags->addStretch(1);
    return tags;
}

void addDeliveryNotes(QVBoxLayout* col, const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    const QString preSale = goodsText(d, &ChowkDetailEntity::PreSale);
    col->addWidget(
        textLabel(preSale == QLatin1String("0")
                      ? QStringLiteral("此商品为成品商品，购买后请耐心等待商家发货。")
                      : QString(QStringLiteral("此商品为定制商品，购买后预计") +
                                goodsText(d, &ChowkDetailEntity::CompleteTime) + QStringLiteral("完成。")),
                  10, bst::secondary(), box));
    // "0" is sent by courier and names its cost, "1" is delivered online; any other value adds no
    // line. With the courier, ShipFeeType "0" reads as free shipping and everything else shows the
    // price as the server sent it.
    const QString ship = goodsText(d, &ChowkDetailEntity::ShipType);
    if (ship == QLatin1String("0"))
        col->addWidget(textLabel(QString(QStringLiteral("快递运输：") +
                                         (goodsText(d, &ChowkDetailEntity::ShipFeeType) == QLatin1String("0")
                                              ? QStringLiteral("包邮")
                                              : money::shownAsSentWith(u"¥", d ? d->ShipPrice : Amount()))),
                                 10, bst::secondary(), box));
    else if (ship == QLatin1String("1"))
        col->addWidget(textLabel(QStringLiteral("线上发货"), 10, bst::secondary(), box));
}

// A block appears only for "mine" and "other". An own template needs one line; another's names its
// source and certificates, but only when the goods are delivered online, otherwise just the
// heading stays.
void addTemplateNotes(QVBoxLayout* col, const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    const QString ship = goodsText(d, &ChowkDetailEntity::ShipType);
    const QString templ = goodsText(d, &ChowkDetailEntity::UseTemplate);
    if (templ == QLatin1String("mine") || templ == QLatin1String("other")) {
        auto* t = new QWidget(box);
        t->setObjectName(QStringLiteral("templateBlock"));
        auto* tc = new QVBoxLayout(t);
        tc->setContentsMargins(0, 0, 0, 0);
        tc->setSpacing(4);
        tc->addWidget(textLabel(QStringLiteral("商品使用模版创作"), 10, bst::ink(), true, t));
        if (templ == QLatin1String("mine")) {
            tc->addWidget(textLabel(QStringLiteral("原创模版"), 10, bst::secondary(), t));
        } else if (ship == QLatin1String("1")) {
            tc->addWidget(textLabel(
                QString(QStringLiteral("模版来源  ") + goodsText(d, &ChowkDetailEntity::TemplateTitle)), 10,
                bst::secondary(), t));
            auto* licence = new QHBoxLayout;
            licence->addWidget(textLabel(QStringLiteral("授权凭证"), 10, bst::secondary(), t));
            QStringList certificates;
            if (d && d->CertiPath)
                for (const QString& stored : *d->CertiPath)
                    certificates << imageUrl(stored);
            // The certificates page over the dimmed detail, not the full-window viewer.
            QPointer<QWidget> anchor(t);
            // The addresses are copied into the closure, so the tap needs neither the record nor
            // the controller. The anchor is a guarded pointer because the sections, this block
            // among them, are deleted at each rebuild. With no certificates the tap does nothing.
            auto* look = new TapArea(
                [certificates, anchor] {
                    if (anchor && !certificates.isEmpty())
                        ImagePageDialog::show(anchor, certificates);
                },
                t);
            look->setObjectName(QStringLiteral("licenceLink"));
            look->setCursor(Qt::PointingHandCursor);
            auto* lookBox = new QHBoxLayout(look);
            lookBox->setContentsMargins(0, 0, 0, 0);
            lookBox->addWidget(textLabel(QStringLiteral("点击查看"), 10, bst::price, look));
            licence->addWidget(look);
            licence->addStretch(1);
            tc->addLayout(licence);
        }
        col->addWidget(t);
    }
}

QWidget* sellerStats(const std::optional<ChowkDetailEntity>& d, QWidget* seller) {
    auto* stats = new QWidget(seller);
    stats->setObjectName(QStringLiteral("sellerStats"));
    stats->setAttribute(Qt::WA_StyledBackground);
    stats->setStyleSheet(QString(QStringLiteral("#sellerStats{border-radius:8px;background:") +
                                 controls::chipFill().name() + QStringLiteral(";}")));
    auto* statsRow = new QHBoxLayout(stats);
    // A rating the record lacks shows its fallback, "0%" or "<1h", so the three cells are there
    // for any record.
    const std::pair<QString, QString> cells[] = {
        {QStringLiteral("准时率"), goodsText(d, &ChowkDetailEntity::PreOntime, QStringLiteral("0%"))},
        {QStringLiteral("完成率"), goodsText(d, &ChowkDetailEntity::PreComplete, QStringLiteral("0%"))},
        {QStringLiteral("平均接单时长"),
         goodsText(d, &ChowkDetailEntity::AvgConfirmTime, QStringLiteral("<1h"))}};
    for (const auto& [label, value] : cells) {
        auto* cell = new QVBoxLayout;
        QLabel* top = textLabel(label, 10, bst::secondary(), stats);
        QLabel* bottom = textLabel(value, 10, bst::ink(), true, stats);
        top->setAlignment(Qt::AlignCenter);
        bottom->setAlignment(Qt::AlignCenter);
        cell->addWidget(top);
        cell->addWidget(bottom);
        statsRow->addLayout(cell, 1);
    }
    return stats;
}

} // namespace

// Builds the frame that lives as long as the page. The sections, the banner's inside and the
// pictures are left empty here, since they depend on the record and the width. A null controller
// is allowed: the page then shows its frame without a bar.
GoodsDetailPage::GoodsDetailPage(GoodsDetailController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("goodsDetailPage"));
    fillBackground(this, bst::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("detailScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content = new QWidget;
    fillBackground(_content, bst::card());
    auto* contentColumn = new QVBoxLayout(_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    // Kept outside _sections, so that clearing the sections leaves it in place; showBanner
    // replaces only what is inside it.
    _banner = new QWidget(_content);
    _banner->setObjectName(QStringLiteral("detailBanner"));
    contentColumn->addWidget(_banner);
    auto* sectionsBox = new QWidget(_content);
    _sections = new QVBoxLayout(sectionsBox);
    _sections->setContentsMargins(0, 0, 0, 12);
    _sections->setSpacing(0);
    contentColumn->addWidget(sectionsBox);
    contentColumn->addStretch(1);
    _scroll->setWidget(_content);
    // Two events are watched: the viewport's resize, which may come after the page's own, and the
    // content's paint, which tells that the sections have been on screen.
    _scroll->viewport()->installEventFilter(this);
    _content->installEventFilter(this);
    column->addWidget(_scroll, 1);

    // The bottom area: recent buyers over the buy bar.
    _bottom = new QWidget(this);
    _bottom->setObjectName(QStringLiteral("detailBottom"));
    fillBackground(_bottom, bst::card());
    auto* bottomColumn = new QVBoxLayout(_bottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(0);
    _buyersStrip = new QWidget(_bottom);
    _buyersStrip->setObjectName(QStringLiteral("recentBuyers"));
    _buyersStrip->setFixedHeight(kBuyersStrip);
    auto* strip = new QHBoxLayout(_buyersStrip);
    strip->setContentsMargins(kSide, 6, kSide, 6);
    strip->setSpacing(6);
    _avatars = new QWidget(_buyersStrip);
    // Room for five avatars of 24 px laid 14 px apart: 4 * 14 + 24 = 80. showBottom takes no more
    // than five faces, so raising that number needs a wider box here.
    _avatars->setFixedSize(80, 24);
    strip->addWidget(_avatars);
    _buyersText = textLabel(QString(), 12, bst::secondary(), _buyersStrip);
    strip->addWidget(_buyersText);
    strip->addStretch(1);
    bottomColumn->addWidget(_buyersStrip);
    auto* bar = new QWidget(_bottom);
    bar->setFixedHeight(kBuyBar);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(kSide, 0, kSide, 0);
    barRow->setSpacing(20);
    _favourite = plainButton(QStringLiteral("收藏"), 11, bar);
    _favourite->setObjectName(QStringLiteral("favouriteButton"));
    _like = plainButton(QStringLiteral("点赞"), 11, bar);
    _like->setObjectName(QStringLiteral("likeButton"));
    barRow->addWidget(_favourite);
    barRow->addWidget(_like);
    barRow->addStretch(1);
    _contact = plainButton(QStringLiteral("联系TA"), 12, bar);
    _contact->setObjectName(QStringLiteral("contactButton"));
    barRow->addWidget(_contact);
    _buy = new QPushButton(QStringLiteral("购买"), bar);
    _buy->setObjectName(QStringLiteral("buyButton"));
    _buy->setFixedSize(120, 30);
    _buy->setCursor(Qt::PointingHandCursor);
    _buy->setFont(pixelFont(14, true));
    barRow->addWidget(_buy);
    bottomColumn->addWidget(bar);
    column->addWidget(_bottom);

    // Belongs to no layout: placeOverlays puts it over the upper edge of the bottom area, and
    // showBottom decides whether it shows and whether a tap does anything.
    _restock = new TapArea([this] { openRestockDialog(); }, this);
    _restock->setObjectName(QStringLiteral("restockImage"));
    auto* restockBox = new QHBoxLayout(_restock);
    restockBox->setContentsMargins(10, 0, 10, 0);
    auto* restockText = textLabel(QString(), 11, bst::white, true, _restock);
    restockText->setObjectName(QStringLiteral("restockText"));
    restockBox->addWidget(restockText);
    // A subclass of QWidget does not by itself paint the background a style sheet gives it, and
    // showBottom colours the chip that way.
    _restock->setAttribute(Qt::WA_StyledBackground);
    _restock->hide();

    // The title bar's controls are made once; the scroll and the answers only restyle them.
    _titleBar = new QWidget(this);
    _titleBar->setObjectName(QStringLiteral("detailTitleBar"));
    auto* titleRow = new QHBoxLayout(_titleBar);
    titleRow->setContentsMargins(12, 10, 12, 10);
    _back = roundTitleButton(QStringLiteral("‹"), 22, _titleBar);
    _back->setObjectName(QStringLiteral("backButton"));
    titleRow->addWidget(_back);
    _barTitle = textLabel(QString(), 16, bst::ink(), true, _titleBar);
    _barTitle->setObjectName(QStringLiteral("barTitle"));
    _barTitle->hide();
    titleRow->addWidget(_barTitle, 1);
    // Takes the room while the title is hidden, none beside it.
    titleRow->addStretch(0);
    _more = roundTitleButton(QStringLiteral("⋯"), 18, _titleBar);
    _more->setObjectName(QStringLiteral("moreButton"));
    titleRow->addWidget(_more);
    connect(_back, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    connect(_more, &QPushButton::clicked, this, [this] { openMoreSheet(); });

    connect(_favourite, &QPushButton::clicked, this, [this] { tapFavourite(); });
    connect(_like, &QPushButton::clicked, this, [this] { tapLike(); });
    connect(_contact, &QPushButton::clicked, this, [this] { tapContact(); });
    connect(_buy, &QPushButton::clicked, this, [this] { tapBuy(); });
    // The threshold for the title depends on the banner's height, so its width goes along with the
    // offset.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_controller)
            _controller->onScroll(value, bannerWidth());
    });

    // Everything here is built in the colours of the theme it was built in; a switch builds it anew
    // in the new one (after the open widgets were carried over, so nothing is carried twice).
    if (auto* theme = ThemeController::to())
        connect(theme, &Controller::updated, this, [this](const QStringList&) { followTheme(); });

    if (controller) {
        // The page is the receiver, so the connections end with it and no update reaches a deleted
        // page.
        connect(controller, &Controller::updated, this,
                [this](const QStringList& ids) { followUpdate(ids); });
        connect(controller, &GoodsDetailController::detailFailed, this,
                [this](const QString& message) { showFailure(message); });
    }
    // Shows what the controller holds at this moment. Before the record has come that is an empty
    // banner and the title bar; the rest follows with the first update.
    showAll();
}

// An update of everything builds the page once: the banner, the title bar and the bottom bar
// are parts of it, and each part alone follows only its own update (the answer's turn made
// the banner and the bars two and three times over).
void GoodsDetailPage::followUpdate(const QStringList& ids) {
    // No ids stands for everything. The parts are then already built by showAll, so the id checks
    // below are skipped.
    if (ids.isEmpty()) {
        // The sections show and are laid out on the next turn, and painted on one after it.
        if (_controller && _controller->detail())
            holdPaintOverLayout(this);
        showAll(PicturesNow::no);
        // Without a record showAll leaves the bar alone.
        if (!_controller || !_controller->detail())
            showBottom();
        return;
    }
    // One update may carry several ids, so each is checked on its own.
    if (ids.contains(GoodsDetailController::kVideo))
        showBanner();
    if (ids.contains(QStringLiteral("title")))
        showTitle();
    if (ids.contains(GoodsDetailController::kBuyers))
        showBottom();
}

void GoodsDetailPage::followTheme() {
    // Read before the sections are cleared: the shorter content would pull the scroll bar's value
    // down.
    const int readAt = _scroll->verticalScrollBar()->value();
    fillBackground(this, bst::card());
    fillBackground(_content, bst::card());
    fillBackground(_bottom, bst::card());
    // These were made in the constructor and are not rebuilt, so their colours have to be set
    // again. The buy button is left out because showBottom gives it a new sheet anyway.
    for (QPushButton* b : {_favourite, _like, _contact})
        b->setStyleSheet(plainButtonSheet());
    setLabelColor(_buyersText, bst::secondary());
    showAll();
    // Without a record showAll leaves the bar alone.
    showBottom();
    // The sections are new: the place read comes back once they are laid out.
    QTimer::singleShot(0, this, [this, readAt] { _scroll->verticalScrollBar()->setValue(readAt); });
}

// The viewport has no width before its first layout; the page's own stands in, and followWidth
// corrects the banner once the real one is known.
int GoodsDetailPage::bannerWidth() const {
    return _scroll->viewport()->width() > 0 ? _scroll->viewport()->width() : width();
}

void GoodsDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWidth();
    // After followWidth, and needed at each resize: no layout moves the overlays along with the
    // page.
    placeOverlays();
}

// The banner and the pictures take the viewport's width, which a page first shown in a column
// gets only after its own resize (the scroll area lays out its viewport when it shows).
void GoodsDetailPage::followWidth() {
    // The width is compared with the one the banner was made for, so a change of height alone
    // rebuilds nothing.
    if (bannerWidth() != _bannerWidth && !onlyTheBarWent(_bannerWidth))
        showBanner();
    // An empty list means the pictures are still to come or the goods have none; those to come
    // take the width of the moment they are made.
    if (!_pictures.isEmpty() && bannerWidth() != _picturesWidth && !onlyTheBarWent(_picturesWidth))
        showPictures();
}

// Whether the viewport is wider than `made` only by the vertical scroll bar that just went away,
// and the page at the wider width would need the bar again. The banner and the pictures are three
// quarters as high as they are wide: made wider for the room the bar left, they made the page tall
// enough for the bar, which narrowed them again, and the two took turns for ever (a description
// one line shorter at the wider width was enough). Then what was made for the narrower width stays.
bool GoodsDetailPage::onlyTheBarWent(int made) const {
    const QScrollBar* bar = _scroll->verticalScrollBar();
    const int grown = bannerWidth() - made;
    // Any of these means the width changed for another reason and the banner must follow: nothing
    // made yet, the bar still there, a narrower viewport, or a gain larger than a scroll bar is
    // wide.
    if (made <= 0 || bar->isVisible() || grown <= 0 || grown > bar->sizeHint().width())
        return false;
    // What the banner and each picture would add, made at the wider width.
    const int taller = (grown * 3 + 3) / 4 * (1 + int(_pictures.size()));
    return heightAtWidth(_content, bannerWidth()) + taller > _scroll->viewport()->height();
}

bool GoodsDetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize)
        followWidth();
    // The sections' frame: a paint while the page's own is held shows only what lay over it.
    if (watched == _content && event->type() == QEvent::Paint && _picturesPending && updatesEnabled()) {
        // Cleared before the call is queued, so further paints in the meantime don't queue it
        // again.
        _picturesPending = false;
        // Queued, because making widgets here would change the layout in the middle of the
        // content's paint. By the time it runs the record may be gone or another path may have
        // made the pictures, so both are asked again.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (_pictures.isEmpty() && _controller && _controller->detail())
                    showPictures();
            },
            Qt::QueuedConnection);
    }
    // The events are only watched, never swallowed, so the viewport and the content still handle
    // them.
    return QWidget::eventFilter(watched, event);
}

// Places by hand what floats over the page, measured from the bottom area's upper edge. Each piece
// is raised too, since siblings made or raised later would cover it.
void GoodsDetailPage::placeOverlays() {
    _titleBar->setGeometry(0, 0, width(), 56);
    _titleBar->raise();
    if (_restock->isVisible()) {
        _restock->adjustSize();
        // The chip reaches 10 px into the bottom area: with that area starting at 600 and a chip
        // 20 px high it spans 590 to 610. It is sized first because its right edge is the one held
        // in place.
        _restock->move(width() - kSide - _restock->width(), _bottom->y() - _restock->height() + 10);
        _restock->raise();
    }
    if (_notice) {
        // A notice 44 px high, ending 12 px above the bottom area: from 544 to 588 when that
        // starts at 600.
        _notice->setGeometry(kSide, _bottom->y() - 12 - 44, width() - 2 * kSide, 44);
        _notice->raise();
    }
}

// Rebuilds the page from the controller's current state and may be called at any time. The caller
// chooses whether the pictures are made in this turn or after the next paint.
void GoodsDetailPage::showAll(PicturesNow pictures) {
    showBanner();
    showTitle();
    // The sections, built afresh from the record.
    clearLayout(_sections);
    const std::optional<ChowkDetailEntity> d = _controller ? _controller->detail() : std::nullopt;
    // Without a record (loading, or failed and about to close with its message) the page shows
    // no sections and no bar: a price, a stock or ratings made up for a missing record would be
    // taken for the goods' own.
    _bottom->setVisible(d.has_value());
    if (!d) {
        _pictures.clear();
        return;
    }
    // Made without a parent and filled completely before it joins the page at the end, so the
    // visible layout takes in one finished widget instead of each row.
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(kSide, 12, kSide, 0);
    col->setSpacing(8);
    col->addLayout(goodsPriceRow(d, box));
    addGoodsTexts(col, d, box);
    col->addLayout(goodsTagRow(d, box));
    addDeliveryNotes(col, d, box);
    addSkuRow(col, d, box);
    addTemplateNotes(col, d, box);
    col->addWidget(sellerCard(d, box));
    col->addWidget(reviewRow(d, box));
    col->addStretch(1);
    _sections->addWidget(box);
    _pictures.clear(); // deleted with the sections above
    if (pictures == PicturesNow::yes) {
        showPictures();
    } else {
        // The detail pictures lie below the fold: made on the turn after the frame that shows the
        // sections, so neither the turn that builds the page from its answer, nor the one that lays
        // it out, nor the one that paints it makes and lays out every picture too (a reader
        // window's longest turns). Until then the stretch holds the sections up.
        _sections->addStretch(1);
        // The event filter waits for this flag and makes the pictures after the content's next
        // paint.
        _picturesPending = true;
    }
    showBottom();
}

void GoodsDetailPage::addSkuRow(QVBoxLayout* col, const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    // Only a count of the variants: the checkout chooses one.
    const qsizetype skus = d && d->Skus ? d->Skus->size() : 0;
    // One variant leaves nothing to choose, so the row starts at two. Tapping it does the same as
    // the buy button.
    if (goodsText(d, &ChowkDetailEntity::IsMAd) == QLatin1String("1") && skus > 1) {
        QLabel* specs = textLabel(QString(QString::number(skus) + QStringLiteral(" 种规格名称可选")), 10,
                                  bst::ink(), box);
        QWidget* row = forwardRow(box, specs, [this] { tapBuy(); });
        row->setObjectName(QStringLiteral("skuRow"));
        col->addWidget(row);
    }
}

// The whole card is one tap area leading to the seller, with the data explanation inside it as a
// tap area of its own. The tap reads the Uid from the controller's record at that moment, not from
// the one the card was built from.
QWidget* GoodsDetailPage::sellerCard(const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    auto* seller = new TapArea(
        [this] {
            if (!_controller || !_controller->detail())
                return;
            // Back to the image before leaving, which pauses a running video; otherwise it would
            // play on behind the new page. The other ways out of this page do the same.
            _controller->setBannerType(true);
            navigation().toNamed(
                routeText(QStringLiteral("/painter/detail"),
                          {{QStringLiteral("id"), ValueUtil::shownText(_controller->detail()->Uid)},
                           {QStringLiteral("timeTag"), currentTimeTag()}}));
        },
        box);
    seller->setObjectName(QStringLiteral("sellerCard"));
    seller->setCursor(Qt::PointingHandCursor);
    auto* sc = new QVBoxLayout(seller);
    sc->setContentsMargins(0, 8, 0, 8);
    auto* sellerRow = new QHBoxLayout;
    const QString face = goodsText(d, &ChowkDetailEntity::mbr_face);
    // An empty face stays empty instead of being turned into an address that points to no picture.
    QWidget* avatar =
        ImageHelper::loadWHCirImage(face.isEmpty() ? face : cards::pictureAddress(face), 40, 40, 20);
    avatar->setParent(seller);
    avatar->setFixedSize(40, 40);
    sellerRow->addWidget(avatar);
    auto* nameColumn = new QVBoxLayout;
    // Both are needed, this very colour and the state "1"; a seller with any other skin colour
    // keeps the normal ink.
    const bool vip = goodsText(d, &ChowkDetailEntity::mbr_VIPSkinColor) == QLatin1String("FF5555") &&
                     goodsText(d, &ChowkDetailEntity::mbr_VIPState) == QLatin1String("1");
    QLabel* name = textLabel(goodsText(d, &ChowkDetailEntity::mbr_FirstName), 14,
                             vip ? QColor(0xFF5555) : bst::ink(), seller);
    name->setObjectName(QStringLiteral("sellerName"));
    nameColumn->addWidget(name);
    // A seller without stars reads "★ 0"; the number of reviews follows in the same label.
    nameColumn->addWidget(textLabel(
        QString(QStringLiteral("★ ") + goodsText(d, &ChowkDetailEntity::PreStar, QStringLiteral("0")) +
                (d ? counts::shownWith(u"  ", d->TotalReview, u" 条评价") : QString())),
        11, bst::payEnabled, seller));
    sellerRow->addLayout(nameColumn, 1);
    sellerRow->addWidget(textLabel(QStringLiteral("›"), 16, bst::muted(), seller));
    sc->addLayout(sellerRow);
    sc->addWidget(sellerStats(d, seller));
    sc->addLayout(sellerDataRow(d, seller));
    return seller;
}

QHBoxLayout* GoodsDetailPage::sellerDataRow(const std::optional<ChowkDetailEntity>& d, QWidget* seller) {
    auto* dataRow = new QHBoxLayout;
    auto* explain = new TapArea(
        [this] {
            // Opened on the window rather than on this page, so the document isn't confined to the
            // page's column.
            GeneralDocumentView::open(window(), QStringLiteral("数据说明（商品详情）"), QStringLiteral("16"));
        },
        seller);
    explain->setObjectName(QStringLiteral("dataExplain"));
    explain->setCursor(Qt::PointingHandCursor);
    auto* explainBox = new QHBoxLayout(explain);
    explainBox->setContentsMargins(0, 0, 0, 0);
    explainBox->addWidget(textLabel(QStringLiteral("数据说明 ⓘ"), 10, bst::secondary(), explain));
    dataRow->addWidget(explain);
    dataRow->addStretch(1);
    dataRow->addWidget(textLabel(d ? counts::shownWith(u"剩余待交稿订单：", d->WaitTotal) : QString(), 10,
                                 bst::secondary(), seller));
    return dataRow;
}

QWidget* GoodsDetailPage::reviewRow(const std::optional<ChowkDetailEntity>& d, QWidget* box) {
    // A known count of 8 reads "评价(8)"; an unknown one leaves out the brackets rather than
    // claiming none.
    QLabel* reviews = textLabel(d && d->ReviewNum.isKnown() ? counts::shownWith(u"评价(", d->ReviewNum, u")")
                                                            : QStringLiteral("评价"),
                                16, bst::ink(), box);
    QWidget* reviewRow = forwardRow(box, reviews, [this] {
        if (!_controller || !_controller->detail())
            return;
        _controller->setBannerType(true);
        navigation().toNamed(
            routeText(QStringLiteral("/chowk/goods/review"),
                      {{QStringLiteral("id"), ValueUtil::shownText(_controller->detail()->id)}}));
    });
    reviewRow->setObjectName(QStringLiteral("reviewRow"));
    return reviewRow;
}

void GoodsDetailPage::showPictures() {
    // Pictures that went with a cleared section leave null pointers here, and deleting null does
    // nothing, so the list may be stale. Deleted at once, not later, so that old and new are never
    // in the column together.
    for (const QPointer<QWidget>& old : std::as_const(_pictures))
        delete old.data();
    _pictures.clear();
    // The room the sections are given beyond their own heights goes below them. Until the
    // pictures take the viewport's width (a turn or more after the record, seconds on a busy
    // machine) their column can be held taller than the sections, and the sections then shared
    // the rest: tags as tall as cards, rows far apart.
    if (const int last = _sections->count() - 1; last >= 0 && _sections->itemAt(last)->spacerItem())
        delete _sections->takeAt(last);
    // Remembered for followWidth, which makes the pictures again only when the viewport no longer
    // has this width.
    _picturesWidth = bannerWidth();
    const std::optional<ChowkDetailEntity> d = _controller ? _controller->detail() : std::nullopt;
    // The detail pictures, full width.
    const QStringList pictures = d && d->PicPath ? *d->PicPath : QStringList();
    const QString sellerName = d ? ValueUtil::shownText(d->mbr_FirstName) : QString();
    for (int i = 0; i < pictures.size(); ++i) {
        // Each tap keeps the whole list and its own index, so the viewer opens at the picture
        // tapped with the others beside it.
        auto* tap = new TapArea(
            [this, pictures, i, sellerName] {
                if (_controller)
                    _controller->setBannerType(true);
                openPhotos(pictures, i, sellerName);
            },
            _content);
        tap->setObjectName(QStringLiteral("detailPicture"));
        auto* tapBox = new QVBoxLayout(tap);
        // Only the first picture is set off from the sections above; the others join without a
        // gap.
        tapBox->setContentsMargins(0, i == 0 ? 12 : 0, 0, 0);
        QWidget* image =
            ImageHelper::loadWHImage(cards::pictureAddress(pictures[i]), bannerWidth(), bannerWidth() * 0.75);
        // Holds the picture's room even when the column is short of it: 300 px at a width of 400.
        image->setMinimumHeight(int(bannerWidth() * 0.75));
        tapBox->addWidget(image);
        _sections->addWidget(tap);
        // Shown now, not on the next turn as a widget added to a shown column is: made again for
        // the width the scroll bar leaves, the pictures shown before were gone and these not yet
        // there when the column was laid out, too short then for the bar, whose going made them
        // again at the wider width, and the two widths took turns for as long as the page was open.
        tap->show();
        _pictures.append(tap);
    }
    // Put back as the last item, where the next call looks for it and takes it out.
    _sections->addStretch(1);
}

// Makes the banner's inside anew for the current width and state: the picture or the video, and
// for goods with a video the switch between them. It is called for each video update, so nothing
// inside the banner may be kept by pointer.
void GoodsDetailPage::showBanner() {
    const int w = bannerWidth();
    _bannerWidth = w;
    const int h = w * 3 / 4;
    _banner->setFixedHeight(h);
    // Direct children only: deleting one deletes its own children too, and a full list would then
    // hold pointers already freed.
    qDeleteAll(_banner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const std::optional<ChowkDetailEntity> d = _controller ? _controller->detail() : std::nullopt;
    const QString image = d ? ValueUtil::shownText(d->Banner) : QString();
    // hasVideo() stays true after the controller has closed, but the player is gone by then.
    // Asking for both lets the video branch use the player without another check.
    const bool video = _controller && _controller->hasVideo() && _controller->player();
    if (!video || _controller->imagesShown()) {
        auto* tap = new TapArea(
            [this, image] {
                if (!_controller || !_controller->detail())
                    return;
                _controller->setBannerType(true);
                openPhotos({image}, 0, ValueUtil::shownText(_controller->detail()->mbr_FirstName));
            },
            _banner);
        tap->setObjectName(QStringLiteral("bannerImage"));
        tap->setGeometry(0, 0, w, h);
        auto* box = new QVBoxLayout(tap);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(
            ImageHelper::loadWHImage(image.isEmpty() ? image : cards::pictureAddress(image), w, h));
        // A child made after its parent was shown stays hidden until it is shown itself; the same
        // goes for the banner's other parts.
        tap->show();
    } else {
        auto* surface = new VideoSurface(_banner);
        surface->setObjectName(QStringLiteral("bannerVideo"));
        surface->setPlayer(_controller->player());
        // The video takes a centred square as high as the banner: 400 by 300 leaves 50 px on
        // either side.
        surface->setGeometry((w - h) / 2, 0, h, h);
        surface->show();
        // Nothing here removes the label. Once the player is initialised the controller sends a
        // video update, and the banner is made again without it.
        if (!_controller->player()->value().initialized) {
            QLabel* loading = textLabel(QStringLiteral("加载中…"), 12, bst::white, _banner);
            loading->setObjectName(QStringLiteral("videoLoading"));
            loading->adjustSize();
            loading->move((w - loading->width()) / 2, (h - loading->height()) / 2);
            loading->show();
        }
        auto* mute =
            new QPushButton(_controller->muted() ? QStringLiteral("🔇") : QStringLiteral("🔊"), _banner);
        mute->setObjectName(QStringLiteral("muteButton"));
        mute->setToolTip(_controller->muted() ? QStringLiteral("打开声音") : QStringLiteral("静音"));
        mute->setGeometry(20, h - 31 - 36, 36, 36);
        mute->setCursor(Qt::PointingHandCursor);
        connect(mute, &QPushButton::clicked, this, [this] {
            if (_controller)
                _controller->setMute();
        });
        mute->show();
    }
    // Made last, so it lies over the picture or the video, and present in both states, or there
    // would be no way back.
    if (video) {
        auto* switcher = new QWidget(_banner);
        switcher->setObjectName(QStringLiteral("bannerSwitch"));
        switcher->setAttribute(Qt::WA_StyledBackground);
        switcher->setStyleSheet(
            QStringLiteral("#bannerSwitch{background:rgba(0,0,0,110);border-top-left-radius:12px;}"));
        auto* row = new QHBoxLayout(switcher);
        row->setContentsMargins(10, 4, 10, 4);
        const bool images = _controller->imagesShown();
        for (bool showImages : {true, false}) {
            auto* b = new QPushButton(showImages ? QStringLiteral("图片") : QStringLiteral("视频"), switcher);
            b->setObjectName(showImages ? QStringLiteral("showImages") : QStringLiteral("showVideo"));
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setFont(pixelFont(12));
            // The choice in effect is plain white, the other half faded. The banner is rebuilt
            // after a switch, so the two are never recoloured in place.
            b->setStyleSheet(QString(
                QStringLiteral("QPushButton{border:none;color:") +
                (images == showImages ? QStringLiteral("white") : QStringLiteral("rgba(255,255,255,150)")) +
                QStringLiteral(";}")));
            connect(b, &QPushButton::clicked, this, [this, showImages] {
                if (_controller)
                    _controller->setBannerType(showImages);
            });
            row->addWidget(b);
        }
        // Sized before it is moved, since its right and lower edges have to meet the banner's
        // corner.
        switcher->adjustSize();
        switcher->move(w - switcher->width(), h - switcher->height());
        switcher->show();
    }
}

void GoodsDetailPage::showTitle() {
    const bool solid = _controller && _controller->titleState() == QLatin1String("1");
    // Off, the bar is see-through and the banner shows behind the round buttons; on, it is filled
    // with the card's colour.
    _titleBar->setAutoFillBackground(solid);
    if (solid)
        fillBackground(_titleBar, bst::card());
    const QString round = solid ? QString(QStringLiteral("QPushButton{border:none;color:") +
                                          bst::ink().name() + QStringLiteral(";}"))
                                : QStringLiteral("QPushButton{border:none;border-radius:18px;color:white;"
                                                 "background:rgba(0,0,0,90);}");
    // A style sheet set again, even the same, polishes the button anew.
    if (_back->styleSheet() != round) {
        _back->setStyleSheet(round);
        _more->setStyleSheet(round);
    }
    // solid is true only with a controller, so it is used below without a check; the record may
    // still be missing.
    if (solid) {
        setLabelColor(_barTitle, bst::ink());
        const QString title =
            _controller->detail() ? ValueUtil::shownText(_controller->detail()->Title) : QString();
        if (_barTitle->text() != title)
            _barTitle->setText(title);
    }
    _barTitle->setVisible(solid);
    placeOverlays();
}

void GoodsDetailPage::showBottom() {
    const std::optional<ChowkDetailEntity> d = _controller ? _controller->detail() : std::nullopt;
    const SellLastEntity buyers = _controller ? _controller->recentBuyers() : SellLastEntity();
    // No strip without a count of buyers: never "等abc人已购买", and a strip of none is no strip.
    const qint64 buyerCount = buyers.total.valueOr(0);
    // The strip depends on the count alone: faces without a count don't bring it up.
    _buyersStrip->setVisible(buyerCount > 0);
    qDeleteAll(_avatars->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const QStringList faces = buyers.members.value_or(QStringList()).mid(0, 5);
    for (int i = 0; i < faces.size(); ++i) {
        QWidget* a = ImageHelper::loadWHCirImage(cards::pictureAddress(faces[i]), 24, 24, 12);
        a->setParent(_avatars);
        a->setObjectName(QStringLiteral("buyerAvatar"));
        a->setGeometry(i * 14, 0, 24, 24);
        a->show();
    }
    _buyersText->setText(counts::shownWith(u"等", buyers.total, u"人已购买"));
    _bottom->setFixedHeight(kBuyBar + (buyerCount > 0 ? kBuyersStrip : 0));
    const bool wished = d && ValueUtil::shownText(d->isWish) == QLatin1String("1");
    const bool liked = d && ValueUtil::shownText(d->isUp) == QLatin1String("1");
    _favourite->setText(wished ? QStringLiteral("★\n已收藏") : QStringLiteral("☆\n收藏"));
    _like->setText(liked ? QStringLiteral("♥\n已点赞") : QStringLiteral("♡\n点赞"));
    // The same test as in buyAction, so the words on the button agree with what a tap does. Change
    // one only with the other.
    const bool soldOut = d && d->overNum.value() == 0;
    _buy->setText(soldOut ? QStringLiteral("已售罄") : QStringLiteral("购买"));
    _buy->setStyleSheet(
        QString(QStringLiteral("QPushButton{color:white;border:none;border-radius:15px;background:") +
                (soldOut ? bst::payDisabled : bst::payEnabled).name() + QStringLiteral(";}")));
    _restock->setVisible(soldOut);
    if (soldOut) {
        const bool asked = ValueUtil::shownText(d->IsRestockNotice) != QLatin1String("0");
        // Found by the object name given in the constructor and used without a check, so the two
        // names have to stay the same.
        auto* label = _restock->findChild<QLabel*>(QStringLiteral("restockText"));
        label->setText(asked ? QStringLiteral("已开启补货提醒") : QStringLiteral("补货提醒 ›"));
        _restock->setStyleSheet(QString(QStringLiteral("#restockImage{border-radius:10px;background:") +
                                        (asked ? bst::payDisabled : bst::payRed).name() +
                                        QStringLiteral(";}")));
        // Once the reminder is on, an empty function replaces the handler and the chip is only a
        // label.
        static_cast<TapArea*>(_restock)->setOnTap(asked ? std::function<void()>()
                                                        : [this] { openRestockDialog(); });
        _restock->setFixedHeight(20);
    }
    // The area may just have changed its height, and the chip may have just appeared; both are
    // placed from its edge.
    placeOverlays();
}

void GoodsDetailPage::tapFavourite() {
    if (!_controller || !_controller->detail())
        return;
    // Page and controller go in as guarded pointers, since either may be gone when the answer
    // comes.
    spawn(favourite(QPointer<GoodsDetailPage>(this), _controller));
}

QCoro::Task<void> GoodsDetailPage::favourite(QPointer<GoodsDetailPage> page,
                                             QPointer<GoodsDetailController> c) {
    if (!c)
        co_return;
    const QString wid = co_await c->doFavorite();
    // An empty wid means the goods was taken off the favourites, the request failed, or no record
    // id came back. None of these has an entry to put in a folder, so no notice is offered.
    if (!page || wid.isEmpty())
        co_return;
    // A notice still open from an earlier tap makes room at once; with none open this deletes
    // null.
    delete page->_notice;
    page->_notice = posts::favouriteSnackbar(page, [page, wid] {
        if (!page)
            return;
        // The notice holds this closure: it goes once the tap is over.
        if (page->_notice) {
            page->_notice->hide();
            page->_notice->deleteLater();
        }
        page->openFolderChooser(wid);
    });
    page->_notice->show();
    page->placeOverlays();
    const QPointer<QWidget> notice = page->_notice;
    // Bound to this very notice and not to page->_notice, so the timer of an earlier one can't
    // take away its successor. If the notice is gone before the three seconds are over, the
    // guarded pointer is null.
    scheduler().singleShot(3000, notice, [notice] { delete notice; });
}

void GoodsDetailPage::openFolderChooser(const QString& wid) {
    const QPointer<GoodsDetailController> c(_controller);
    // The dialog gets a task that moves the entry and is handed the means to close it. It holds
    // the controller by a guarded pointer, not the page.
    showFavoriteDialog(this, QStringLiteral("goods-wish"), [c, wid](QString folderId, PanelClose close) {
        return detail_calls::moveFavouriteThenClose(c, folderId, wid, close);
    });
}

void GoodsDetailPage::tapLike() {
    if (_controller && _controller->detail())
        spawn(_controller->doLike());
}

// The restock chip and the buy button both lead here. The request starts only when the reader
// confirms, and only if the controller still exists then.
void GoodsDetailPage::openRestockDialog() {
    const QPointer<GoodsDetailController> c(_controller);
    showConfirmContentDialog(this, QStringLiteral("是否开启补货通知？"),
                             QStringLiteral("开启后该商品补货将第一时间向您发送通知"), [c] {
                                 if (c)
                                     spawn(c->restockNotice());
                             });
}

void GoodsDetailPage::tapBuy() {
    if (!_controller)
        return;
    _controller->setBannerType(true);
    // May be empty at this point. It is read only for the outside shop and the checkout, which
    // buyAction returns only when there is a record.
    const std::optional<ChowkDetailEntity>& d = _controller->detail();
    switch (_controller->buyAction()) {
    case GoodsDetailController::BuyAction::none:
        return;
    case GoodsDetailController::BuyAction::restockDialog:
        openRestockDialog();
        return;
    case GoodsDetailController::BuyAction::outsideShop:
        OtherUtils::jumpAdvertisement(
            ValueUtil::shownText(d->AdUrl),
            QString(ValueUtil::shownText(d->Title) + QStringLiteral("（淘宝商品）")));
        return;
    case GoodsDetailController::BuyAction::checkout:
        navigation().toNamed(routeText(QStringLiteral("/chowk/checkout"),
                                       {{QStringLiteral("id"), ValueUtil::shownText(d->id)}}));
        return;
    }
}

void GoodsDetailPage::tapContact() {
    if (!_controller || !_controller->detail())
        return;
    _controller->setBannerType(true);
    const ChowkDetailEntity& d = *_controller->detail();
    navigation().toNamed(routeText(QStringLiteral("/message/chat"),
                                   {{QStringLiteral("uid"), ValueUtil::shownText(d.Uid)},
                                    {QStringLiteral("pName"), ValueUtil::shownText(d.mbr_FirstName)}}));
}

void GoodsDetailPage::openMoreSheet() {
    if (!_controller || !_controller->detail())
        return;
    const QPointer<GoodsDetailPage> self(this);
    const QPointer<GoodsDetailController> c(_controller);
    cards::SheetEntry share;
    share.title = QStringLiteral("分享");
    share.act = [self] {
        if (self)
            self->openShareSheet();
    };
    cards::SheetEntry second;
    // Own goods can be moved to the front, others' can be reported; the sheet offers one or the
    // other, never both.
    if (_controller->isOwn()) {
        second.title = QStringLiteral("排到最前");
        // The sheet's actions run later, possibly after the page or the controller is gone, so
        // they check a guarded pointer instead of using this.
        second.act = [c] {
            if (c)
                spawn(c->topMeGoods());
        };
    } else {
        second.title = QStringLiteral("举报");
        second.act = [c] {
            if (!c || !c->detail())
                return;
            c->setBannerType(true);
            navigation().toNamed(
                routeText(QStringLiteral("/complaints"),
                          {{QStringLiteral("type"), QStringLiteral("mbshop")},
                           {QStringLiteral("id"), ValueUtil::shownText(c->detail()->id)},
                           {QStringLiteral("toUid"), ValueUtil::shownText(c->detail()->Uid)}}));
        };
    }
    cards::showActionSheet(this, {share, second});
}

void GoodsDetailPage::openShareSheet() {
    if (!_controller || !_controller->detail())
        return;
    // A copy, because the closures below read the title, the description and the picture when
    // tapped, and the record in the controller may have changed or gone by then.
    const ChowkDetailEntity d = *_controller->detail();
    const QPointer<GoodsDetailController> c(_controller);
    const QString uid = ZorvConfig::profileUid().value_or(QString());
    const QString link = ShareUtils::shareLink(ShareUtils::kGoods, ValueUtil::shownText(d.id), uid);
    const auto entry = [](const QString& title, std::function<void()> act) {
        cards::SheetEntry e;
        e.title = title;
        e.act = std::move(act);
        return e;
    };
    // One closure serves both WeChat entries, told apart by the scene: 1 for a friend, 2 for the
    // moments.
    const auto wechat = [d, link](int scene) {
        spawn(ShareUtils::wxShareUrl(link, ValueUtil::shownText(d.Title), ValueUtil::shownText(d.Description),
                                     ValueUtil::shownText(d.shareImage), scene));
    };
    cards::showActionSheet(this, {entry(QStringLiteral("QQ好友"), [] { spawn(ShareUtils::qqShareUrl()); }),
                                  entry(QStringLiteral("微信好友"), [wechat] { wechat(1); }),
                                  entry(QStringLiteral("朋友圈"), [wechat] { wechat(2); }),
                                  entry(QStringLiteral("QQ空间"), [] { spawn(ShareUtils::qqShareUrl()); }),
                                  entry(QStringLiteral("墨舟动态"), [c] {
                                      if (c)
                                          spawn(c->shareKavri());
                                  })});
}

// The failed detail: its message with "确定"; both it and the four-second fallback close only
// this dialog and this page, and the fallback acts only while the dialog is still open.
void GoodsDetailPage::showFailure(const QString& message) {
    const QPointer<GoodsDetailPage> self(this);
    // Shared by the button and the timer, each of which holds its own copy of leave. The first to
    // run empties it, and the other then finds nothing left to do.
    auto open = std::make_shared<QPointer<QWidget>>();
    auto leave = [self, open](const PanelClose& close) {
        if (!*open)
            return;
        *open = nullptr;
        // The dialog closes before the page does, while both are still there. The mark was emptied
        // above, so a second call in between returns at once.
        if (close)
            close();
        if (self)
            closePanelPage(self);
    };
    showDialogFor(this, [message, open, leave](PanelClose close) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("detailFailure"));
        fillBackground(box, bst::white);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(20, 24, 20, 12);
        QLabel* text = textLabel(message, 14, bst::ink(), true, box);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        col->addWidget(text);
        auto* ok = new QPushButton(QStringLiteral("确定"), box);
        ok->setObjectName(QStringLiteral("failureConfirm"));
        ok->setFlat(true);
        QObject::connect(ok, &QPushButton::clicked, box, [leave, close] { leave(close); });
        col->addWidget(ok);
        *open = box;
        // Tied to the box, so a dialog closed in some other way takes its timer along.
        scheduler().singleShot(4000, box, [leave, close] { leave(close); });
        return box;
    });
}

} // namespace kavri

#include "moc_goods_detail_page.cpp"
