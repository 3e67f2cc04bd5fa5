/*
 * Shows one campaign as a scrolling column under a title bar, with a fixed action bar at the
 * bottom. The view keeps no campaign data: it follows the controller and, on a notification,
 * rebuild() makes a new body and refills the bar from the current record. Taps go either to the
 * controller, whose update leads back to rebuild(), or straight to navigation with copied ids. The
 * section builders run only from rebuild(), and header() and pictures() rely on its check that a
 * record is loaded.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_view.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/crowd_order_cover.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

namespace kavri {

namespace {

namespace bst = buying_style;
using buying::TapRow;

// A namespace-scope object, so the page is registered during static initialization. It ties the
// view to its controller, which fromRoute creates from the route's "id".
const PageRegistered kCrowdfundingDetailPage = registerPage<CrowdfundingDetailView, CrowdfundingDetailLogic>(
    PageName::CrowdfundingDetailView, BindingName::CrowdfundingDetailBinding,
    &CrowdfundingDetailLogic::fromRoute, ControllerScope::PerDetail);

// The thin rounded bar of the amount raised: a whole percent over 100, else empty.
class ProgressBar final : public QWidget {
public:
    explicit ProgressBar(double value, QWidget* parent = nullptr) : QWidget(parent), _value(value) {
        setFixedHeight(8);
        setObjectName(QStringLiteral("progressBar"));
        // The property keeps the value as given, even above 1; only the painting clamps it.
        setProperty("progress", value);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(bst::progressTrack);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        // The clamp keeps an overfunded campaign inside the track: 1.5 fills the full width, while
        // 0.45 on a 300 pixel bar fills 135.
        const double fill = std::clamp(_value, 0.0, 1.0) * width();
        if (fill > 0) {
            p.setBrush(bst::price);
            p.drawRoundedRect(QRectF(0, 0, fill, height()), 4, 4);
        }
    }

private:
    double _value;
};

// A box as high as its width times `ratio`, whose one child (a picture) fills it.
class AspectBox final : public QWidget {
public:
    explicit AspectBox(double ratio, QWidget* parent = nullptr) : QWidget(parent), _ratio(ratio) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // Takes the widget over as a child and gives it the present size at once; later sizes follow
    // in resizeEvent.
    void setContent(QWidget* content) {
        _content = content;
        content->setParent(this);
        content->setGeometry(rect());
        // Kept lowest, so siblings such as the cover's badge and arrows stay visible and clickable
        // above the picture.
        content->lower();
    }
    bool hasHeightForWidth() const override { return true; }
    // The ratio is height over width and the result is cut to whole pixels: 420 wide at 9/16 gives
    // 236.
    int heightForWidth(int w) const override { return int(w * _ratio); }
    QSize sizeHint() const override { return {420, heightForWidth(420)}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Fixing the height here can cause one more resize event. It settles, because the height
        // depends on the width alone and the second pass computes the same value.
        setFixedHeight(heightForWidth(width()));
        if (_content)
            _content->setGeometry(rect());
        resizedTo();
    }

public:
    // Runs after the box and its content have their new size, so an owner can place overlays that
    // no layout manages. The empty default lets resizeEvent call it without a check.
    std::function<void()> resizedTo = [] {};

private:
    double _ratio;
    // Guarded because the content could be deleted apart from the box.
    QPointer<QWidget> _content;
};

// Reads whole percents only: "45" gives 0.45 and "150" gives 1.5, which the bar clamps when
// painting. Text that is not a whole number, such as "45.5", gives 0.0.
double progressOf(const std::optional<QString>& pre) {
    bool ok = false;
    const int n = ValueUtil::shownOrZero(pre).toInt(&ok);
    return ok ? n / 100.0 : 0.0;
}

QLabel* line(const QString& text, int size, const QColor& colour, bool bold = false) {
    QLabel* l = textLabel(text, size, colour, bold);
    // Campaign text comes from outside, and a QLabel left to detect the format could render a
    // title like "<b>x</b>" as markup. Plain text shows it as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

CrowdfundingDetailView::CrowdfundingDetailView(CrowdfundingDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("crowdfundingDetailView"));
    fillBackground(this, bst::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _title = new TitleBar(QString(), this);
    // A child of the title bar but not added to a layout here, so placeMore() has to position it
    // by hand.
    auto* more = new QPushButton(QStringLiteral("⋯"), _title);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setFlat(true);
    more->setFixedSize(40, 40);
    more->setFont(pixelFont(20, true));
    more->setCursor(Qt::PointingHandCursor);
    connect(more, &QPushButton::clicked, this, &CrowdfundingDetailView::openReport);
    column->addWidget(_title);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the scroll area stretches; the title above and the bar below keep their height and stay
    // in place while the body scrolls.
    column->addWidget(_scroll, 1);
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("detailBar"));
    _bar->setFixedHeight(bst::barHeight);
    fillBackground(_bar, bst::card());
    // The layout is installed once and stays; rebuildBar() empties and refills it, and its cast
    // relies on this being a QHBoxLayout.
    new QHBoxLayout(_bar);
    column->addWidget(_bar);
    // The one route to rebuild(). Everything that depends on the record is created there, not in
    // this constructor.
    if (_logic)
        follow(_logic, this, [this] { rebuild(); });
}

// Builds the whole body anew instead of patching widgets, so none of them can keep values from an
// earlier record. The steps at the end run in each case, loaded or not.
void CrowdfundingDetailView::rebuild() {
    CrowdfundingDetailLogic* c = _logic;
    const bool loaded = c && c->detailModel();
    _title->setTitle(loaded ? ValueUtil::shownText(c->detailModel()->Title) : QString());
    // Read before the swap, because setWidget() puts the scroll bar back to the top. Without it,
    // changing a cover would lose the reader's place.
    const int kept = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("detailBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 12);
    v->setSpacing(8);
    // Without its record the campaign shows no amounts, initiator or bar it would have to make
    // up ("￥0", "众筹已结束"): the failure and a retry once a load gave none, nothing before.
    if (loaded) {
        // header() dereferences the cover list, so it may only be called when the list exists. An
        // existing but empty list still gives a header.
        if (c->detailModel()->covers)
            v->addWidget(header());
        v->addWidget(amounts());
        v->addWidget(initiator());
        v->addWidget(communication());
        v->addWidget(pictures());
    } else if (c && c->failed()) {
        // The retry can be tapped after the controller has gone, so it holds a guarded pointer
        // rather than this view's raw one.
        const QPointer<CrowdfundingDetailLogic> logic(c);
        v->addWidget(new RecordFailureView(QStringLiteral("加载失败"), [logic] {
            if (logic)
                spawn(logic->loadData());
        }));
    }
    v->addStretch(1);
    // The scroll area takes ownership and deletes the previous body, together with the handlers
    // connected to its widgets. No pointer into an old body may be kept past this line.
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(kept);
    _bar->setVisible(loaded);
    // Runs without a record too; the bar it fills is then hidden by the line above.
    rebuildBar();
    placeMore();
}

// The "more" action sits at the title bar's right end, shown once a campaign is there.
void CrowdfundingDetailView::placeMore() {
    if (QPushButton* more = _title->findChild<QPushButton*>(QStringLiteral("moreButton"))) {
        // Centred vertically, 6 pixels from the right edge: a 400 pixel title bar and the 40 pixel
        // button give x = 354. The maximum keeps x from going negative in a very narrow window.
        more->move(std::max(0, _title->width() - more->width() - 6), (_title->height() - more->height()) / 2);
        more->setVisible(_logic && _logic->detailModel());
        // Raised so that the title bar's other children cannot cover it.
        more->raise();
    }
}

void CrowdfundingDetailView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button's position comes from the title bar's width, so it is worked out again on each
    // resize.
    placeMore();
}

// Needs a loaded record with a cover list, and dereferences both without a check. Changing the
// cover goes through the controller and a full rebuild, so the arrows are made for the current
// index only.
QWidget* CrowdfundingDetailView::header() {
    const DetailCrowdsModel& m = *_logic->detailModel();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("detailHeader"));
    fillBackground(box, bst::card());
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 12);
    v->setSpacing(8);
    const QList<CrowdOrderCover> covers = *m.covers;
    const int n = int(covers.size());
    // The index outlives reloads and may exceed a shorter list: 5 with three covers becomes 2. The
    // empty list is handled apart, since clamp needs an upper bound not below the lower one.
    const int index = n == 0 ? 0 : std::clamp(_logic->coverIndex(), 0, n - 1);
    // Square covers as wide as the column, one at a time.
    auto* carousel = new AspectBox(1.0, box);
    carousel->setObjectName(QStringLiteral("coverCarousel"));
    constexpr int kDecoded = 720; // pixels the cover is decoded at, enough for a wide column
    if (n > 0) {
        const QString url = QString(AppSettings::imageHost() + ValueUtil::shownText(covers[index].ThumbPath));
        carousel->setContent(ImageHelper::loadWHImage(url, kDecoded, kDecoded));
    }
    auto* badge =
        new Label(QString(QString::number(n == 0 ? 1 : index + 1) + QStringLiteral("/") + QString::number(n)),
                  carousel);
    badge->setObjectName(QStringLiteral("coverBadge"));
    badge->setFont(pixelFont(12));
    badge->setStyleSheet(
        QString(QStringLiteral("QLabel{color:") + bst::white.name() +
                QStringLiteral(";background:rgba(0,0,0,110);border-radius:9px;padding:1px 8px;}")));
    // No layout sizes the badge, so it must take its own size before resizedTo uses its width and
    // height.
    badge->adjustSize();
    const QPointer<CrowdfundingDetailLogic> c(_logic);
    // Captures by reference and is therefore only called inside this method. The click handler it
    // connects copies the target index and a guarded controller instead.
    const auto arrow = [&](const QString& text, int to) {
        auto* b = new QPushButton(text, carousel);
        b->setObjectName(to < index ? QStringLiteral("coverPrevious") : QStringLiteral("coverNext"));
        b->setFixedSize(32, 32);
        b->setFont(pixelFont(18, true));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:16px;color:") +
                                 bst::white.name() + QStringLiteral(";background:rgba(0,0,0,90);}")));
        connect(b, &QPushButton::clicked, b, [c, to] {
            if (c)
                c->setCoverIndex(to);
        });
        return b;
    };
    // An arrow exists only where there is a neighbour: the first cover has no previous one, the
    // last no next one, and a single cover has neither. The null pointers are checked when
    // placing.
    QPushButton* previous = index > 0 ? arrow(QStringLiteral("‹"), index - 1) : nullptr;
    QPushButton* next = index + 1 < n ? arrow(QStringLiteral("›"), index + 1) : nullptr;
    // The raw pointers are children of the carousel that holds this function, so they live as long
    // as it does. In a 400 pixel square, a 40 pixel wide badge lands at x = 348 and the next arrow
    // at (358, 184), which leaves 10 pixels to the edge.
    carousel->resizedTo = [carousel, badge, previous, next] {
        const int w = carousel->width(), h = carousel->height();
        badge->move(w - badge->width() - 12, h - badge->height() - 12);
        if (previous)
            previous->move(10, (h - 32) / 2);
        if (next)
            next->move(w - 42, (h - 32) / 2);
    };
    v->addWidget(carousel);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(16, 0, 16, 0);
    text->setSpacing(8);
    QLabel* title = line(ValueUtil::shownText(m.Title), 16, bst::ink(), true);
    title->setWordWrap(true);
    text->addWidget(title);
    auto* row = new QHBoxLayout;
    QLabel* cate = line(ValueUtil::shownText(m.Cate), 11, bst::price);
    cate->setStyleSheet(QString(QStringLiteral("QLabel{background:") + bst::chipChosenFill.name() +
                                QStringLiteral(";border-radius:3px;padding:1px 6px;}")));
    row->addWidget(cate);
    row->addStretch(1);
    row->addWidget(line(counts::shownWith(u"", m.FollowNum, u"人关注"), 12, bst::secondary()));
    text->addLayout(row);
    v->addLayout(text);
    return box;
}

QWidget* CrowdfundingDetailView::amounts() {
    // The two branches have different types, so the result is a copy of the record whose life the
    // reference extends. It stays valid through this method even if the controller's record
    // changes.
    const std::optional<DetailCrowdsModel>& m = _logic ? _logic->detailModel() : std::nullopt;
    auto* card = new buying::Card;
    card->setObjectName(QStringLiteral("amountsBlock"));
    // Amounts as the campaign writes them; none, or one that is no amount, shows no figure, its "￥"
    // with it.
    const QString goal = money::shownAsSentWith(u"￥", m ? m->Amount : Amount());
    const QString raisedText = money::shownAsSentWith(u"￥", m ? m->TotalAmount : Amount());
    // The text is printed as it came, while the bar below parses the same field by itself through
    // progressOf().
    const QString progress = m ? ValueUtil::shownOrZero(m->PreProgress) : QStringLiteral("0");
    card->column()->addWidget(line(QString(QStringLiteral("目标：") + goal + QStringLiteral("（") + progress +
                                           QStringLiteral("%已筹）")),
                                   13, bst::secondary()));
    QLabel* raised = line(raisedText, 24, bst::price, true);
    raised->setObjectName(QStringLiteral("raisedAmount"));
    card->column()->addWidget(raised);
    card->column()->addWidget(new ProgressBar(m ? progressOf(m->PreProgress) : 0.0));
    auto* row = new QHBoxLayout;
    row->addWidget(
        line(m ? counts::shownWith(u"支持者 ", m->TotalMember, u"人") : QString(), 13, bst::ink()));
    row->addStretch(1);
    row->addWidget(
        line(QString(QStringLiteral("剩余时间 ") +
                     (m ? ValueUtil::shownOrZero(m->DaysLeft) : QStringLiteral("0")) + QStringLiteral("天")),
             13, bst::ink()));
    card->column()->addLayout(row);
    // The outer widget only adds the 12 pixel side margins, so the card does not touch the edges
    // of the body.
    auto* wrap = new QWidget;
    auto* h = new QVBoxLayout(wrap);
    h->setContentsMargins(12, 0, 12, 0);
    h->addWidget(card);
    return wrap;
}

// Shows who runs the campaign. The avatar opens their page and the button opens a chat; both
// handlers copy the member id and do nothing when it is empty.
QWidget* CrowdfundingDetailView::initiator() {
    const std::optional<DetailCrowdsModel>& m = _logic ? _logic->detailModel() : std::nullopt;
    auto* card = new buying::Card;
    card->setObjectName(QStringLiteral("initiatorRow"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    const QString memberId = m ? ValueUtil::shownText(m->MemberId) : QString();
    const QString name = m ? ValueUtil::shownText(m->FirstName) : QString();
    auto* face = new TapRow;
    face->setObjectName(QStringLiteral("initiatorAvatar"));
    AvatarOptions avatar;
    avatar.width = avatar.height = 40;
    avatar.cir = 40;
    // Only the exact text "3" marks the member as official; without a record the flag is false.
    avatar.isOfficial = m && m->MemberType == QStringLiteral("3");
    face->layout()->addWidget(
        ImageHelper::avatar(cards::pictureAddress(m ? ValueUtil::shownText(m->Face) : QString()), avatar));
    connect(face, &QAbstractButton::clicked, face, [memberId] {
        if (!memberId.isEmpty())
            navigation().toNamed(
                routeText(QStringLiteral("/painter/detail"),
                          {{QStringLiteral("id"), memberId}, {QStringLiteral("timeTag"), currentTimeTag()}}));
    });
    row->addWidget(face);
    row->addWidget(line(name, 14, bst::ink(), true), 1);
    auto* chat = new QPushButton(QStringLiteral("联系TA"));
    chat->setObjectName(QStringLiteral("chatButton"));
    chat->setCursor(Qt::PointingHandCursor);
    chat->setFixedSize(72, 28);
    chat->setStyleSheet(QString(QStringLiteral("QPushButton{border:1px solid ") + bst::price.name() +
                                QStringLiteral(";border-radius:14px;color:") + bst::price.name() +
                                QStringLiteral(";background:transparent;}")));
    // The name travels with the id as "pName", so the chat route receives both.
    connect(chat, &QPushButton::clicked, chat, [memberId, name] {
        if (!memberId.isEmpty())
            navigation().toNamed(
                routeText(QStringLiteral("/message/chat"),
                          {{QStringLiteral("uid"), memberId}, {QStringLiteral("pName"), name}}));
    });
    row->addWidget(chat);
    card->column()->addLayout(row);
    auto* wrap = new QWidget;
    auto* h = new QVBoxLayout(wrap);
    h->setContentsMargins(12, 0, 12, 0);
    h->addWidget(card);
    return wrap;
}

// The whole block is one tap target that leads to the communication page. Its heading carries the
// count only when the count is known, and the reviews in the record follow one row each.
QWidget* CrowdfundingDetailView::communication() {
    const std::optional<DetailCrowdsModel>& m = _logic ? _logic->detailModel() : std::nullopt;
    auto* block = new TapRow;
    block->setObjectName(QStringLiteral("communicationBlock"));
    // A widget can hold only one layout, so the row's own must go before the vertical one can be
    // installed.
    delete block->layout();
    auto* outer = new QVBoxLayout(block);
    outer->setContentsMargins(12, 0, 12, 0);
    auto* card = new buying::Card(block);
    // Lets clicks on the card and everything in it fall through to the block; otherwise the rows
    // could take the tap before it arrives.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* head = new QHBoxLayout;
    head->addWidget(line(m && m->ReviewNum.isKnown() ? counts::shownWith(u"项目交流（", m->ReviewNum, u"）")
                                                     : QStringLiteral("项目交流"),
                         14, bst::ink(), true));
    head->addStretch(1);
    head->addWidget(line(QStringLiteral("›"), 18, bst::secondary()));
    card->column()->addLayout(head);
    if (m && m->reviews)
        for (const CrowdsReviews& r : *m->reviews) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            AvatarOptions avatar;
            avatar.width = avatar.height = 24;
            avatar.cir = 24;
            row->addWidget(ImageHelper::avatar(cards::pictureAddress(ValueUtil::shownText(r.Face)), avatar));
            CommChatRichTextHelper::Options o;
            o.fontSize = 13;
            o.imageSize = 30;
            o.color = bst::ink();
            QWidget* content = CommChatRichTextHelper::getRichText(ValueUtil::shownText(r.Content),
                                                                   ZorvConfig::localEmojiUrls(), o);
            content->setObjectName(QStringLiteral("reviewContent"));
            row->addWidget(content, 1);
            card->column()->addLayout(row);
        }
    outer->addWidget(card);
    // Copied now, so the tap does not need the controller.
    const QString cid = _logic ? _logic->id() : QString();
    connect(block, &QAbstractButton::clicked, block, [cid] {
        navigation().toNamed(
            routeText(QStringLiteral("/chowk/crowdfunding/projectCommunication"),
                      {{QStringLiteral("id"), cid}, {QStringLiteral("timeTag"), currentTimeTag()}}));
    });
    return block;
}

// Reads the record without a check, so it must only run once one is loaded. A missing picture list
// is treated as an empty one and gives an empty box.
QWidget* CrowdfundingDetailView::pictures() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("detailPictures"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const CrowdOrderCover& t : _logic->detailModel()->thumbs.value_or(QList<CrowdOrderCover>())) {
        auto* frame = new AspectBox(9.0 / 16.0, box);
        // 720 by 405 has the same 9/16 proportion as the frame, so the requested size fits it
        // without distortion.
        frame->setContent(ImageHelper::loadWHImage(t.thumbUrl(), 720, 405));
        v->addWidget(frame);
    }
    return box;
}

// Refills the bar in place. With no record, or a campaign that cannot be supported, one grey label
// takes the whole width; otherwise there are a follow button and a support button.
void CrowdfundingDetailView::rebuildBar() {
    QLayout* row = _bar->layout();
    // The old contents must go first, or each update would add another set of buttons beside the
    // last.
    clearLayout(row);
    row->setContentsMargins(16, 3, 16, 3);
    CrowdfundingDetailLogic* c = _logic;
    if (!c || !c->canSupport()) {
        QLabel* ended = line(QStringLiteral("众筹已结束"), 15, bst::endedText);
        ended->setObjectName(QStringLiteral("endedLabel"));
        ended->setAlignment(Qt::AlignCenter);
        ended->setStyleSheet(QString(QStringLiteral("QLabel{background:") + bst::endedFill.name() +
                                     QStringLiteral(";border-radius:18px;}")));
        row->addWidget(ended);
        return;
    }
    // Anything but "1", an unset value included, counts as not followed. The icon and the label
    // are both chosen from this one flag.
    const bool following = c->detailModel()->IsFollow == QStringLiteral("1");
    auto* followButton = new TapRow;
    followButton->setObjectName(QStringLiteral("followButton"));
    // Replaced for the same reason as in communication(): the icon and the label stand one above
    // the other.
    delete followButton->layout();
    auto* fv = new QVBoxLayout(followButton);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(1);
    // The outline mark in the text colour, the filled one in the price red: the assets are drawn
    // for pictures and would not show on the bar's plain fill.
    QWidget* icon =
        following
            ? static_cast<QWidget*>(new AssetIcon(
                  QStringLiteral("assets/images/icon_illustration_up_fill.png"), QSize(22, 22), bst::price))
            : new AssetIcon(QStringLiteral("assets/images/icon_illustration_up.png"), QSize(22, 22),
                            &controls::textPrimary);
    icon->setFixedSize(22, 22);
    icon->setObjectName(QStringLiteral("followIcon"));
    fv->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* label = line(following ? QStringLiteral("已关注") : QStringLiteral("关注项目"), 10, bst::ink());
    label->setObjectName(QStringLiteral("followLabel"));
    fv->addWidget(label, 0, Qt::AlignHCenter);
    followButton->setFixedWidth(56);
    const QPointer<CrowdfundingDetailLogic> logic(c);
    connect(followButton, &QAbstractButton::clicked, followButton, [logic] {
        // The icon does not change here. The controller flips the flag after the server agrees,
        // and its update then rebuilds this bar.
        if (logic)
            spawn(logic->doFollowCrowds());
    });
    row->addWidget(followButton);
    auto* support = new QPushButton(QStringLiteral("购买支持"));
    support->setObjectName(QStringLiteral("supportButton"));
    support->setFixedHeight(37);
    support->setFont(pixelFont(15, true));
    support->setCursor(Qt::PointingHandCursor);
    support->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:18px;color:") +
                                   bst::white.name() + QStringLiteral(";background:") + bst::payRed.name() +
                                   QStringLiteral(";}")));
    connect(support, &QPushButton::clicked, support, [logic, support] {
        if (logic)
            logic->support(support);
    });
    row->addWidget(support);
    // Index 1 is the support button, added second. It takes the remaining width while the follow
    // button keeps its fixed 56 pixels.
    static_cast<QHBoxLayout*>(row)->setStretch(1, 1);
}

// Opens a sheet with the report entry. The button is hidden while no record is loaded, and the
// check here covers any other moment when it is missing, since the owner's id is read from it.
void CrowdfundingDetailView::openReport() {
    if (!_logic || !_logic->detailModel())
        return;
    const QString cid = _logic->id();
    const QString owner = ValueUtil::shownText(_logic->detailModel()->MemberId);
    cards::SheetEntry report;
    report.title = QStringLiteral("举报");
    // The sheet's action holds copies of both ids, so a reload or a closed page in the meantime
    // does not affect it.
    report.act = [cid, owner] {
        navigation().toNamed(
            routeText(QStringLiteral("/complaints"), {{QStringLiteral("type"), QStringLiteral("crowds")},
                                                      {QStringLiteral("id"), cid},
                                                      {QStringLiteral("toUid"), owner}}));
    };
    cards::showActionSheet(this, {report});
}

} // namespace kavri

#include "moc_crowdfunding_detail_view.cpp"
