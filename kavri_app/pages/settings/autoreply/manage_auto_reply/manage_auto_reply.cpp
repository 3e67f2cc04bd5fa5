#include "kavri_app/pages/settings/autoreply/manage_auto_reply/manage_auto_reply.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A goods' reply shows this many lines at most.
constexpr int kReplyLines = 8;

const PageRegistered kManageAutoReplyView = registerPage<ManageAutoReplyView, ManageAutoReplyLogic>(
    PageName::ManageAutoReplyView, BindingName::ManageAutoReplyBinding);

const QColor& replyPriceRed() {
    static const QColor red{QRgb(0xFFFF4143)};
    return red;
}

QString replyOfGoods(const MarketGoods& g) {
    return g.ReplyContent.value_or(QString());
}

QString replyGoodsDetailRoute(const MarketGoods& g) {
    return routeText(QStringLiteral("/chowk/goods/detail"), {{QStringLiteral("id"), g.id.value_or(QString())},
                                                             {QStringLiteral("from"), QStringLiteral("auto")},
                                                             {QStringLiteral("timeTag"), currentTimeTag()}});
}

commerce::PriceParts replyPriceParts(const MarketGoods& g) {
    return money::shownParts(g.PriceLeft, g.PriceRight, QStringLiteral("0"), QStringLiteral("00"));
}

// A goods of the manager: picture, title, badges, price with the stock left and the seller; the
// editor's form leaves the badges and the seller out.
class GoodsReplyRow final : public commerce::PaintedCard {
public:
    GoodsReplyRow(const MarketGoods& goods, bool full, QWidget* parent)
        : PaintedCard(parent), _goods(goods), _full(full) {
        setObjectName(full ? QStringLiteral("goodsReplyRow") : QStringLiteral("editorGoodsRow"));
    }

protected:
    void lay(Canvas& c, double width) override {
        using commerce::px;
        const double pw = _full ? 160 : 58;
        const double ph = _full ? 120 : 58;
        c.picture(QRectF(0, 0, pw, ph), cards::pictureAddress(_goods.PicPath.value_or(QString())), 6);
        const double x = pw + 10;
        const double w = std::max(40.0, width - x - (_full ? 18 : 0));
        double y = 0;
        c.elided(QRectF(x, y, w, 22), ValueUtil::truncateString(ValueUtil::shownText(_goods.Title), 9),
                 px(15, true), settings_style::ink());
        y += 26;
        if (_full) {
            y += commerce::layBadges(c, x, y, _goods) + 8;
        }
        // Unlimited stock ("-1") reads as the goods rows read it elsewhere.
        const QString tail = commerce::stockText(_goods);
        commerce::layRowPrice(c, x, y + 22, replyPriceParts(_goods), replyPriceRed(), tail,
                              settings_style::hint);
        y += 30;
        if (_full) {
            c.picture(QRectF(x, y, 20, 20), cards::pictureAddress(_goods.mbr_Face.value_or(QString())), 10,
                      true);
            c.elided(QRectF(x + 26, y, w - 26, 20),
                     ValueUtil::truncateString(ValueUtil::shownText(_goods.mbr_FirstName), 10), px(12),
                     settings_style::hint);
            c.text(QRectF(width - 14, 0, 14, ph), QStringLiteral("›"), px(18), settings_style::hint,
                   Qt::AlignCenter);
            c.region(QStringLiteral("open"), QRectF(0, 0, width, ph),
                     [route = replyGoodsDetailRoute(_goods)] { navigation().toNamed(route); });
        }
        c.height = ph;
    }

private:
    MarketGoods _goods;
    bool _full;
};

// A tab of the strip: the goods picture, framed while it is the shown page.
class GoodsReplyTab final : public TapArea {
public:
    GoodsReplyTab(const QString& picture, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent) {
        setFixedSize(68, 68);
        setCursor(Qt::PointingHandCursor);
        QWidget* image = ImageHelper::loadWHCirImage(cards::pictureAddress(picture), 58, 58, 6);
        image->setParent(this);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setGeometry(5, 5, 58, 58);
    }
    void setCurrent(bool on) {
        _current = on;
        setProperty("current", on);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_current)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(settings_style::accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }

private:
    bool _current = false;
};

// A goods' page of the strip's stack. The stack asks every page about its size at every width it
// is asked about, shown or not, and a page lays its goods and its reply out for each: a page that
// is not shown tells no size, and the shown one is laid out alone.
class GoodsReplyPage final : public QWidget {
public:
    int heightForWidth(int width) const override { return isHidden() ? -1 : QWidget::heightForWidth(width); }
    QSize sizeHint() const override { return isHidden() ? QSize() : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return isHidden() ? QSize() : QWidget::minimumSizeHint(); }
};

QPushButton* replyPill(const QString& text, QWidget* parent) {
    QPushButton* b =
        settings_ui::filledButton(text, settings_style::accent, 28, 14, 13, settings_style::onAccent, parent);
    b->setMinimumWidth(56);
    return b;
}

QWidget* replyThinLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    fillBackground(line, settings_style::border);
    return line;
}

} // namespace

// ---- the logic ---------------------------------------------------------------------------------------

void ManageAutoReplyLogic::onInit() {
    Controller::onInit();
    spawn(loadData());
}

QCoro::Task<void> ManageAutoReplyLogic::loadData() {
    const QPointer<ManageAutoReplyLogic> self(this);
    _loading = true;
    update();
    std::optional<QList<MarketGoods>> answer = co_await accountSettingsApi().getGoodsReply();
    if (!self || self->isClosed())
        co_return;
    self->_goods = std::move(answer);
    self->_loading = false;
    self->update();
}

void ManageAutoReplyLogic::setCurrent(int index, const MarketGoods& goods) {
    _currentIndex = index;
    _current = goods;
    _reply = firstCharacters(replyOfGoods(goods), kLimit);
    Q_EMIT replyTextSet();
    update();
}

void ManageAutoReplyLogic::setEdit(bool editing) {
    _editing = editing;
    update({kInitId});
}

QCoro::Task<void> ManageAutoReplyLogic::saveGoodsReply() {
    if (_saving)
        co_return;
    if (_reply.isEmpty()) {
        feedback().toast(QStringLiteral("输入不能为空"), ToastKind::Info);
        co_return;
    }
    const QPointer<ManageAutoReplyLogic> self(this);
    const QString gid = _current ? _current->id.value_or(QString()) : QString();
    const QString content = _reply;
    const int index = _currentIndex;
    _saving = true;
    update();
    const std::optional<bool> done = co_await accountSettingsApi().saveGoodsReply(gid, content);
    if (!self)
        co_return;
    self->_saving = false;
    if (!(done && *done)) {
        self->update();
        co_return; // the editor stays with the text
    }
    if (self->_goods && index >= 0 && index < self->_goods->size())
        (*self->_goods)[index].ReplyContent = content;
    self->_reply.clear();
    Q_EMIT self->replyTextSet();
    feedback().toast(QStringLiteral("设置自动回复成功"), ToastKind::Info);
    self->update();
    self->setEdit(false);
}

QCoro::Task<void> ManageAutoReplyLogic::deleteReply(QString goodsId) {
    if (_saving)
        co_return;
    const QPointer<ManageAutoReplyLogic> self(this);
    _saving = true;
    update();
    const QString content;
    const std::optional<bool> done = co_await accountSettingsApi().saveGoodsReply(goodsId, content);
    if (!self)
        co_return;
    self->_saving = false;
    if (!(done && *done)) {
        self->update();
        co_return;
    }
    if (self->_goods)
        for (MarketGoods& g : *self->_goods)
            if (g.id.value_or(QString()) == goodsId)
                g.ReplyContent = QString();
    self->_reply.clear();
    Q_EMIT self->replyTextSet();
    feedback().toast(QStringLiteral("删除自动回复成功"), ToastKind::Info);
    self->update();
    self->setEdit(false);
}

// ---- the view ----------------------------------------------------------------------------------------

ManageAutoReplyView::ManageAutoReplyView(ManageAutoReplyLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("manageAutoReplyView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    _faces = new QStackedWidget(this);
    l->addWidget(_faces, 1);

    _listFace = new QWidget(_faces);
    _listFace->setObjectName(QStringLiteral("replyListFace"));
    QVBoxLayout* ll = blocks::columnOf(_listFace);
    ll->addWidget(new TitleBar(QStringLiteral("管理自动回复"), _listFace));
    _faces->addWidget(_listFace);

    _editFace = new QWidget(_faces);
    _editFace->setObjectName(QStringLiteral("replyEditFace"));
    fillBackground(_editFace, settings_style::page());
    QVBoxLayout* el = blocks::columnOf(_editFace);
    auto* bar = new QWidget(_editFace);
    bar->setFixedHeight(48);
    fillBackground(bar, settings_style::card());
    QHBoxLayout* bl = blocks::rowOf(bar, 8, QMargins(16, 0, 16, 0));
    const QPointer<ManageAutoReplyLogic> c(logic);
    auto* cancel = blocks::tapBox(
        [c] {
            if (c)
                c->setEdit(false);
        },
        bar);
    cancel->setObjectName(QStringLiteral("cancelEditButton"));
    blocks::rowOf(cancel)->addWidget(textLabel(QStringLiteral("取消"), 15, settings_style::ink(), cancel));
    bl->addWidget(cancel);
    QLabel* title = textLabel(QStringLiteral("管理自动回复"), 17, settings_style::ink(), true, bar);
    title->setAlignment(Qt::AlignCenter);
    bl->addWidget(title, 1);
    QPushButton* done = replyPill(QStringLiteral("完成"), bar);
    done->setObjectName(QStringLiteral("saveGoodsReplyButton"));
    bl->addWidget(done);
    el->addWidget(bar);
    _editorGoods = new QWidget(_editFace);
    blocks::columnOf(_editorGoods, 0, QMargins(16, 12, 16, 12));
    fillBackground(_editorGoods, settings_style::card());
    el->addWidget(_editorGoods);
    el->addSpacing(10);
    auto* section = new QWidget(_editFace);
    fillBackground(section, settings_style::card());
    QVBoxLayout* sl = blocks::columnOf(section, 6, QMargins(16, 12, 16, 12));
    sl->addWidget(textLabel(QStringLiteral("自动回复"), 15, settings_style::sectionGrey, true, section));
    sl->addWidget(textLabel(QStringLiteral("买家下单并付款后，将自动回复买家以下内容"), 12,
                            settings_style::sectionGrey, section));
    sl->addWidget(replyThinLine(section));
    _field = new EmojiPlainEdit(section);
    _field->setObjectName(QStringLiteral("goodsReplyField"));
    _field->setPlaceholderText(QStringLiteral("请填写自动回复的内容"));
    _field->setFont(pixelFont(14));
    _field->setFixedHeight(8 * QFontMetrics(_field->font()).lineSpacing() + 12);
    _field->setStyleSheet(QStringLiteral("QPlainTextEdit{border:none;background:transparent;color:%1;}")
                              .arg(settings_style::ink().name()));
    sl->addWidget(_field);
    _counter = textLabel(QStringLiteral("0/200"), 12, settings_style::hint, section);
    _counter->setObjectName(QStringLiteral("goodsReplyCounter"));
    sl->addWidget(_counter, 0, Qt::AlignRight);
    el->addWidget(section);
    el->addStretch(1);
    _faces->addWidget(_editFace);

    if (!logic) {
        rebuildList();
        return;
    }
    EmojiPlainEdit* field = _field;
    QLabel* counter = _counter;
    // Typing stops at the limit: what goes past it is taken off again.
    connect(_field, &QPlainTextEdit::textChanged, this, [c, field, counter] {
        QString text = field->text();
        if (characterCount(text) > ManageAutoReplyLogic::kLimit) {
            text = firstCharacters(text, ManageAutoReplyLogic::kLimit);
            field->setText(text);
            field->moveCursor(QTextCursor::End);
            return;
        }
        counter->setText(QStringLiteral("%1/%2").arg(characterCount(text)).arg(ManageAutoReplyLogic::kLimit));
        if (c)
            c->setReplyText(text);
    });
    connect(logic, &ManageAutoReplyLogic::replyTextSet, this, [c, field] {
        if (c && field->text() != c->replyText())
            field->setText(c->replyText());
    });
    connect(done, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->saveGoodsReply());
    });
    follow(logic, this, [this] {
        rebuildList();
        rebuildEditorGoods();
    });
    follow(
        logic, this, [this] { switchFace(); }, ManageAutoReplyLogic::kInitId);
    follow(logic, done, [done, c] { settings_ui::setButtonEnabled(done, c && !c->saving()); });
}

bool ManageAutoReplyView::handleBack(QWidget*, QPoint) {
    if (!_logic || !_logic->editing())
        return false;
    _logic->setEdit(false);
    return true;
}

void ManageAutoReplyView::switchFace() {
    const bool editing = _logic && _logic->editing();
    _faces->setCurrentWidget(editing ? _editFace : _listFace);
    if (editing)
        _field->setFocus();
}

void ManageAutoReplyView::rebuildEditorGoods() {
    QLayout* layout = _editorGoods->layout();
    clearLayout(layout);
    if (_logic && _logic->current())
        layout->addWidget(new GoodsReplyRow(*_logic->current(), false, _editorGoods));
}

void ManageAutoReplyView::rebuildList() {
    if (_listBody) {
        blocks::retire(_listBody);
        _listBody = nullptr;
    }
    _tabs = nullptr;
    _pages = nullptr;
    _strip = nullptr;
    _listBody = new QWidget(_listFace);
    _listBody->setObjectName(QStringLiteral("replyListBody"));
    QVBoxLayout* v = blocks::columnOf(_listBody);
    _listFace->layout()->addWidget(_listBody);
    static_cast<QVBoxLayout*>(_listFace->layout())->setStretchFactor(_listBody, 1);
    if (!_logic || _logic->loading()) {
        v->addWidget(new LoadingView(_listBody), 1);
        return;
    }
    const QList<MarketGoods> goods = _logic->goods().value_or(QList<MarketGoods>());
    if (goods.isEmpty()) {
        EmptyViewOptions o;
        o.title = QStringLiteral("暂无在售商品");
        v->addWidget(new EmptyView(o, _listBody), 1);
        return;
    }
    auto* strip = new QScrollArea(_listBody);
    strip->setObjectName(QStringLiteral("replyTabStrip"));
    strip->setFixedHeight(98);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is dragged or follows the shown page; a bar would take its height.
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    auto* tabs = new QWidget;
    fillBackground(tabs, settings_style::card());
    _tabs = blocks::rowOf(tabs, 8, QMargins(12, 15, 12, 15));
    _pages = new QStackedWidget(_listBody);
    const QPointer<ManageAutoReplyView> self(this);
    _shown = std::min(_shown, int(goods.size()) - 1);
    for (int i = 0; i < goods.size(); ++i) {
        auto* tab = new GoodsReplyTab(
            goods[i].PicPath.value_or(QString()),
            [self, i] {
                if (self)
                    self->showPage(i);
            },
            tabs);
        tab->setObjectName(QStringLiteral("replyTab"));
        tab->setCurrent(i == _shown);
        _tabs->addWidget(tab);
        _pages->addWidget(goodsPage(i, goods[i]));
    }
    _tabs->addStretch(1);
    strip->setWidget(tabs);
    _strip = strip;
    v->addWidget(strip);
    v->addWidget(_pages, 1);
    _pages->setCurrentIndex(_shown);
}

void ManageAutoReplyView::showPage(int index) {
    if (!_pages || index < 0 || index >= _pages->count())
        return;
    _shown = index;
    _pages->setCurrentIndex(index);
    for (int i = 0; _tabs && i < _tabs->count(); ++i)
        if (auto* tab = dynamic_cast<GoodsReplyTab*>(_tabs->itemAt(i)->widget())) {
            tab->setCurrent(i == index);
            if (i == index && _strip)
                _strip->ensureWidgetVisible(tab, 12, 0);
        }
}

QWidget* ManageAutoReplyView::goodsPage(int index, const MarketGoods& goods) {
    auto* page = new GoodsReplyPage;
    page->setObjectName(QStringLiteral("goodsReplyPage"));
    fillBackground(page, settings_style::card());
    QVBoxLayout* v = blocks::columnOf(page, 14, QMargins(16, 16, 16, 16));
    v->addWidget(new GoodsReplyRow(goods, true, page));
    const QPointer<ManageAutoReplyLogic> c = _logic;
    const auto edit = [c, index, goods] {
        if (!c)
            return;
        c->setCurrent(index, goods);
        c->setEdit(true);
    };
    const QString reply = replyOfGoods(goods);
    if (reply.isEmpty()) {
        QPushButton* add = replyPill(QStringLiteral("＋ 添加回复"), page);
        add->setObjectName(QStringLiteral("addReplyButton"));
        add->setFixedWidth(110);
        connect(add, &QPushButton::clicked, page, edit);
        v->addWidget(add, 0, Qt::AlignRight);
    } else {
        auto* box = new blocks::Card(settings_style::band, page, 16);
        box->setObjectName(QStringLiteral("replyBox"));
        QVBoxLayout* bl = blocks::columnOf(box, 8, QMargins(14, 10, 14, 12));
        auto* head = new QWidget(box);
        QHBoxLayout* hl = blocks::rowOf(head, 6);
        hl->addWidget(textLabel(QStringLiteral("自动回复"), 14, settings_style::ink(), true, head), 1);
        const QString id = goods.id.value_or(QString());
        const QPointer<QWidget> pageGuard(page);
        auto* clear = blocks::tapBox(
            [c, id, pageGuard] {
                if (!c || !pageGuard)
                    return;
                showConfirmContentDialog(pageGuard, QStringLiteral("删除该信息将不再自动回复"),
                                         QStringLiteral("如需再次使用，可在管理页面\n点击添加即可~"),
                                         [c, id] {
                                             if (c)
                                                 spawn(c->deleteReply(id));
                                         });
            },
            head);
        clear->setObjectName(QStringLiteral("clearReplyButton"));
        blocks::rowOf(clear)->addWidget(textLabel(QStringLiteral("✕"), 14, settings_style::hint, clear));
        hl->addWidget(clear);
        bl->addWidget(head);
        bl->addWidget(replyThinLine(box));
        auto* body = new QWidget(box);
        QHBoxLayout* rl = blocks::rowOf(body, 8);
        // A reply may be a body's length, and the strip builds a page for every goods.
        auto* text =
            new ElidedLines(reply, kReplyLines, ElidedLines::Flow::AsWritten, settings_style::ink(), body);
        text->setFont(pixelFont(13));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        text->setSizePolicy(policy);
        text->setObjectName(QStringLiteral("replyText"));
        rl->addWidget(text, 1);
        auto* pencil = blocks::tapBox(edit, body);
        pencil->setObjectName(QStringLiteral("editReplyButton"));
        auto* icon = new Label(pencil);
        icon->setFixedSize(22, 22);
        icon->setPixmap(QPixmap(QStringLiteral(":/assets/images/icon_auto_reply_edit.png"))
                            .scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        blocks::rowOf(pencil)->addWidget(icon);
        rl->addWidget(pencil, 0, Qt::AlignTop);
        bl->addWidget(body);
        v->addWidget(box);
    }
    v->addStretch(1);
    return page;
}

} // namespace kavri

#include "moc_manage_auto_reply.cpp"
