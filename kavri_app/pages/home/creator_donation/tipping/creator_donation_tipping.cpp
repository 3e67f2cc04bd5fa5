/*
 * Shows one member's sponsorship schemes on a first tab and that member's posts, with filter
 * chips, on a second. The binding registers three controllers per opened page, for the selected
 * tab, the schemes and the posts, under tags made from the class name, the member's id and a time
 * tag. The view, its lists and toDynamic() all rebuild those tags to reach the same instances.
 * Pressing a scheme's posts chip goes through toDynamic(), which switches the tab and sets the
 * post filter. Changes flow back to the widgets through update() and follow().
 */
#include "kavri_app/pages/home/creator_donation/tipping/creator_donation_tipping.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/vip_tabs.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/count.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// Gives each opened page its own tag even when the route carries none: with id 7 and no timeTag
// the result is "route7". The binding and the page builder both call this with the route, so their
// tags agree.
QString tippingTimeTag(const RouteInfo& route) {
    const QString timeTag = routeParameter(route, QStringLiteral("timeTag"));
    return timeTag.isEmpty() ? QString(QStringLiteral("route") + QString::number(route.id)) : timeTag;
}

// Registered while this constant is initialised. The binding and the builder must derive taId and
// the time tag in the same way, since the view finds its controllers by tag alone.
const PageRegistered kDonationTippingPage = [] {
    PageRegistry::instance().addBinding(
        BindingName::CreatorDonationTippingBinding, [](const RouteInfo& route) {
            const QString taId = routeParameter(route, QStringLiteral("taId"));
            const QString timeTag = tippingTimeTag(route);
            // This one holds only the tab index, so its factory takes no member id; the id still
            // goes into the tag to separate two open pages.
            di().lazyPut<CreatorDonationTippingHomeLogic>(
                [] { return std::make_unique<CreatorDonationTippingHomeLogic>(); },
                donationTag("CreatorDonationTippingHomeLogic", taId, timeTag));
            di().lazyPut<CreatorDonationTippingLogic>(
                [taId] { return std::make_unique<CreatorDonationTippingLogic>(taId); },
                donationTag("CreatorDonationTippingLogic", taId, timeTag));
            di().lazyPut<CreatorDonationDynamicLogic>(
                [taId] { return std::make_unique<CreatorDonationDynamicLogic>(taId); },
                donationTag("CreatorDonationDynamicLogic", taId, timeTag));
        });
    return registerPage(PageName::CreatorDonationTippingHomeView, [](const RouteInfo& route) -> QWidget* {
        return new CreatorDonationTippingHomeView(routeParameter(route, QStringLiteral("taId")),
                                                  tippingTimeTag(route));
    });
}();

// A count that is shown: one that was read and is more than 0.
bool tippingCountShown(const Count& count) {
    return count.valueOr(0) > 0;
}

// Used for text that comes from members. A null name leaves the object name unset.
QLabel* tippingLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                    const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // QLabel would otherwise guess the format, and a title that looks like markup would be
    // rendered as such instead of shown letter by letter.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// A rounded chip: chosen chips in the accent. It names a member's scheme, so it measures and
// draws its text itself, with the text's emoji as the emoji module's stand-ins and pictures (the
// button's style would lay the title out with the font engine decoding every colour emoji in it).
class TippingChip final : public QPushButton {
public:
    TippingChip(const QString& text, bool chosen, QWidget* parent)
        : QPushButton(text, parent), _chosen(chosen) {
        // The chosen state is fixed for the life of the chip; a change of filter builds new chips.
        // The "selected" property only exposes it from outside, as painting reads _chosen.
        setCursor(Qt::PointingHandCursor);
        setProperty("selected", chosen);
        setFont(pixelFont(13));
        setFlat(true);
    }
    // Measured with the emoji module, as the text is drawn with it too. A text 40 pixels wide in a
    // font 18 high gives 40 + 24 by 18 + 8, so 64 by 26.
    QSize sizeHint() const override {
        return {qRound(emoji::horizontalAdvance(text(), font())) + 2 * kPadX,
                QFontMetrics(font()).height() + 2 * kPadY};
    }
    // Keeps the layout from squeezing a chip below the width of its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_chosen ? vs::accent : vs::line());
        // Half the height is the largest radius that still makes sense: a chip 26 high gets 13 and
        // round ends, one 40 high stays at 14.
        const qreal radius = std::min<qreal>(14, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        p.setPen(_chosen ? vs::onAccent : vs::secondary());
        p.setFont(font());
        // The same side padding that sizeHint() added is taken off again. Text is cut with an
        // ellipsis only if the chip ends up narrower than its hint.
        const QRect inner = rect().adjusted(kPadX, 0, -kPadX, 0);
        emoji::drawText(p, inner, Qt::AlignCenter,
                        emoji::elidedText(fontMetrics(), font(), text(), Qt::ElideRight, inner.width()));
    }

private:
    static constexpr int kPadX = 12;
    static constexpr int kPadY = 4;
    bool _chosen;
};

// One scheme card, drawn anew on every bind; a kind the page does not know takes no room.
class TippingSchemeRow final : public BoundRow<InfoTippingModifyModel> {
public:
    TippingSchemeRow(QString taId, QString timeTag) : _taId(std::move(taId)), _timeTag(std::move(timeTag)) {
        setObjectName(QStringLiteral("tippingSchemeRow"));
        // The outer layout is made once; bind() only swaps the card in it and changes its margins.
        blocks::columnOf(this, 0, QMargins(12, 6, 12, 6));
    }
    void bind(const InfoTippingModifyModel& s, int) override {
        // The row can be bound again to another scheme, so the previous card goes first. The
        // pointer is cleared before the early return below, or the next bind would retire the same
        // card twice.
        if (_card)
            blocks::retire(_card);
        _card = nullptr;
        const QString cate = s.Cate.value_or(QString());
        const bool known = cate == QLatin1String("default") || cate == QLatin1String("monthly") ||
                           cate == QLatin1String("alone");
        setProperty("kind", cate);
        // The margins must go as well for an unknown kind, since they alone would ask for 12
        // pixels of height.
        layout()->setContentsMargins(known ? QMargins(12, 6, 12, 6) : QMargins());
        if (!known) {
            setFixedHeight(0);
            return;
        }
        // Undoes the setFixedHeight(0) of an earlier bind to an unknown kind. Fixed height sets
        // both minimum and maximum, so both are released.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        _card = new blocks::Card(vs::card(), this, vs::cardRadius);
        layout()->addWidget(_card);
        QVBoxLayout* v = blocks::columnOf(_card, 8, QMargins(16, 14, 16, 14));
        const QString title = s.Title.value_or(QString());
        // Covers a missing list as well as an empty one, which is what makes the dereference of
        // s.options further down valid.
        const bool noRights = !s.options || s.options->isEmpty();
        // A "default" scheme has no price line: the title takes its place, with a fixed text when
        // the scheme has none. The line about repeating appears only if the scheme lists no rights
        // of its own.
        if (cate == QLatin1String("default")) {
            v->addWidget(tippingLine(title.isEmpty() ? QStringLiteral("自选金额") : title, 18, vs::ink(),
                                     true, _card, "tippingSchemeTitle"));
            if (noRights)
                v->addWidget(tippingLine(QStringLiteral("该方案可重复发电"), 13, vs::secondary(), false,
                                         _card, "tippingRight"));
        } else {
            // The price needs rich text because two sizes share one label.
            auto* price = new Label(_card);
            price->setObjectName(QStringLiteral("tippingSchemePrice"));
            price->setTextFormat(Qt::RichText);
            // The "/月" suffix needs both a monthly scheme and a price that is shown. An "alone"
            // scheme gets the price without it.
            price->setText(QString(QStringLiteral("<span style='font-size:26px;font-weight:bold;color:") +
                                   vs::ink().name() + QStringLiteral("'>") +
                                   money::shownAsSentWith(u"¥", s.Price) + QStringLiteral("</span>") +
                                   (cate == QLatin1String("monthly") && money::shown(s.Price)
                                        ? QString(QStringLiteral("<span style='font-size:13px;color:") +
                                                  vs::secondary().name() + QStringLiteral("'>/月</span>"))
                                        : QString())));
            v->addWidget(price);
            // Unlike the default card, a priced one has no fallback title and simply leaves the
            // line out.
            if (!title.isEmpty())
                v->addWidget(tippingLine(title, 15, vs::ink(), true, _card, "tippingSchemeTitle"));
        }
        if (!noRights)
            for (const InfoTippingOption& o : *s.options)
                v->addWidget(tippingLine(o.OptionTitle.value_or(QString()), 13, vs::secondary(), false, _card,
                                         "tippingRight"));
        // The same helper decides which chips exist and how they read; an empty list means no
        // scroll strip at all, just a small gap above the button.
        const QStringList chips = CreatorDonationTippingHomeView::unlockChips(s);
        if (chips.isEmpty()) {
            v->addSpacing(10);
        } else {
            // The chips stay on one line and scroll sideways when they are wider than the card,
            // which is why the height is fixed and the vertical bar is off.
            auto* strip = new QScrollArea(_card);
            strip->setObjectName(QStringLiteral("tippingUnlockRow"));
            strip->setFrameShape(QFrame::NoFrame);
            strip->setWidgetResizable(true);
            strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            strip->viewport()->setAutoFillBackground(false);
            strip->setFixedHeight(36);
            auto* row = new QWidget;
            QHBoxLayout* rh = blocks::rowOf(row, 8);
            const QString id = s.id.value_or(QString());
            for (const QString& chip : chips) {
                auto* b = new QPushButton(chip, row);
                b->setObjectName(QStringLiteral("tippingUnlockChip"));
                b->setIcon(QIcon(QStringLiteral(":/assets/images/icon_open_lock.png")));
                b->setStyleSheet(
                    QString(QStringLiteral("QPushButton{border:none;border-radius:12px;padding:4px 10px;"
                                           "font-size:12px;background:") +
                            vs::chipOrangePale.name() + QStringLiteral(";color:") + vs::chipOrange.name() +
                            QStringLiteral(";}")));
                // Only the posts chip leads somewhere: the page's posts of this scheme.
                const bool posts = chip.endsWith(QStringLiteral("条动态"));
                b->setProperty("reacts", posts);
                if (posts) {
                    b->setCursor(Qt::PointingHandCursor);
                    // The handler takes copies and not the row, so it does not depend on what the
                    // row is bound to later. With the button as context, the connection ends when
                    // the button is deleted.
                    const QString taId = _taId;
                    const QString timeTag = _timeTag;
                    QObject::connect(b, &QPushButton::clicked, b, [taId, timeTag, id] {
                        CreatorDonationTippingHomeView::toDynamic(taId, timeTag, id);
                    });
                }
                rh->addWidget(b);
            }
            rh->addStretch(1);
            strip->setWidget(row);
            v->addWidget(strip);
        }
        // Only the exact value "1" offers renewal; a missing value, or another one, gives the
        // normal sponsoring text.
        auto* action =
            new QPushButton(s.IsRenew.value_or(QString()) == QLatin1String("1") ? QStringLiteral("续费")
                                                                                : QStringLiteral("为TA发电"),
                            _card);
        action->setObjectName(QStringLiteral("tippingAction"));
        action->setCursor(Qt::PointingHandCursor);
        action->setMinimumHeight(40);
        action->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + vs::accent.name() +
                                      QStringLiteral(";color:") + vs::onAccent.name() +
                                      QStringLiteral(";border:none;border-radius:20px;font-size:15px;}")));
        // The route is fixed at bind time. Its taId is the scheme's own MemberId and not the id
        // the page was opened with; a missing field goes in as an empty string.
        const QString route = routeText(QStringLiteral("/creatorDonation/checkout"),
                                        {{QStringLiteral("tipId"), s.id.value_or(QString())},
                                         {QStringLiteral("taId"), s.MemberId.value_or(QString())}});
        QObject::connect(action, &QPushButton::clicked, action, [route] { navigation().toNamed(route); });
        v->addWidget(action);
        // A rebind creates the card when the row may already be on screen, so it is shown
        // explicitly.
        _card->show();
    }

private:
    QString _taId;
    QString _timeTag;
    QWidget* _card = nullptr;
};

// Builds its card once and binds each new post to it, where TippingSchemeRow replaces the card
// because its content differs from kind to kind.
class TippingPostRow final : public BoundRow<DynamicListModel> {
public:
    TippingPostRow() {
        setObjectName(QStringLiteral("tippingPostRow"));
        QVBoxLayout* l = blocks::columnOf(this);
        DynamicCardOptions o;
        o.origin = QString();
        _card = new DynamicCard(std::move(o), this);
        l->addWidget(_card);
    }
    void bind(const DynamicListModel& post, int index) override { _card->bind(post, index); }

private:
    DynamicCard* _card;
};

} // namespace

// Plain joining in a fixed order: class name, member id, time tag. For
// "CreatorDonationTippingLogic", "42" and "route7" it gives "CreatorDonationTippingLogic42route7".
// The class name is typed by hand at each call, so a spelling that differs from the binding's
// finds nothing.
QString donationTag(const char* className, const QString& taId, const QString& timeTag) {
    return QLatin1String(className) + taId + timeTag;
}

// ---- controllers ----

void CreatorDonationTippingHomeLogic::setIndex(int index) {
    // Stored first, because the view's follower reads index() back when update() reaches it.
    _index = index;
    update();
}

void CreatorDonationTippingHomeLogic::pageToIndex() {
    // 1 is the posts page, the second widget added to the stack in the view's constructor.
    // Reordering the pages there means changing this number.
    setIndex(1);
}

// Initialises the base before starting the first load, which reads the paging state.
void CreatorDonationTippingLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<InfoTippingModifyModel>> CreatorDonationTippingLogic::getState() {
    return std::make_unique<PagingState<InfoTippingModifyModel>>();
}

QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>> CreatorDonationTippingLogic::loadData() {
    // Guards against the controller being destroyed during the request; the answer itself is held
    // by the coroutine and can be returned either way.
    const QPointer<CreatorDonationTippingLogic> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("PAGETATIPPING"), pagingState().pageIndex,
                                                     {{QStringLiteral("taId"), _taId}});
    std::optional<PagingData<InfoTippingModifyModel>> page = co_await walletApi().pageTaTipping(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void CreatorDonationDynamicLogic::onInit() {
    PagingController::onInit();
    // Two independent requests: the posts, and the schemes that become filter chips. Either may
    // finish first, and the chip row gains its scheme chips when the second one calls update().
    spawn(refreshData());
    spawn(allTaTipping());
}

std::unique_ptr<PagingState<DynamicListModel>> CreatorDonationDynamicLogic::getState() {
    return std::make_unique<PagingState<DynamicListModel>>();
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>> CreatorDonationDynamicLogic::loadData() {
    const QPointer<CreatorDonationDynamicLogic> self(this);
    // The filter is read at the start of each load, so the setters must store _tid and _cate
    // before they start a refresh. After setTid("17") the request carries tid "17" and cateType
    // "other".
    const PagingParams params =
        PagingParams::create(QStringLiteral("TATIPPINGDYNAMIC"), pagingState().pageIndex,
                             {{QStringLiteral("taUid"), _taId},
                              {QStringLiteral("tid"), _tid},
                              {QStringLiteral("cateType"), _cate}});
    std::optional<PagingData<DynamicListModel>> page = co_await dynamicApi().getDynamicList(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> CreatorDonationDynamicLogic::allTaTipping() {
    const QPointer<CreatorDonationDynamicLogic> self(this);
    // Copied so that a filter chosen while the request runs does not change what this call was
    // given.
    const QString tid = _tid;
    std::optional<QList<InfoTippingModifyModel>> answer = co_await walletApi().allTaTipping(_taId, tid);
    // Without an answer the schemes already held are kept and no update is sent, so the chip row
    // simply stays as it is. The self test comes first because the member writes below need a
    // living controller.
    if (!self || !answer)
        co_return;
    _schemes = std::move(*answer);
    // Makes the view rebuild its chips, now with one for each scheme.
    update();
}

// The scheme id is cleared along with the category, so the next request does not carry the id of a
// scheme chosen before. update() redraws the chips with the new choice, and refreshData() then
// fetches the matching posts.
void CreatorDonationDynamicLogic::setAll() {
    _cate = QStringLiteral("all");
    _tid.clear();
    update();
    spawn(refreshData());
}

// Same steps as setAll() with another category; here too no scheme id may remain.
void CreatorDonationDynamicLogic::setOpen() {
    _cate = QStringLiteral("open");
    _tid.clear();
    update();
    spawn(refreshData());
}

// The only setter that leaves a scheme id in place. It is reached from the filter chips and,
// through toDynamic(), from a scheme card on the other tab.
void CreatorDonationDynamicLogic::setTid(const QString& tid) {
    _tid = tid;
    _cate = QStringLiteral("other");
    update();
    spawn(refreshData());
}

// ---- the page ----

QStringList CreatorDonationTippingHomeView::unlockChips(const InfoTippingModifyModel& s) {
    QStringList out;
    if (tippingCountShown(s.DynamicTotal))
        out << counts::shownWith(u"解锁 ", s.DynamicTotal, u" 条动态");
    if (tippingCountShown(s.PhotoTotal))
        out << counts::shownWith(u"解锁 ", s.PhotoTotal, u" 条作品");
    if (tippingCountShown(s.MangaTotal))
        out << counts::shownWith(u"解锁 ", s.MangaTotal, u" 条漫画");
    return out;
}

// The separating spaces belong to the prefixes passed for price and count, so a scheme without a
// title starts its text with whatever those helpers return.
QString CreatorDonationTippingHomeView::schemeChipText(const InfoTippingModifyModel& s) {
    const QString title = s.Title.value_or(QString());
    return title + money::shownAsSentWith(u" ¥", s.Price) + counts::shownWith(u" ", s.DynamicTotal, u"条");
}

// Static, so a card can call it with ids alone and needs no pointer to the page. Each controller
// is looked up and tested on its own: if one is not found, the other is still told.
void CreatorDonationTippingHomeView::toDynamic(const QString& taId, const QString& timeTag,
                                               const QString& tid) {
    if (auto* home = di().find<CreatorDonationTippingHomeLogic>(
            donationTag("CreatorDonationTippingHomeLogic", taId, timeTag)))
        home->pageToIndex();
    if (auto* posts =
            di().find<CreatorDonationDynamicLogic>(donationTag("CreatorDonationDynamicLogic", taId, timeTag)))
        posts->setTid(tid);
}

// The parameters are moved into the members in the initialiser list, so the body must read _taId
// and _timeTag and not the parameters.
CreatorDonationTippingHomeView::CreatorDonationTippingHomeView(QString taId, QString timeTag, QWidget* parent)
    : QWidget(parent), _taId(std::move(taId)), _timeTag(std::move(timeTag)) {
    setObjectName(QStringLiteral("creatorDonationTippingHomeView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("发电"), this));
    auto* home = di().find<CreatorDonationTippingHomeLogic>(
        donationTag("CreatorDonationTippingHomeLogic", _taId, _timeTag));
    // The tab callback and the follower live on in the widgets, so they hold this guarded pointer
    // and check it instead of trusting the raw one.
    const QPointer<CreatorDonationTippingHomeLogic> owner(home);
    _tabs = new VipTabStrip(
        {QStringLiteral("选择方案"), QStringLiteral("TA的动态")},
        [owner](int index) {
            if (owner)
                owner->setIndex(index);
        },
        VipTabLook::Underline, Qt::AlignLeft, this);
    l->addWidget(_tabs);
    _pages = new QStackedWidget(this);
    l->addWidget(_pages, 1);

    // The schemes.
    RefreshListOptions<InfoTippingModifyModel> so;
    // Must equal the tag used in the binding, as it is the list's only link to its controller.
    so.tag = donationTag("CreatorDonationTippingLogic", _taId, _timeTag);
    so.isShowLoading = false;
    so.isShowMore = false;
    // The row factory runs later, whenever the list needs a row, so it owns copies of both
    // strings. Each row passes them on to its posts chip.
    const QString taIdCopy = _taId;
    const QString timeTagCopy = _timeTag;
    QWidget* schemes = buildRefreshList<InfoTippingModifyModel, CreatorDonationTippingLogic>(
        RowSpec<InfoTippingModifyModel>{[taIdCopy, timeTagCopy](int) -> BoundRow<InfoTippingModifyModel>* {
            return new TippingSchemeRow(taIdCopy, timeTagCopy);
        }},
        std::move(so));
    schemes->setObjectName(QStringLiteral("tippingSchemeList"));
    _pages->addWidget(schemes);

    // The posts, under the filter chips.
    auto* postsPage = new QWidget(_pages);
    QVBoxLayout* pl = blocks::columnOf(postsPage);
    auto* chips = new QWidget(postsPage);
    chips->setObjectName(QStringLiteral("tippingFilter"));
    blocks::columnOf(chips, 0, QMargins(12, 8, 12, 8));
    pl->addWidget(chips);
    // The same controller is used twice: by the list through its tag, and here directly to drive
    // the filter chips.
    auto* postsLogic =
        di().find<CreatorDonationDynamicLogic>(donationTag("CreatorDonationDynamicLogic", _taId, _timeTag));
    RefreshListOptions<DynamicListModel> po;
    po.tag = donationTag("CreatorDonationDynamicLogic", _taId, _timeTag);
    po.isShowLoading = true;
    po.isShowEmpty = false;
    QWidget* posts = buildRefreshList<DynamicListModel, CreatorDonationDynamicLogic>(rowsOf<TippingPostRow>(),
                                                                                     std::move(po));
    posts->setObjectName(QStringLiteral("tippingPostList"));
    pl->addWidget(posts, 1);
    // Second page, so index 1, which pageToIndex() relies on.
    _pages->addWidget(postsPage);

    // Without the posts controller the chip area stays empty, while the list below it has already
    // been built.
    if (postsLogic) {
        const QPointer<CreatorDonationDynamicLogic> filter(postsLogic);
        const auto rebuildChips = [chips, filter] {
            // Only direct children are retired. The chips sit deeper, inside the single flow
            // widget, and go with it.
            for (QWidget* old : chips->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                blocks::retire(old);
            if (!filter)
                return;
            auto* flow = new QWidget(chips);
            // Wrapping rows of chips, four to a row.
            QVBoxLayout* rows = blocks::columnOf(flow, 8);
            QHBoxLayout* row = nullptr;
            int n = 0;
            // Starts a new row at chips 0, 4, 8 and so on. The two fixed chips plus five schemes
            // make seven, laid out as a row of four and a row of three. It captures by reference,
            // which is fine because it is used only within this rebuild.
            const auto add = [&](QPushButton* chip) {
                if (n % 4 == 0) {
                    row = new QHBoxLayout;
                    row->setSpacing(8);
                    rows->addLayout(row);
                }
                row->addWidget(chip);
                ++n;
            };
            auto* all =
                new TippingChip(QStringLiteral("全部"), filter->cateType() == QLatin1String("all"), flow);
            all->setObjectName(QStringLiteral("tippingFilterAll"));
            // The handlers capture the guarded pointer by value, since they run long after the
            // rebuild has returned.
            QObject::connect(all, &QPushButton::clicked, all, [filter] {
                if (filter)
                    filter->setAll();
            });
            add(all);
            auto* open =
                new TippingChip(QStringLiteral("公开"), filter->cateType() == QLatin1String("open"), flow);
            open->setObjectName(QStringLiteral("tippingFilterOpen"));
            QObject::connect(open, &QPushButton::clicked, open, [filter] {
                if (filter)
                    filter->setOpen();
            });
            add(open);
            for (const InfoTippingModifyModel& s : filter->schemes()) {
                const QString id = s.id.value_or(QString());
                // Both tests are needed. Under "all" or "open" the stored tid is empty, and a
                // scheme without an id also reads as empty, so comparing ids alone would mark that
                // scheme as chosen.
                auto* chip = new TippingChip(
                    schemeChipText(s), filter->cateType() == QLatin1String("other") && id == filter->tid(),
                    flow);
                chip->setObjectName(QStringLiteral("tippingFilterScheme"));
                QObject::connect(chip, &QPushButton::clicked, chip, [filter, id] {
                    if (filter)
                        filter->setTid(id);
                });
                add(chip);
            }
            // row now points to the last row; the stretch pushes its chips to the left when it
            // holds fewer than four.
            if (row)
                row->addStretch(1);
            chips->layout()->addWidget(flow);
            flow->show();
        };
        follow(postsLogic, chips, rebuildChips);
        // Draws the chips once right away, so that "全部" and "公开" are there before the schemes have
        // been loaded.
        rebuildChips();
    }
    if (home) {
        // Follows the index whether it was changed by a tab press or by toDynamic(), so strip and
        // stack end on the same page in both cases.
        follow(home, this, [this, owner] {
            if (!owner)
                return;
            _tabs->setCurrent(owner->index());
            _pages->setCurrentIndex(owner->index());
        });
    }
}

} // namespace kavri

#include "moc_creator_donation_tipping.cpp"
