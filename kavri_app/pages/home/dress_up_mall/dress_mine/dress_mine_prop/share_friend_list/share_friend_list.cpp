/*
 * Builds the page for choosing the one member who is to receive the selected cards, and hands that
 * member's id back to the page that opened it. ShareFriendListLogic holds the cards passed in the
 * route, the loaded active friends, a separate choice for each of the three lists, and which face
 * is showing. Tapping a row changes the choice through setCurrent, whose update notice shows or
 * hides that list's give button. The button leads to a confirmation question, and a yes closes the
 * page with the id. Fans and search results are paged by controllers of their own, while the
 * active friends come in a single answer and are rebuilt as a whole.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_prop/share_friend_list/share_friend_list.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// Registration runs as a side effect of initialising this constant, so no other code here has to
// call it. The binding supplies factories for the three controllers, and the view's constructor
// looks up the fans and search ones itself, so all three must be bound before the view is built.
const PageRegistered kShareFriendListPage = [] {
    PageRegistry::instance().addBinding(BindingName::ShareFriendListBinding, [](const RouteInfo& route) {
        // The factory keeps its own copy of the route because it runs later, when the controller
        // is first looked up.
        di().lazyPut<ShareFriendListLogic>([route] { return std::make_unique<ShareFriendListLogic>(route); });
        di().lazyPut<ShareFriendFansLogic>([] { return std::make_unique<ShareFriendFansLogic>(); });
        di().lazyPut<ShareFriendSearchLogic>([] { return std::make_unique<ShareFriendSearchLogic>(); });
    });
    return registerPage(PageName::ShareFriendListView, [](const RouteInfo&) -> QWidget* {
        return new ShareFriendListView(di().find<ShareFriendListLogic>());
    });
}();

// The enum value serves both as index into _ids and _names and, written as a number, as the update
// id that a list's give button follows. New enum values therefore need a matching slot in both
// arrays.
int friendSlot(ShareFriendList list) {
    return int(list);
}

// One member: the mark, the avatar and the name.
class ShareFriendCard final : public BoundRow<ShareFriendModel> {
public:
    ShareFriendCard(QPointer<ShareFriendListLogic> logic, ShareFriendList list) : _logic(logic), _list(list) {
        setObjectName(QStringLiteral("shareFriendCard"));
        // 66 is the 42 pixel avatar plus the 12 pixel margins above and below it.
        setFixedHeight(66);
        fillBackground(this, ws::card());
        QHBoxLayout* h = blocks::rowOf(this, 12, QMargins(16, 12, 16, 12));
        _mark = new wardrobe::SelectMark(this);
        h->addWidget(_mark);
        _avatar = new wardrobe::WardrobePicture(QSize(42, 42), 21, this);
        _avatar->setCircle(true);
        h->addWidget(_avatar);
        _name = wardrobeText(QString(), 15, ws::ink(), true, this, "friendName");
        h->addWidget(_name, 1);
    }
    void bind(const ShareFriendModel& member, int) override {
        // The empty id stands for "nothing chosen" in the logic, so a member without an id must be
        // ruled out first; otherwise such a row would show as marked whenever the list has no
        // choice.
        _mark->setOn(_logic && !ValueUtil::orEmpty(member.mbr_id).isEmpty() &&
                     _logic->currentId(_list) == ValueUtil::orEmpty(member.mbr_id));
        _avatar->setUrl(ValueUtil::orEmpty(member.mbr_Pic));
        _name->setText(ValueUtil::truncateString(ValueUtil::orEmpty(member.mbr_FirstName), 15));
    }

protected:
    // The divider is painted after the base class so that the background does not cover it. It
    // starts at the 16 pixel left margin and runs to the right edge: in a row 375 wide it covers x
    // 16 to 375.
    void paintEvent(QPaintEvent* e) override {
        BoundRow::paintEvent(e);
        QPainter p(this);
        p.fillRect(QRectF(16, height() - 1, width() - 16, 1), ws::line());
    }

private:
    QPointer<ShareFriendListLogic> _logic;
    ShareFriendList _list;
    wardrobe::SelectMark* _mark;
    wardrobe::WardrobePicture* _avatar;
    QLabel* _name;
};

// The search field: a grey pill with the icon and the hint; digits only.
QLineEdit* friendSearchField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("friendSearch"));
    field->setPlaceholderText(QStringLiteral("还可以输入对方ID查找对方哦~"));
    // The validator is what keeps other characters out; the input hint below only suggests a
    // keyboard. The pattern also accepts empty text, so Return on an empty field still emits
    // returnPressed and searches with an empty keyword.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setFixedHeight(36);
    field->setStyleSheet(
        QString(QStringLiteral("QLineEdit{background:") + controls::searchBoxFill().name() +
                QStringLiteral(";border:none;border-radius:18px;padding:0 14px;font-size:14px;color:") +
                ws::ink().name() + QStringLiteral(";}")));
    return field;
}

// Asks before giving and closes the page with the member id as its result. The parameters are
// taken by value as guarded pointers because the page and its controller may be gone by the time
// the question is answered.
QCoro::Task<void> confirmFriend(QPointer<ShareFriendListLogic> logic, QPointer<QWidget> context,
                                ShareFriendList list) {
    if (!logic || !context)
        co_return;
    const QString id = logic->currentId(list);
    if (id.isEmpty())
        co_return;
    const bool yes = co_await askConfirm(context, logic->confirmText(list));
    // The choice is compared again after the wait: the id goes back only if the controller still
    // exists and the same member is still chosen, so the id returned is the one the question
    // named.
    if (yes && logic && logic->currentId(list) == id)
        navigation().back(id);
}

// A list with the floating "分享给好友" while it has a choice.
QWidget* withGiveButton(QWidget* list, QPointer<ShareFriendListLogic> logic, ShareFriendList which,
                        ShareFriendListView* view) {
    auto* box = new QWidget;
    QVBoxLayout* v = blocks::columnOf(box);
    v->addWidget(list, 1);
    QPushButton* give =
        wardrobe::pillButton(QStringLiteral("分享给好友"), ws::red, ws::onRed, QSize(300, 44), box);
    give->setObjectName(QStringLiteral("friendGive"));
    // The pill is created with a 300 pixel width; dropping the minimum and maximum lets it fill
    // the row between the side margins.
    give->setMinimumWidth(0);
    give->setMaximumWidth(QWIDGETSIZE_MAX);
    QObject::connect(give, &QPushButton::clicked, view, [view, which] { view->confirm(which); });
    auto* bottom = new QWidget(box);
    QHBoxLayout* bh = blocks::rowOf(bottom, 0, QMargins(16, 8, 16, 39));
    bh->addWidget(give);
    v->addWidget(bottom);
    // The whole bottom strip is hidden, not just the button, so the list gets the full height
    // while nothing is chosen. The lambda runs on each update of this list's slot and once below
    // for the initial state.
    const auto show = [bottom, logic, which] {
        bottom->setVisible(logic && !logic->currentId(which).isEmpty());
    };
    if (logic)
        follow(logic.data(), bottom, show, QString::number(friendSlot(which)));
    show();
    return box;
}

// Builds a paged list of member cards for the fans or the search results. C is the paging
// controller's class, and source is used here only to redraw the rows after a tap.
template <class C>
QWidget* friendPagedList(QPointer<ShareFriendListLogic> logic, ShareFriendList which, C* source) {
    RefreshListOptions<ShareFriendModel> o;
    const QPointer<C> paged(source);
    o.onItemClick = [logic, which, paged](const ShareFriendModel& m, int) {
        if (!logic)
            return;
        // The choice has to change before partialRefresh, since the cards read currentId when they
        // are bound again.
        logic->setCurrent(which, ValueUtil::orEmpty(m.mbr_id), ValueUtil::orEmpty(m.mbr_FirstName));
        if (paged)
            paged->partialRefresh();
    };
    return buildRefreshList<ShareFriendModel, C>(
        RowSpec<ShareFriendModel>{
            [logic, which](int) -> BoundRow<ShareFriendModel>* { return new ShareFriendCard(logic, which); }},
        std::move(o));
}

} // namespace

// ---- controllers ----

void ShareFriendFansLogic::onInit() {
    // The base class is initialised before the first page is requested.
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<ShareFriendModel>> ShareFriendFansLogic::getState() {
    return std::make_unique<PagingState<ShareFriendModel>>();
}

QCoro::Task<std::optional<PagingData<ShareFriendModel>>> ShareFriendFansLogic::loadData() {
    // The controller may be destroyed while the request is pending, so the paging state is touched
    // afterwards only through this guard. The first-load flag is cleared even when the answer
    // holds no page.
    const QPointer<ShareFriendFansLogic> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("MINEFENLISTS"), pagingState().pageIndex);
    std::optional<PagingData<ShareFriendModel>> page = co_await chatApi().mineFenLists(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The keyword is stored before the reload starts because loadData reads it from the field; further
// pages then use the same keyword until the next call.
void ShareFriendSearchLogic::setKeyword(const QString& keyword) {
    _keyword = keyword;
    spawn(refreshData());
}

std::unique_ptr<PagingState<ShareFriendModel>> ShareFriendSearchLogic::getState() {
    return std::make_unique<PagingState<ShareFriendModel>>();
}

QCoro::Task<std::optional<PagingData<ShareFriendModel>>> ShareFriendSearchLogic::loadData() {
    const QPointer<ShareFriendSearchLogic> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), QStringLiteral("new"));
    filters.insert(QStringLiteral("type"), QStringLiteral("member"));
    filters.insert(QStringLiteral("kw"), _keyword);
    const PagingParams params =
        PagingParams::create(QStringLiteral("MEMBERSWITHPAINTER"), pagingState().pageIndex, filters);
    std::optional<PagingData<ShareFriendModel>> page = co_await portfolioApi().getSharePainterList(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Takes the cards from the route arguments, card id to title. Arguments that are not strings are
// dropped, so they can't appear in the text of the question.
ShareFriendListLogic::ShareFriendListLogic(const RouteInfo& route) {
    for (auto it = route.arguments.cbegin(); it != route.arguments.cend(); ++it)
        if (it.value().typeId() == QMetaType::QString)
            _cards.insert(it.key(), it.value());
}

void ShareFriendListLogic::onInit() {
    spawn(getActiveFriends());
}

QCoro::Task<void> ShareFriendListLogic::getActiveFriends() {
    const QPointer<ShareFriendListLogic> self(this);
    std::optional<QList<ShareFriendModel>> answer = co_await chatApi().mineInteractLists();
    if (!self)
        co_return;
    // The answer is stored as it came, including no answer at all; the view shows the same empty
    // placeholder for that, for an empty list and for the time before the answer arrives.
    self->_active = std::move(answer);
    self->update({QStringLiteral("active")});
}

// Groups the cards by title for the question. The separate title list keeps the order of first
// appearance, which the hash would lose. With titles A, B, A the counts are A 2 and B 1, giving
// the Chinese numeral for 2 + "个A", then "、", then the numeral for 1 + "个B". Without cards the
// result is empty.
QString ShareFriendListLogic::cardStatistics() const {
    QStringList titles;
    QHash<QString, int> counts;
    for (auto it = _cards.cbegin(); it != _cards.cend(); ++it) {
        const QString title = it.value().toString();
        if (!counts.contains(title))
            titles.append(title);
        ++counts[title];
    }
    QStringList parts;
    for (const QString& title : titles)
        parts.append(ValueUtil::intToChineseNum(counts.value(title)) + QStringLiteral("个") + title);
    return parts.join(QStringLiteral("、"));
}

// Each list holds at most one choice, and a second tap on the same member takes it back. Tapping
// "7" stores 7, tapping "9" replaces it, and tapping "9" again clears the slot. The other lists
// keep their choices.
void ShareFriendListLogic::setCurrent(ShareFriendList list, const QString& id, const QString& name) {
    const int i = friendSlot(list);
    if (id == _ids[i]) {
        _ids[i].clear();
        _names[i].clear();
    } else {
        _ids[i] = id;
        _names[i] = name;
    }
    // The slot number refreshes the give button. The active list also needs its own id, because it
    // has no paging controller to redraw its rows and shows the new mark only by being rebuilt.
    update({QString::number(i), list == ShareFriendList::Active ? QStringLiteral("active") : QString()});
}

QString ShareFriendListLogic::currentId(ShareFriendList list) const {
    return _ids[friendSlot(list)];
}

QString ShareFriendListLogic::currentName(ShareFriendList list) const {
    return _names[friendSlot(list)];
}

// Only the name of an active friend is shortened to 15 here; names chosen from fans or search
// results appear in full, although their rows show them shortened.
QString ShareFriendListLogic::confirmText(ShareFriendList list) const {
    const QString name = list == ShareFriendList::Active ? ValueUtil::truncateString(currentName(list), 15)
                                                         : currentName(list);
    return QStringLiteral("是否将") + cardStatistics() + QStringLiteral("赠送给“") + name +
           QStringLiteral("”?");
}

// Moves to the search face. There is no way back to 0, and repeated calls notify nobody.
void ShareFriendListLogic::setIndex() {
    if (_viewIndex == 1)
        return;
    _viewIndex = 1;
    update();
}

// ---- the page ----

ShareFriendListView::ShareFriendListView(ShareFriendListLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("shareFriendListView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("赠送好友物品"), this));
    _faces = new QStackedWidget(this);
    l->addWidget(_faces, 1);
    const QPointer<ShareFriendListLogic> owner = _logic;

    // Face 0: the search entry, the tabs and the two lists.
    auto* tabsFace = new QWidget(_faces);
    QVBoxLayout* tv = blocks::columnOf(tabsFace);
    auto* entryBox = new QWidget(tabsFace);
    fillBackground(entryBox, ws::card());
    QHBoxLayout* eh = blocks::rowOf(entryBox, 0, QMargins(16, 8, 16, 8));
    auto* entry = blocks::tapBox(
        [owner] {
            if (owner)
                owner->setIndex();
        },
        entryBox);
    entry->setObjectName(QStringLiteral("friendSearchEntry"));
    entry->setFixedHeight(36);
    entry->setCursor(Qt::PointingHandCursor);
    // The rule names the object so that the pill's background does not spread to the icon and the
    // label inside it.
    entry->setStyleSheet(QString(QStringLiteral("#friendSearchEntry{background:") +
                                 controls::searchBoxFill().name() + QStringLiteral(";border-radius:18px;}")));
    entry->setAttribute(Qt::WA_StyledBackground);
    QHBoxLayout* entryRow = blocks::rowOf(entry, 6, QMargins(14, 0, 14, 0));
    auto* glass = new AssetIcon(QStringLiteral("assets/images/icon_dress_home_search.png"), QSize(16, 16),
                                std::nullopt, entry);
    // The icon and the hint let clicks through, so a tap anywhere on the pill reaches the tap box.
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);
    entryRow->addWidget(glass);
    QLabel* hint =
        wardrobeText(QStringLiteral("还可以输入对方ID查找对方哦~"), 14, ws::secondary(), false, entry);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    entryRow->addWidget(hint, 1);
    eh->addWidget(entry);
    tv->addWidget(entryBox);
    _tabs = new wardrobe::WardrobeTabs(owner ? owner->tabs() : QStringList(), 50, tabsFace);
    tv->addWidget(_tabs);
    _tabPages = new QStackedWidget(tabsFace);
    tv->addWidget(_tabPages, 1);
    // The tab index is used directly as the page index, so the pages must be added below in the
    // order of the logic's tabs: active friends first, then fans.
    connect(_tabs, &wardrobe::WardrobeTabs::tapped, _tabPages, &QStackedWidget::setCurrentIndex);

    // The active friends: not paged, rebuilt on "active".
    auto* activeBody = new QWidget;
    QVBoxLayout* activeColumn = blocks::columnOf(activeBody);
    auto* activeScroll = new QScrollArea;
    activeScroll->setObjectName(QStringLiteral("activeFriends"));
    activeScroll->setWidgetResizable(true);
    activeScroll->setFrameShape(QFrame::NoFrame);
    activeScroll->setWidget(activeBody);
    // Empties the column and fills it again from the controller, on each "active" update and once
    // at construction. The closing stretch keeps a short list at the top instead of spreading the
    // rows over the height.
    const auto rebuildActive = [owner, activeColumn, activeBody] {
        wardrobe::clearLayout(activeColumn);
        if (!owner || !owner->activeFriends() || owner->activeFriends()->isEmpty()) {
            activeColumn->addWidget(new EmptyView({}, activeBody));
            activeColumn->addStretch(1);
            return;
        }
        int index = 0;
        for (const ShareFriendModel& m : *owner->activeFriends()) {
            auto* card = new ShareFriendCard(owner, ShareFriendList::Active);
            card->setParent(activeBody);
            card->bind(m, index++);
            // Id and name are copied for the tap handler, so it does not depend on the
            // controller's list staying unchanged.
            const QString id = ValueUtil::orEmpty(m.mbr_id);
            const QString name = ValueUtil::orEmpty(m.mbr_FirstName);
            auto* tap = blocks::tapBox(
                [owner, id, name] {
                    if (owner)
                        owner->setCurrent(ShareFriendList::Active, id, name);
                },
                activeBody);
            tap->setObjectName(QStringLiteral("activeFriend"));
            QVBoxLayout* tl = blocks::columnOf(tap);
            // The card must ignore the mouse, or it would lie over the tap box and take the clicks
            // meant for it.
            card->setAttribute(Qt::WA_TransparentForMouseEvents);
            tl->addWidget(card);
            activeColumn->addWidget(tap);
        }
        activeColumn->addStretch(1);
    };
    if (owner)
        follow(owner.data(), activeBody, rebuildActive, QStringLiteral("active"));
    rebuildActive();
    _tabPages->addWidget(withGiveButton(activeScroll, owner, ShareFriendList::Active, this));

    auto* fans = di().find<ShareFriendFansLogic>();
    _tabPages->addWidget(withGiveButton(friendPagedList(owner, ShareFriendList::Fans, fans), owner,
                                        ShareFriendList::Fans, this));
    _faces->addWidget(tabsFace);

    // Face 1: the search; once shown it stays.
    auto* searchFace = new QWidget(_faces);
    QVBoxLayout* sv = blocks::columnOf(searchFace);
    auto* fieldBox = new QWidget(searchFace);
    fillBackground(fieldBox, ws::card());
    QHBoxLayout* fh = blocks::rowOf(fieldBox, 0, QMargins(16, 8, 16, 8));
    _search = friendSearchField(fieldBox);
    fh->addWidget(_search);
    sv->addWidget(fieldBox);
    auto* searching = di().find<ShareFriendSearchLogic>();
    const QPointer<ShareFriendSearchLogic> search(searching);
    // The search starts on Return, not while typing, so a long id causes one request instead of
    // one per digit.
    connect(_search, &QLineEdit::returnPressed, this, [this, search] {
        if (search)
            search->setKeyword(_search->text());
    });
    sv->addWidget(withGiveButton(friendPagedList(owner, ShareFriendList::Search, searching), owner,
                                 ShareFriendList::Search, this),
                  1);
    _faces->addWidget(searchFace);

    // Follows the controller's view index. The early return matters because other updates may run
    // this too: focus is moved to the field only when the face really changes to 1, not each time.
    const auto showFace = [this, owner] {
        const int face = owner ? owner->viewIndex() : 0;
        if (_faces->currentIndex() == face)
            return;
        _faces->setCurrentIndex(face);
        if (face == 1)
            _search->setFocus();
    };
    if (owner)
        follow(owner.data(), this, showFace);
    showFace();
}

// Passes guarded pointers to the coroutine, which runs on after this call returns and may outlast
// the page.
void ShareFriendListView::confirm(ShareFriendList list) {
    spawn(confirmFriend(_logic, QPointer<QWidget>(this), list));
}

} // namespace kavri

#include "moc_share_friend_list.cpp"
