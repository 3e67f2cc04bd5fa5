/*
 * Finds members by a typed or pasted id and hands one of them back. The keypad and paste() change
 * _input, and search() passes it to the logic, which clears the old rows and loads new ones
 * through loadData(). The list is built from the logic's paging state, and a card's add button
 * ends in pick(), which reports the member and leaves the page.
 */
#include "kavri_app/pages/home/topic/edit_information/search_collaborator_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

// The base initialises first, so the flag below is written last and stands.
void SearchCollaboratorLogic::onInit() {
    PagingController::onInit();
    // Nothing loads, and no loading view shows, before the first search.
    pagingState().isFirstLoad = false;
}

// The keyword is stored before the load starts because loadData() reads it from _kw. The old rows
// are cleared and the list refreshed first, so results of the previous id are not left standing
// while the new request runs.
void SearchCollaboratorLogic::initData(const QString& keyword) {
    _kw = keyword;
    pagingState().isFirstLoad = true;
    pagingState().dataList.clear();
    partialRefresh();
    spawn(refreshData());
}

// Empties the list without starting a request; isFirstLoad is left as it is, so no first load is
// announced.
void SearchCollaboratorLogic::cleanData() {
    _kw.clear();
    pagingState().dataList.clear();
    partialRefresh();
}

QCoro::Task<std::optional<PagingData<PainterListModel>>> SearchCollaboratorLogic::loadData() {
    // The logic may be destroyed while the request is pending. After the wait its state is touched
    // only through this pointer; the filter further down works on locals alone.
    const QPointer<SearchCollaboratorLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("MEMBERSWITHPAINTER"), pagingState().pageIndex,
                             {{QStringLiteral("sort"), QStringLiteral("new")},
                              {QStringLiteral("type"), QStringLiteral("member")},
                              {QStringLiteral("kw"), _kw}});
    auto pending = portfolioApi().getPainterList(params);
    std::optional<PagingData<PainterListModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    // The signed-in member cannot be their own topic's collaborator.
    const QString me = ZorvConfig::profileUid().value_or(QString());
    // Without a signed-in id nothing is filtered: an empty id would equal that of every row
    // lacking one and remove those rows. A page of 10 rows that includes the member is returned
    // with 9; a missing page is passed on as it came.
    if (page && page->list && !me.isEmpty())
        page->list->removeIf([&me](const PainterListModel& m) { return ValueUtil::orEmpty(m.mbr_id) == me; });
    co_return page;
}

SearchCollaboratorView::SearchCollaboratorView(std::function<void(const Collaborator&)> onPick,
                                               QWidget* parent)
    : QWidget(parent), _onPick(std::move(onPick)) {
    namespace ts = topic_style;
    setObjectName(QStringLiteral("SearchCollaboratorView"));
    fillBackground(this, ts::page());
    // The logic is registered under the page's own scope. buildRefreshList() below gets it only as
    // a type, not as a pointer, so the registration has to come first and the guard lasts to the
    // end of the constructor.
    const ScopeGuard inScope(_scope.id());
    _logic = di().put<SearchCollaboratorLogic>(std::make_unique<SearchCollaboratorLogic>());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("添加协作者")));

    _field = textLabel(QString(), 15, ts::ink(), this);
    _field->setObjectName(QStringLiteral("collaboratorIdField"));
    _field->setFixedHeight(53);
    _field->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    _field->setCursor(Qt::IBeamCursor);
    fillBackground(_field, ts::container());
    // A label has no click signal, so its mouse events are watched in eventFilter().
    _field->installEventFilter(this);
    column->addWidget(_field);

    RefreshListOptions<PainterListModel> o;
    o.isShowLoading = true;
    o.isShowEmpty = false;
    const QPointer<SearchCollaboratorView> self(this);
    RowSpec<PainterListModel> rows{[self](int) -> BoundRow<PainterListModel>* {
        PainterCardOptions card;
        card.showAdd = true;
        card.onAdd = [self](QString name, QString id, QString avatar) {
            if (!self)
                return;
            // pick() reads just these three fields, so a partly filled model is enough.
            PainterListModel m;
            m.mbr_id = id;
            m.mbr_FirstName = name;
            m.mbr_Pic = avatar;
            self->pick(m);
        };
        return new PainterCard(std::move(card));
    }};
    column->addWidget(
        buildRefreshList<PainterListModel, SearchCollaboratorLogic>(std::move(rows), std::move(o)), 1);

    _keypad = new QWidget(this);
    _keypad->setObjectName(QStringLiteral("collaboratorKeypad"));
    fillBackground(_keypad, ts::container());
    auto* pad = new QVBoxLayout(_keypad);
    pad->setContentsMargins(8, 4, 8, 8);
    auto* closeKeys = new QPushButton(QStringLiteral("收起"), _keypad);
    closeKeys->setObjectName(QStringLiteral("keypadClose"));
    closeKeys->setFlat(true);
    connect(closeKeys, &QPushButton::clicked, this, [this] { showKeyboard(false); });
    pad->addWidget(closeKeys, 0, Qt::AlignRight);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    // The order is the layout: key i goes to row i / 3, column i % 3. The search key, index 9,
    // starts the last row, and "0", index 10, sits in its middle.
    const QStringList keys{QStringLiteral("1"),    QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"),    QStringLiteral("5"), QStringLiteral("6"),
                           QStringLiteral("7"),    QStringLiteral("8"), QStringLiteral("9"),
                           QStringLiteral("搜索"), QStringLiteral("0"), QStringLiteral("删除")};
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QPushButton(keys[i], _keypad);
        key->setObjectName(QStringLiteral("key_") + keys[i]);
        key->setFixedHeight(44);
        const QString k = keys[i];
        // The delete key is passed on as "x", the one value setPrice() does not append.
        connect(key, &QPushButton::clicked, this, [this, k] {
            if (k == u"搜索")
                search();
            else
                setPrice(k == u"删除" ? QStringLiteral("x") : k);
        });
        grid->addWidget(key, i / 3, i % 3);
    }
    pad->addLayout(grid);
    column->addWidget(_keypad);
    _keypad->hide();
    showInput();
}

// Only the left button opens the keypad. If the right one did too, the "粘贴" of the context menu
// would find the keypad open and do nothing. The event is not consumed, so the label still gets
// it.
bool SearchCollaboratorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        showKeyboard(true);
    return QWidget::eventFilter(watched, event);
}

void SearchCollaboratorView::contextMenuEvent(QContextMenuEvent* event) {
    // Both the position and the geometry are in the page's coordinates; a click elsewhere on the
    // page shows no menu.
    if (!_field->geometry().contains(event->pos()))
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("粘贴"), this, [this] { paste(); });
    menu.exec(event->globalPos());
}

// The hint is set as the label's own text, so the typed value has to be read from _input and never
// from the label.
void SearchCollaboratorView::showInput() {
    namespace ts = topic_style;
    const bool empty = _input.isEmpty();
    _field->setText(empty ? QStringLiteral("请输入用户ID添加") : _input);
    QPalette p = _field->palette();
    p.setColor(QPalette::WindowText, empty ? ts::muted() : ts::ink());
    _field->setPalette(p);
}

// "12" followed by "3" gives "123", and "x" then gives "12" again. Deleting from an empty input
// changes nothing. Typing only redraws the field; a search starts with the search key.
void SearchCollaboratorView::setPrice(const QString& key) {
    if (key == u"x")
        _input.chop(1);
    else
        _input += key;
    showInput();
}

void SearchCollaboratorView::showKeyboard(bool shown) {
    // The state is kept in its own flag because a widget's isVisible() is also false while its
    // parent is hidden.
    _keyboardShown = shown;
    _keypad->setVisible(shown);
}

void SearchCollaboratorView::search() {
    if (_input.isEmpty())
        _logic->cleanData();
    else
        _logic->initData(_input);
}

void SearchCollaboratorView::paste() {
    const QString text = QApplication::clipboard()->text();
    // An open keypad blocks pasting, and a paste opens it, so the next one works only after "收起".
    if (text.isEmpty() || _keyboardShown)
        return;
    showKeyboard(true);
    // The pasted text replaces what was typed, unaltered, and is searched at once without the
    // search key.
    _input = text;
    showInput();
    _logic->initData(_input);
}

void SearchCollaboratorView::pick(const PainterListModel& member) {
    // A card can be tapped again before the page has gone; only the first pick is reported and
    // goes back.
    if (std::exchange(_picked, true))
        return;
    Collaborator c;
    c.MemberId = ValueUtil::orEmpty(member.mbr_id);
    c.MemberFace = ValueUtil::orEmpty(member.mbr_Pic);
    c.MemberFirstName = ValueUtil::orEmpty(member.mbr_FirstName);
    // The copy keeps the callback alive even if it destroys this page.
    const auto onPick = _onPick;
    if (onPick)
        onPick(c);
    navigation().back();
}

} // namespace kavri

#include "moc_search_collaborator_view.cpp"
