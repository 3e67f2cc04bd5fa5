/*
 * Lets the user search an OC's stories, mark some of them and delete the marked ones in one
 * request. The logic holds the selection and the deleting flag, while the stories belong to a
 * separate OCStoryLogic found under listTag. Taps in the view change the logic, which then has the
 * list redraw its rows, and each row reads its mark from the selection as it is built. The binding
 * must register both objects under the tags used here before the view is made.
 */
#include "kavri_app/pages/home/topic/story/management_story.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/theme/topic_manage_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {
namespace storyStyle = topic_manage_style;
} // namespace

// Takes the OC's id from the route; bindManagementStory reads the same parameter for the list, so
// both work on one OC.
std::unique_ptr<ManagementStoryLogic> ManagementStoryLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<ManagementStoryLogic>(routeParameter(route, QStringLiteral("ocID")));
}

// Looks the list up on each call instead of storing a pointer that could go stale. Callers check
// the result for null.
OCStoryLogic* ManagementStoryLogic::list() const {
    return di().find<OCStoryLogic>(listTag);
}

// An empty text is passed on too, which is how clearing the search box removes the keyword.
void ManagementStoryLogic::doSearch(const QString& text) {
    if (OCStoryLogic* l = list())
        l->setKeyword(text);
}

void ManagementStoryLogic::storyUpdate() {
    if (OCStoryLogic* l = list())
        spawn(l->refreshData());
}

// Adds the id, or removes it if it is there: tapping 7, 9 and 7 again leaves only 9. Ids keep the
// order in which they were tapped.
void ManagementStoryLogic::toggle(const QString& id) {
    if (_selection.contains(id))
        _selection.removeAll(id);
    else
        _selection.append(id);
    update();
    // The marks are drawn when rows are built, so the list has to rebuild them; the stories are
    // not loaded again.
    if (OCStoryLogic* l = list())
        l->partialRefresh();
}

// Hands over a QPointer to this object, because the coroutine may resume after the page has been
// closed.
QCoro::Task<bool> ManagementStoryLogic::ocStoryDelete() {
    return remove(QPointer<ManagementStoryLogic>(this));
}

// Works through `self` alone, which is copied into the coroutine and becomes null if the logic is
// destroyed. Returns true only when the deletion was confirmed.
QCoro::Task<bool> ManagementStoryLogic::remove(QPointer<ManagementStoryLogic> self) {
    if (!self || self->_deleting)
        co_return false;
    // Set before the first suspension, so a second call made while the request runs returns false
    // at once.
    self->_deleting = true;
    self->update();
    // The ids travel as one comma-separated string, such as 7,9.
    auto pending = ocApi().ocStoryDelete(self->_selection.join(QLatin1Char(',')));
    const std::optional<bool> answer = co_await std::move(pending);
    // The logic may have been destroyed during the wait, so this check must come before any
    // further use of `self`.
    if (!self)
        co_return false;
    // Reset before the answer is examined, so a failed request leaves the page ready for another
    // try.
    self->_deleting = false;
    self->update();
    // No answer and a refusal are treated alike: the selection is kept and neither the event nor
    // the toast is sent.
    if (!answer.value_or(false))
        co_return false;
    // Emptied before the list is refreshed, so rows built from the new data do not find deleted
    // ids in the selection.
    self->_selection.clear();
    self->update();
    self->storyUpdate();
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::storyManagementDelete, QStringLiteral("0"), self->_ocId));
    feedback().toast(QStringLiteral("删除成功"), ToastKind::Success);
    co_return true;
}

ManagementStoryView::ManagementStoryView(ManagementStoryLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("ManagementStoryView"));
    fillBackground(this, storyStyle::container());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(publishTitleBar(QStringLiteral("管理OC故事")));

    auto* searchRow = new QWidget(this);
    fillBackground(searchRow, storyStyle::card());
    auto* sh = new QHBoxLayout(searchRow);
    sh->setContentsMargins(storyStyle::sideMargin, 8, storyStyle::sideMargin, 8);
    sh->setSpacing(10);
    // The callbacks below copy this guarded pointer, so they do nothing once the logic has gone.
    QPointer<ManagementStoryLogic> self = logic;
    SearchWidgetOptions so;
    so.height = 30;
    so.bgColor = storyStyle::searchFill;
    so.hintText = QStringLiteral("搜索故事");
    so.onClear = [self] {
        if (self)
            self->doSearch(QString());
    };
    _search = new SearchWidget(
        [self](const QString& text) {
            if (self)
                self->doSearch(text);
        },
        so, searchRow);
    _search->setObjectName(QStringLiteral("storySearch"));
    sh->addWidget(_search, 1);
    auto* go = new PillButton(
        QStringLiteral("搜索"),
        [self] {
            if (self)
                self->storyUpdate();
        },
        searchRow);
    go->setObjectName(QStringLiteral("storySearchButton"));
    go->setColors(storyStyle::rewardRed, storyStyle::onAccent);
    go->setFixedSize(68, 30);
    sh->addWidget(go);
    page->addWidget(searchRow);

    // Builds one row from a story and the selection at that moment. The card keeps no state, so a
    // changed mark needs a new row, which toggle asks for.
    auto rows = builtRows<OcStoryModel>([self](const OcStoryModel& s, int) -> QWidget* {
        const QString id = ValueUtil::shownText(s.id);
        auto* card = new TapArea([self, id] {
            if (self)
                self->toggle(id);
        });
        card->setObjectName(QStringLiteral("managedStory"));
        card->setCursor(Qt::PointingHandCursor);
        auto* outer = new QVBoxLayout(card);
        outer->setContentsMargins(storyStyle::sideMargin, 6, storyStyle::sideMargin, 6);
        auto* inner = new QWidget(card);
        // Presses on the text or the mark pass through to the card, which makes the whole row one
        // target.
        inner->setAttribute(Qt::WA_TransparentForMouseEvents);
        fillBackground(inner, storyStyle::card());
        auto* h = new QHBoxLayout(inner);
        h->setContentsMargins(12, 12, 12, 12);
        h->setSpacing(10);
        auto* mark =
            new CustomizeDoneSelectionIcon(self && self->isSelected(id), 20, storyStyle::ringGrey, inner);
        mark->setObjectName(self && self->isSelected(id) ? QStringLiteral("storyChosen")
                                                         : QStringLiteral("storyFree"));
        mark->setFixedSize(20, 20);
        h->addWidget(mark, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout;
        text->setSpacing(6);
        QLabel* title = textLabel(ValueUtil::shownText(s.Title), 15, storyStyle::ink(), true, inner);
        title->setWordWrap(true);
        // Caps a wrapped title at three lines plus 2 pixels: with a line spacing of 20 that is 62
        // pixels.
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 3 + 2);
        text->addWidget(title);
        text->addWidget(textLabel(QStringLiteral("最后保存时间：") + ValueUtil::shownText(s.ModifyTimeTitle),
                                  12, storyStyle::muted(), inner));
        h->addLayout(text, 1);
        outer->addWidget(inner);
        return card;
    });
    RefreshListOptions<OcStoryModel> o;
    // Must be the tag used in bindManagementStory, so that the rows shown and the list refreshed
    // by the logic are the same object.
    o.tag = ManagementStoryLogic::listTag;
    page->addWidget(buildRefreshList<OcStoryModel, OCStoryLogic>(std::move(rows), std::move(o)), 1);

    auto* bottom = new QWidget(this);
    // The height is the sum of the margins and the button: 14 + 44 + 34 = 92.
    bottom->setFixedHeight(92);
    fillBackground(bottom, storyStyle::card());
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(storyStyle::sideMargin, 14, storyStyle::sideMargin, 34);
    QPushButton* remove = primaryButton(QStringLiteral("删除"), bottom, 44);
    remove->setObjectName(QStringLiteral("storyDelete"));
    connect(remove, &QPushButton::clicked, this, [this] {
        // Clicks are ignored while a deletion runs; remove makes the same check for other callers.
        if (_logic && !_logic->deleting())
            spawn(_logic->ocStoryDelete());
    });
    bl->addWidget(remove);
    page->addWidget(bottom);
}

namespace {

// Registers the logic and its list as factories. They capture the route and id by value, so they
// do not depend on this function's arguments still existing when they run.
void bindManagementStory(const RouteInfo& route) {
    di().lazyPut<ManagementStoryLogic>([route] { return ManagementStoryLogic::fromRoute(route); });
    const QString ocId = routeParameter(route, QStringLiteral("ocID"));
    di().lazyPut<OCStoryLogic>(
        [route, ocId] {
            auto list = std::make_unique<OCStoryLogic>(route);
            list->setCommand(QStringLiteral("OCTAGSTORYMANAGE"));
            list->setOcId(ocId);
            // The list is told the same tag it is registered under, so the two must change
            // together.
            list->setTagName(ManagementStoryLogic::listTag);
            return list;
        },
        ManagementStoryLogic::listTag);
}

bool registerManagementStory() {
    PageRegistry::instance().addBinding(BindingName::ManagementStoryBinding, &bindManagementStory);
    // The view does not create its logic but finds the one registered by the binding, so the
    // binding has to run first.
    registerPage(PageName::ManagementStoryView, [](const RouteInfo&) -> QWidget* {
        return new ManagementStoryView(di().find<ManagementStoryLogic>());
    });
    return true;
}

// Initialising this constant is what runs the registration; the returned true exists to give it a
// value.
const bool kManagementStoryPage = registerManagementStory();

} // namespace

} // namespace kavri

#include "moc_management_story.cpp"
