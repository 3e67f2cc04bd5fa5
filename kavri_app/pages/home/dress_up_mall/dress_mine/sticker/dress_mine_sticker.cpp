/*
 * Shows the member's stickers as a three-column library and the sticker avatars as a four-column
 * picker with a save button. Each controller requests its list in onInit, stores the answer and
 * calls update(); the page following it then clears its scrolling column and builds it anew from
 * the controller's state. In the picker a tap changes the chosen id, and a save sends that id,
 * announces a refresh and emits saved(), on which the page closes. A failed request and an empty
 * list look the same: the eye picture stands in place of the grid.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/sticker/dress_mine_sticker.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

const PageRegistered kDressMineStickerPage = registerPage<DressMineStickerView, DressMineStickerLogic>(
    PageName::DressMineStickerView, BindingName::DressMineStickerBinding);
// The avatar controller has no default constructor, as it reads "form" from the route, so the
// registration passes a factory that hands the route over.
const PageRegistered kDressMineStickerFacePage =
    registerPage<DressMineStickerFaceView, DressMineStickerFaceLogic>(
        PageName::DressMineStickerFaceView, BindingName::DressMineStickerFaceBinding,
        [](const RouteInfo& route) { return std::make_unique<DressMineStickerFaceLogic>(route); });

QWidget* closedEye(QWidget* parent) {
    return new AssetIcon(QString::fromLatin1(EmptyView::kPicture), QSize(149, 149), std::nullopt, parent);
}

// Closes the column of both pages, under the grid as well as under the empty picture.
QLabel* noMoreStickers(QWidget* parent) {
    QLabel* l = wardrobeText(QStringLiteral("没有更多啦，可以在赛事活动页领取贴纸"), 12, ws::secondary(),
                             false, parent, "stickerNoMore");
    l->setAlignment(Qt::AlignCenter);
    l->setContentsMargins(0, 20, 0, 20);
    return l;
}

// A cell that keeps the ratio of its grid column: the picture square, the name under it.
class StickerCell final : public QWidget {
public:
    StickerCell(const MineStickerModel& sticker, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("stickerCell"));
        QVBoxLayout* v = blocks::columnOf(this, 6);
        _picture = new wardrobe::WardrobePicture(QSize(100, 100), 8, this);
        // With a ratio of 1 the picture fills its grid column and is as high as it is wide, so the
        // 100 by 100 above is not a fixed size.
        _picture->setAspect(1);
        _picture->setUrl(ValueUtil::orEmpty(sticker.Image));
        v->addWidget(_picture);
        QLabel* name =
            wardrobeText(ValueUtil::orEmpty(sticker.Title), 12, ws::grey, false, this, "stickerTitle");
        name->setAlignment(Qt::AlignHCenter);
        v->addWidget(name);
        _name = name;
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        _name->setText(
            emoji::elidedText(_name->fontMetrics(), _name->font(), _name->text(), Qt::ElideRight, width()));
    }

private:
    wardrobe::WardrobePicture* _picture;
    QLabel* _name;
};

// "isFace": "1" with an avatar chosen, "0" for none.
QString stickerFaceFlag(const QString& sid) {
    return sid.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

// ---- controllers ----

void DressMineStickerLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> DressMineStickerLogic::loadData() {
    // The controller can be destroyed while the request is on the way. The QPointer then reads
    // null, and the coroutine ends without touching a member.
    const QPointer<DressMineStickerLogic> self(this);
    std::optional<QList<MineStickerModel>> answer =
        co_await chatApi().mineStickers(QStringLiteral("Sticker"));
    if (!self)
        co_return;
    // A failed request stores nullopt over an earlier list, and the page shows that like an empty
    // one.
    self->_list = std::move(answer);
    self->update();
}

DressMineStickerFaceLogic::DressMineStickerFaceLogic(const RouteInfo& route)
    : _form(routeParameter(route, QStringLiteral("form"))) {}

void DressMineStickerFaceLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> DressMineStickerFaceLogic::loadData() {
    const QPointer<DressMineStickerFaceLogic> self(this);
    std::optional<QList<MineStickerModel>> answer =
        co_await chatApi().mineStickers(QStringLiteral("StickerFace"));
    if (!self)
        co_return;
    self->_list = std::move(answer);
    // The choice is taken afresh from the answer, so a reload drops a tap that was not saved. The
    // first face with IsSet "1" wins: flags "0", "1", "1" choose the second face, and no "1" at
    // all leaves the choice empty, which means no avatar.
    self->_chosen.clear();
    if (self->_list)
        for (const MineStickerModel& face : *self->_list)
            if (ValueUtil::orEmpty(face.IsSet) == QLatin1String("1")) {
                self->_chosen = ValueUtil::orEmpty(face.Sid);
                break;
            }
    self->update();
}

void DressMineStickerFaceLogic::setChosen(const QString& sid) {
    _chosen = sid;
    update();
}

// With "7" chosen, a tap on "7" empties the choice and a tap on "9" makes it "9". The update() in
// setChosen makes the page redraw the ring.
void DressMineStickerFaceLogic::tap(const QString& sid) {
    setChosen(sid == _chosen ? QString() : sid);
}

// Gives true when the server confirmed the save, and false when a save is already running, the
// controller is gone, the request failed or the answer was no. An empty choice is a valid save: it
// goes out with the flag "0" and takes the avatar off.
QCoro::Task<bool> DressMineStickerFaceLogic::saveStickerFace() {
    if (_saving)
        co_return false;
    const QPointer<DressMineStickerFaceLogic> self(this);
    // A copy, because a tap during the request may change _chosen; the id and the flag sent must
    // belong together.
    const QString sid = _chosen;
    _saving = true;
    // Lets the page grey its button before the request starts.
    update();
    // Made outside the coroutine: g++ 12 destroys a conditional's temporary twice inside one.
    const QString isFace = stickerFaceFlag(sid);
    const std::optional<bool> done = co_await chatApi().saveStickerFace(sid, isFace);
    if (!self)
        co_return false;
    // Reset before the answer is looked at, so that a refused or failed save also gives the button
    // back.
    self->_saving = false;
    self->update();
    if (!done || !*done)
        co_return false;
    // The refresh goes out before saved(), because saved() makes the page close and the controller
    // may go with it. No member is used after that signal.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::mineRefresh, QStringLiteral("1")));
    Q_EMIT self->saved();
    co_return true;
}

// ---- the sticker library ----

DressMineStickerView::DressMineStickerView(DressMineStickerLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineStickerView"));
    fillBackground(this, ws::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("贴纸库"), this));
    QWidget* body = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setContentsMargins(ws::sideInset, 12, ws::sideInset, 0);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // The first build does not wait for an update: it shows what the controller holds now, which
    // is the eye picture as long as no list has arrived.
    rebuild();
}

void DressMineStickerView::rebuild() {
    wardrobe::clearLayout(_column);
    // The widget that carries the column is the parent for what is built below, so the new widgets
    // sit inside the scrolling body.
    QWidget* body = _column->parentWidget();
    _column->addWidget(
        wardrobeText(QStringLiteral("已收集的贴纸"), 16, ws::ink(), true, body, "stickerHeading"));
    _column->addSpacing(12);
    // No controller, no answer yet or a failed one, and an empty list all count as none; the order
    // of the tests keeps the later ones from reading through null.
    const bool none = !_logic || !_logic->list() || _logic->list()->isEmpty();
    if (none) {
        _column->addWidget(closedEye(body), 0, Qt::AlignHCenter);
    } else {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(12);
        int i = 0;
        for (const MineStickerModel& sticker : *_logic->list()) {
            // Fills row by row: the fifth sticker has i = 4 and lands in row 1, column 1.
            grid->addWidget(new StickerCell(sticker, body), i / 3, i % 3, Qt::AlignTop);
            ++i;
        }
        // Equal stretch keeps each column at a third of the width, even when one or two stickers
        // leave columns empty.
        for (int c = 0; c < 3; ++c)
            grid->setColumnStretch(c, 1);
        _column->addLayout(grid);
    }
    _column->addWidget(noMoreStickers(body));
    // Takes up the spare height, so a short list stays at the top.
    _column->addStretch(1);
}

// ---- the sticker avatar ----

DressMineStickerFaceView::DressMineStickerFaceView(DressMineStickerFaceLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineStickerFaceView"));
    fillBackground(this, ws::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("选择头像"), this));
    QWidget* body = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setContentsMargins(ws::sideInset, 0, ws::sideInset, 0);
    // The button's bar sits beside the scrolling body, not in it, so it stays in view however long
    // the list is.
    auto* bottom = new QWidget(this);
    QHBoxLayout* bh = blocks::rowOf(bottom, 0, QMargins(16, 8, 16, 38));
    _save = new QPushButton(QStringLiteral("保存"), bottom);
    _save->setObjectName(QStringLiteral("stickerFaceSave"));
    _save->setCursor(Qt::PointingHandCursor);
    _save->setFixedHeight(45);
    _save->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + ws::red.name() +
                                 QStringLiteral(";color:") + ws::onRed.name() +
                                 QStringLiteral(";border:none;border-radius:23px;font-size:16px;}"
                                                "QPushButton:disabled{background:") +
                                 ws::chip().name() + QStringLiteral(";}")));
    bh->addWidget(_save);
    l->addWidget(bottom);
    connect(_save, &QPushButton::clicked, this, [this] {
        // The returned bool is not used here; success reaches the page through saved(), and after
        // a failure the page stays open with its choice.
        if (_logic)
            spawn(_logic->saveStickerFace());
    });
    if (_logic) {
        follow(_logic.data(), this, [this] { rebuild(); });
        connect(_logic.data(), &DressMineStickerFaceLogic::saved, this, [this] { leave(); });
    }
    rebuild();
}

// Closes with true where a result can travel (an ordinary route); in a column the page closes.
void DressMineStickerFaceView::leave() {
    if (PanelScope::targetOf(this))
        closePanelPage(this);
    else
        navigation().back(true);
}

// Runs on each update of the controller: after loading, after a tap, and at the start and end of a
// save. The ring and the button state are therefore never patched in place but drawn from chosen()
// and saving().
void DressMineStickerFaceView::rebuild() {
    wardrobe::clearLayout(_column);
    QWidget* body = _column->parentWidget();
    // Without a controller the button stays enabled, but a press does nothing.
    _save->setEnabled(!_logic || !_logic->saving());
    const bool none = !_logic || !_logic->list() || _logic->list()->isEmpty();
    if (none) {
        _column->addSpacing(52);
        _column->addWidget(closedEye(body), 0, Qt::AlignHCenter);
    } else {
        _column->addSpacing(16);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(18);
        grid->setVerticalSpacing(20);
        int i = 0;
        const QPointer<DressMineStickerFaceLogic> logic = _logic;
        for (const MineStickerModel& face : *_logic->list()) {
            const QString sid = ValueUtil::orEmpty(face.Sid);
            // The tap holds its own copy of the id and a guarded pointer, so neither a reload that
            // replaces the list nor the end of the controller leaves it with a dangling reference.
            auto* cell = blocks::tapBox(
                [logic, sid] {
                    if (logic)
                        logic->tap(sid);
                },
                body);
            cell->setObjectName(QStringLiteral("stickerFace"));
            cell->setCursor(Qt::PointingHandCursor);
            QVBoxLayout* cv = blocks::columnOf(cell);
            auto* picture = new wardrobe::WardrobePicture(QSize(72, 72), 36, cell);
            picture->setAspect(1);
            picture->setCircle(true);
            picture->setUrl(ValueUtil::orEmpty(face.Image));
            // An empty choice means no avatar. Without the first test, a face lacking a Sid would
            // equal that empty choice and wear the ring.
            if (!sid.isEmpty() && sid == _logic->chosen())
                picture->setRing(ws::red, 2);
            cv->addWidget(picture);
            // Four to a row: the sixth face has i = 5 and lands in row 1, column 1.
            grid->addWidget(cell, i / 4, i % 4, Qt::AlignTop);
            ++i;
        }
        for (int c = 0; c < 4; ++c)
            grid->setColumnStretch(c, 1);
        _column->addLayout(grid);
    }
    _column->addWidget(noMoreStickers(body));
    _column->addStretch(1);
}

} // namespace kavri

#include "moc_dress_mine_sticker.cpp"
