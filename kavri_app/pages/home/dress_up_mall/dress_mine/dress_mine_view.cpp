#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_view.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/money.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

const PageRegistered kDressMinePage =
    registerPage<DressMineView, DressMineLogic>(PageName::DressMineView, BindingName::DressMineBinding);

QWidget* dressMineCard(QWidget* parent) {
    auto* card = new blocks::Card(ws::card(), parent, 10);
    return card;
}

// A wardrobe row: title (with a badge), the line under it, previews at the right and the arrow.
QWidget* wardrobeRow(QWidget* parent, const QString& title, bool isNew, const QString& line,
                     const QStringList& images, bool round, const QString& trailing,
                     std::function<void()> onTap, const char* name) {
    auto* row = blocks::tapBox(std::move(onTap), parent);
    row->setObjectName(QLatin1String(name));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(68);
    QHBoxLayout* h = blocks::rowOf(row, 10, QMargins(14, 10, 12, 10));
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(wardrobeText(title, 15, ws::ink(), true, row, "wardrobeRowTitle"));
    if (isNew)
        head->addWidget(new wardrobe::NewBadge(row));
    head->addStretch(1);
    names->addLayout(head);
    names->addWidget(wardrobeText(line, 12, ws::secondary(), false, row, "wardrobeRowLine"));
    h->addLayout(names, 1);
    for (int i = 0; i < std::min<qsizetype>(4, images.size()); ++i) {
        auto* picture = new wardrobe::WardrobePicture(QSize(44, 44), 8, row);
        picture->setCircle(round);
        picture->setUrl(images.at(i));
        h->addWidget(picture);
    }
    if (!trailing.isEmpty())
        h->addWidget(wardrobeText(trailing, 13, ws::secondary(), false, row, "wardrobeRowTrailing"));
    h->addWidget(blocks::forwardChevron(row));
    for (QWidget* w : row->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

QWidget* wardrobeDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(2);
    fillBackground(line, ws::line());
    return line;
}

// A 44 px tile of the membership card; the held one framed in red with the in-use mark.
class VipTile final : public QWidget {
public:
    VipTile(QString label, std::optional<QColor> fill, bool marked, std::function<void()> onTap,
            QWidget* parent)
        : QWidget(parent), _label(std::move(label)), _fill(fill), _marked(marked), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("vipTile"));
        setAccessibleName(_label); // the label is drawn, not a child
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
    }
    bool marked() const { return _marked; }
    const QString& label() const { return _label; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(_marked ? ws::red : ws::line(), 1));
        p.setBrush(_fill.value_or(ws::card()));
        p.drawRoundedRect(box, 6, 6);
        p.setPen(_fill ? ws::onRed : ws::ink());
        p.setFont(pixelFont(11));
        p.drawText(box, Qt::AlignCenter, _label);
        if (_marked) {
            // The in-use mark: a red corner with a white tick.
            const QRectF mark(width() - 13, 0, 13, 13);
            p.setPen(Qt::NoPen);
            p.setBrush(ws::red);
            p.drawRoundedRect(mark, 3, 3);
            QPen tick(ws::onRed, 1.3);
            p.setPen(tick);
            p.drawPolyline(QPolygonF({mark.topLeft() + QPointF(3, 6.5), mark.topLeft() + QPointF(5.5, 9),
                                      mark.topLeft() + QPointF(10, 4)}));
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { callCopy(_onTap); }

private:
    QString _label;
    std::optional<QColor> _fill;
    bool _marked;
    std::function<void()> _onTap;
};

} // namespace

const QStringList& dressMineKinds() {
    static const QStringList kinds{QStringLiteral("气泡"),  QStringLiteral("主题"), QStringLiteral("挂件"),
                                   QStringLiteral("背景"),  QStringLiteral("主页"), QStringLiteral("边框"),
                                   QStringLiteral("表情包")};
    return kinds;
}

QString dressMineKindRoute(const QString& kind) {
    if (kind == QStringLiteral("边框"))
        return QStringLiteral("/dress_mine/collection_side_own");
    if (kind == QStringLiteral("表情包"))
        return QStringLiteral("/dress_mine/emoji");
    return routeText(QStringLiteral("/dress_mine/collection_own"), {{QStringLiteral("cate"), kind}});
}

// ---- controller ----

DressMineLogic::DressMineLogic() {
    const std::optional<LocalMemberEntity>& profile = ZorvConfig::profile();
    const QString style = profile ? ValueUtil::orEmpty(profile->vipSkinStyle) : QString();
    const QString colour = profile ? ValueUtil::orEmpty(profile->vipSkinColor) : QString();
    _style = style.isEmpty() || style == QLatin1String("null") ? QStringLiteral("0") : style;
    _vipColor = colour.isEmpty() || colour == QLatin1String("null") ? QStringLiteral("818181") : colour;
    for (const QString& kind : dressMineKinds()) {
        Skins row;
        row.Cate1 = kind;
        row.HasNew = QStringLiteral("0");
        _rows.append(row);
    }
}

void DressMineLogic::onInit() {
    spawn(initData());
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::dressPropUsage))
            spawn(initData());
    });
}

void DressMineLogic::onClose() {
    _subscription.cancel();
}

QCoro::Task<void> DressMineLogic::initData() {
    const QPointer<DressMineLogic> self(this);
    std::optional<MineSkinModel> answer = co_await dressApi().mineSkin();
    if (!self)
        co_return;
    self->_wardrobe = std::move(answer);
    if (self->_wardrobe && self->_wardrobe->skins)
        for (const Skins& entry : *self->_wardrobe->skins) {
            const int at = int(dressMineKinds().indexOf(ValueUtil::orEmpty(entry.Cate1)));
            if (at >= 0)
                self->_rows[at] = entry;
        }
    self->update();
}

void DressMineLogic::setJobTitle(const QString& title) {
    if (!_wardrobe)
        return;
    _wardrobe->JobTitle = title;
    update();
}

QCoro::Task<bool> DressMineLogic::setStyle(QString value) {
    return saveVipSetting(true, std::move(value));
}

QCoro::Task<bool> DressMineLogic::setVipColor(QString value) {
    return saveVipSetting(false, std::move(value));
}

// A tapped tile is marked at once, so the tap shows on its own turn; the one in force changes only
// when the server took it, and a refusal marks the one in force again. Saves go one at a time: a
// tap while one is under way is marked and sent after it (the last tap of a kind wins), never
// dropped.
QCoro::Task<bool> DressMineLogic::saveVipSetting(bool style, QString value) {
    if (value == (style ? this->style() : vipColor()))
        co_return false;
    (style ? _tappedStyle : _tappedColour) = value;
    update();
    if (_saving)
        co_return false; // the save under way sends it
    const QPointer<DressMineLogic> self(this);
    _saving = true;
    bool taken = false;
    for (;;) {
        // A tap back to the one in force has nothing to send.
        if (self->_tappedStyle == self->_style)
            self->_tappedStyle.reset();
        if (self->_tappedColour == self->_vipColor)
            self->_tappedColour.reset();
        if (!self->_tappedStyle && !self->_tappedColour)
            break;
        const bool forStyle = self->_tappedStyle.has_value();
        const QString sent = forStyle ? *self->_tappedStyle : *self->_tappedColour;
        std::optional<bool> done;
        if (forStyle)
            done = co_await walletApi().saveVipStyle(sent);
        else
            done = co_await walletApi().saveVipColor(sent);
        if (!self)
            co_return false;
        std::optional<QString>& tapped = forStyle ? self->_tappedStyle : self->_tappedColour;
        if (tapped == sent)
            tapped.reset();
        if (!done || !*done) {
            self->update();
            continue;
        }
        (forStyle ? self->_style : self->_vipColor) = sent;
        taken = taken || (forStyle == style && sent == value);
        feedback().toast(QStringLiteral("设置成功"), ToastKind::Success);
        if (ZorvConfig::profile()) {
            LocalMemberEntity profile = *ZorvConfig::profile();
            (forStyle ? profile.vipSkinStyle : profile.vipSkinColor) = sent;
            ZorvConfig::setProfile(profile);
            spawn(ZorvConfig::saveProfile(profile));
        }
        self->update();
    }
    self->_saving = false;
    self->update();
    co_return taken;
}

// ---- the page ----

DressMineView::DressMineView(DressMineLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("我的装扮"), this));
    QWidget* body = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setContentsMargins(12, 10, 12, 24);
    _column->setSpacing(10);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

namespace {

// Opens a route on a tap.
std::function<void()> dressMineGo(const QString& route) {
    return [route] { navigation().toNamed(route); };
}

QWidget* dressPropCard(const std::optional<MineSkinModel>& w, QWidget* body) {
    auto* card = dressMineCard(body);
    QVBoxLayout* v = blocks::columnOf(card);
    auto* row = blocks::tapBox(dressMineGo(QStringLiteral("/dress_main/prop?index=0")), card);
    row->setObjectName(QStringLiteral("dressMineProps"));
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedHeight(52);
    QHBoxLayout* h = blocks::rowOf(row, 8, QMargins(14, 0, 12, 0));
    h->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_recharge_coupon.png"), QSize(25, 25),
                               std::nullopt, row));
    h->addWidget(wardrobeText(QStringLiteral("我的物品"), 15, ws::ink(), true, row));
    if (w && ValueUtil::orEmpty(w->cardNew) == QLatin1String("1")) {
        auto* dot = new blocks::RedDot(row);
        h->addWidget(dot, 0, Qt::AlignTop);
    }
    h->addStretch(1);
    // No card count read shows none: never "共abc张".
    h->addWidget(wardrobeText(w ? counts::shownWith(u"共", w->cardTotal, u"张") : QStringLiteral("共0张"), 13,
                              ws::red, false, row, "dressMineCardTotal"));
    h->addWidget(blocks::forwardChevron(row));
    for (QWidget* c : row->findChildren<QWidget*>())
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(row);
    return card;
}

QWidget* dressCollectionsCard(const std::optional<MineSkinModel>& w, QWidget* body) {
    auto* card = blocks::tapBox(dressMineGo(QStringLiteral("/dress_mine_collection")), body);
    card->setObjectName(QStringLiteral("dressMineCollections"));
    card->setCursor(Qt::PointingHandCursor);
    fillBackground(card, ws::card());
    QVBoxLayout* v = blocks::columnOf(card, 10, QMargins(14, 12, 12, 12));
    auto* head = new QHBoxLayout;
    head->addWidget(wardrobeText(QStringLiteral("我的收藏集"), 15, ws::ink(), true, card));
    head->addStretch(1);
    head->addWidget(wardrobeText(QStringLiteral("更多"), 13, ws::secondary(), false, card));
    head->addWidget(blocks::forwardChevron(card));
    v->addLayout(head);
    if (w && w->kits && !w->kits->isEmpty()) {
        auto* stripScroll = new QScrollArea(card);
        stripScroll->setObjectName(QStringLiteral("dressMineKitStrip"));
        stripScroll->setFrameShape(QFrame::NoFrame);
        stripScroll->setFixedHeight(134);
        stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stripScroll->setAutoFillBackground(false);
        stripScroll->viewport()->setAutoFillBackground(false);
        auto* strip = new QWidget;
        strip->setFixedHeight(134);
        QHBoxLayout* sh = blocks::rowOf(strip, 8);
        // Three to a 376 px page at 50:67 inside the strip's 134 px.
        const int tileWidth = 100;
        for (const Kit& kit : *w->kits) {
            auto* banner =
                new wardrobe::WardrobePicture(QSize(tileWidth, std::min(134, tileWidth * 67 / 50)), 8, strip);
            banner->setUrl(ValueUtil::orEmpty(kit.Banner));
            sh->addWidget(banner);
        }
        stripScroll->setWidget(strip);
        v->addWidget(stripScroll);
    }
    for (QWidget* c : card->findChildren<QWidget*>())
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return card;
}

QWidget* dressKindsCard(const std::optional<MineSkinModel>& w, const QList<Skins>& rows, QWidget* body) {
    auto* card = dressMineCard(body);
    QVBoxLayout* v = blocks::columnOf(card);
    bool first = true;
    for (const Skins& row : rows) {
        if (!first)
            v->addWidget(wardrobeDivider(card));
        first = false;
        const QString kind = ValueUtil::orEmpty(row.Cate1);
        const int owned = row.items ? int(row.items->size()) : 0;
        v->addWidget(wardrobeRow(card, kind, ValueUtil::orEmpty(row.HasNew) == QLatin1String("1"),
                                 QStringLiteral("拥有") + QString::number(owned) + QStringLiteral("件"),
                                 row.imageList(), false, QString(), dressMineGo(dressMineKindRoute(kind)),
                                 "dressMineKind"));
    }
    v->addWidget(wardrobeDivider(card));
    const QString title = w ? ValueUtil::orEmpty(w->JobTitle) : QString();
    v->addWidget(wardrobeRow(card, QStringLiteral("称号"), false,
                             // A count that could not be read shows no line of its own.
                             counts::shownWith(u"拥有", w ? Count(w->HasJobTitleTotal) : Count::of(0), u"件"),
                             {}, false, title == QLatin1String("null") ? QString() : title,
                             dressMineGo(QStringLiteral("/dress_mine/jobTitle")), "dressMineJobTitle"));
    return card;
}

QWidget* dressStickersCard(const std::optional<MineSkinModel>& w, QWidget* body) {
    auto* card = dressMineCard(body);
    QVBoxLayout* v = blocks::columnOf(card);
    const auto stickerRow = [&](const std::optional<Sticker>& s, const QString& title, const QString& prefix,
                                const QString& suffix, bool round, const QString& route, const char* name) {
        // A count that could not be read shows no line of its own.
        const Count total = s ? (money::isMissing(s->Total) ? Count::of(0) : Count(s->Total)) : Count::of(0);
        const QStringList items = s ? s->Items.value_or(QStringList()) : QStringList();
        return wardrobeRow(card, title, s && ValueUtil::orEmpty(s->HasNew) == QLatin1String("1"),
                           counts::shownWith(prefix, total, suffix), items, round, QString(),
                           dressMineGo(route), name);
    };
    v->addWidget(stickerRow(w ? w->Stickers : std::nullopt, QStringLiteral("贴纸库"),
                            QStringLiteral("已收集"), QStringLiteral("件"), false,
                            QStringLiteral("/dress_mine/sticker"), "dressMineStickers"));
    v->addWidget(wardrobeDivider(card));
    v->addWidget(stickerRow(w ? w->StickerFaces : std::nullopt, QStringLiteral("贴纸头像"), QString(),
                            QStringLiteral("款可选"), true, QStringLiteral("/dress_mine/sticker_face"),
                            "dressMineStickerFaces"));
    return card;
}

QWidget* dressVipCard(const QPointer<DressMineLogic>& logic, QWidget* body) {
    auto* card = dressMineCard(body);
    card->setObjectName(QStringLiteral("dressMineVipCard"));
    QVBoxLayout* v = blocks::columnOf(card, 10, QMargins(14, 12, 14, 12));
    const auto settingRow = [&](const QString& title, const QString& line, QList<QWidget*> tiles) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* names = new QVBoxLayout;
        names->addWidget(wardrobeText(title, 15, ws::ink(), true, card));
        names->addWidget(wardrobeText(line, 12, ws::secondary(), false, card));
        row->addLayout(names, 1);
        for (QWidget* t : tiles)
            row->addWidget(t);
        v->addLayout(row);
    };
    QList<QWidget*> styles;
    const std::pair<const char*, const char*> styleTiles[] = {{"默认", "0"}, {"左对齐", "1"}, {"上浮", "2"}};
    for (const auto& [label, value] : styleTiles) {
        const QString v2 = QLatin1String(value);
        styles.append(new VipTile(
            QString::fromUtf8(label), std::nullopt, logic->style() == v2,
            [logic, v2] {
                if (logic)
                    spawn(logic->setStyle(v2));
            },
            card));
    }
    settingRow(QStringLiteral("主页样式"), QStringLiteral("3款可选"), styles);
    v->addWidget(wardrobeDivider(card));
    QList<QWidget*> colours;
    const std::tuple<const char*, const char*, QColor> colourTiles[] = {
        {"默认", "818181", ws::nicknameDefault}, {"高贵红", "FF5555", ws::nicknameRed}};
    for (const auto& [label, value, fill] : colourTiles) {
        const QString v2 = QLatin1String(value);
        colours.append(new VipTile(
            QString::fromUtf8(label), fill, logic->vipColor() == v2,
            [logic, v2] {
                if (logic)
                    spawn(logic->setVipColor(v2));
            },
            card));
    }
    settingRow(QStringLiteral("昵称颜色设置"), QStringLiteral("2款可选"), colours);
    return card;
}

} // namespace

void DressMineView::rebuild() {
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    QWidget* body = _column->parentWidget();
    const std::optional<MineSkinModel>& w = _logic->wardrobe();
    _column->addWidget(dressPropCard(w, body));
    _column->addWidget(dressCollectionsCard(w, body));
    _column->addWidget(dressKindsCard(w, _logic->rows(), body));
    _column->addWidget(dressStickersCard(w, body));
    if (w && ValueUtil::orEmpty(w->VIPState) == QLatin1String("1"))
        _column->addWidget(dressVipCard(_logic, body));
    _column->addStretch(1);
}

} // namespace kavri

#include "moc_dress_mine_view.cpp"
