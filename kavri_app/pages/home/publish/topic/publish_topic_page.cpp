/*
 * Runs a tag search and gives its opener at most one answer. open() finds or registers the
 * controller in the opener's scope and pushes the page, whose constructor starts the first search
 * and follows the controller's updates. Each update runs rebuild(), which replaces the result list
 * when the keyword has changed and decides whether the create row shows. pickAt() and create()
 * both go through leave(), whose _done flag lets the first way out win, and call back only after
 * it.
 */
#include "kavri_app/pages/home/publish/topic/publish_topic_page.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/publish/topic/publish_topic_controller.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace pstyle = publish_style;

PublishTopicPage::PublishTopicPage(PublishTopicController* controller, PublishTopicCallbacks callbacks,
                                   const QString& keyword, QWidget* parent)
    : QWidget(parent), _c(controller), _callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("PublishTopicPage"));
    fillBackground(this, pstyle::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    auto* doneButton = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    doneButton->setObjectName(QStringLiteral("topicSearchDone"));
    connect(doneButton, &QPushButton::clicked, this, [this] { leave(); });
    _column->addWidget(publishTitleBar(QStringLiteral("搜索标签"), doneButton, [this] { leave(); }));

    SearchWidgetOptions options;
    options.hintText = QStringLiteral("搜索标签");
    options.height = 34;
    options.radius = 17;
    const QPointer<PublishTopicController> c = _c;
    _search = new SearchWidget(
        [c](const QString& text) {
            if (c)
                spawn(c->search(text));
        },
        options);
    _search->field()->setText(keyword);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(pstyle::inset, 4, pstyle::inset, 8);
    searchRow->addWidget(_search);
    _column->addLayout(searchRow);

    _createRow = new TapArea([this] { create(); });
    _createRow->setObjectName(QStringLiteral("topicCreateRow"));
    _createRow->setCursor(Qt::PointingHandCursor);
    _createRow->setFixedHeight(48);
    auto* createLine = new QHBoxLayout(_createRow);
    createLine->setContentsMargins(pstyle::inset, 0, pstyle::inset, 0);
    _createName = new ElidedText(QString(), pstyle::bodyFontSize, pstyle::ink());
    createLine->addWidget(_createName, 1);
    createLine->addWidget(textLabel(QStringLiteral("创建新标签"), pstyle::bodyFontSize, pstyle::accent));
    _createRow->hide();
    _column->addWidget(_createRow);

    // The controller lives in the opener's scope and may already be gone; the page then searches
    // nothing, but its title bar buttons still close it.
    if (_c) {
        // The keyword is set before the first build, so the list is made once for it.
        spawn(_c->search(keyword));
        // The list's own update id also carries each loaded page, which decides the create row.
        follow(
            _c, this, [this] { rebuild(); }, _c->pagingState().refreshId);
    }
}

void PublishTopicPage::buildList() {
    // Another loaded page of the same keyword keeps the list widget. _list is tested too because
    // both keywords can be empty at the start, when the first list must still be built.
    if (_list && _listKeyword == _c->keyword())
        return;
    if (_list) {
        // deleteLater() waits for the event loop, so the old list is hidden at once and is not
        // seen beside its successor.
        _list->hide();
        _list->deleteLater();
    }
    _listKeyword = _c->keyword();
    const QPointer<PublishTopicPage> self(this);
    RowSpec<TopicListModel> rows{[](int) -> BoundRow<TopicListModel>* { return new TopicCard(); }};
    _list = buildRefreshTopic<TopicListModel, PublishTopicController>(
        std::move(rows), _listKeyword,
        [self](const QString&) {
            if (self)
                self->create();
        },
        [self](const TopicListModel&, int index) {
            if (self)
                self->pickAt(index);
        });
    _list->setObjectName(QStringLiteral("topicResults"));
    _column->addWidget(_list, 1);
}

void PublishTopicPage::rebuild() {
    if (!_c)
        return;
    buildList();
    const auto& items = _c->pagingState().dataList;
    const QString keyword = _c->keyword();
    // For the keyword "cat" the row shows if the first result is named "cats" and hides if it is
    // exactly "cat". With no results it stays hidden, as the list's own row offers the new tag.
    const bool offer =
        _callbacks.allowCreate && !items.isEmpty() && ValueUtil::orEmpty(items.first().tName) != keyword;
    _createName->setText(QStringLiteral("#") + keyword + QStringLiteral("#"));
    _createRow->setVisible(offer);
}

void PublishTopicPage::pickAt(int index) {
    if (!_c || index < 0 || index >= _c->pagingState().dataList.size() || _done)
        return;
    const TopicListModel& topic = _c->pagingState().dataList.at(index);
    // Copies are taken before leave(), since topic refers into the controller's list and the
    // callback is a member of a page about to close.
    const QString name = ValueUtil::orEmpty(topic.tName);
    const QString id = ValueUtil::orEmpty(topic.id);
    const auto onPick = _callbacks.onPick;
    leave();
    if (onPick)
        onPick(name, id);
}

void PublishTopicPage::create() {
    if (_done)
        return;
    const QString keyword = _c ? _c->keyword() : QString();
    const auto onCreate = _callbacks.onCreate;
    leave();
    if (onCreate)
        onCreate(keyword);
}

void PublishTopicPage::leave() {
    // Going back twice would also pop the page beneath, so a second click, or a tap after leaving,
    // ends here.
    if (std::exchange(_done, true))
        return;
    navigation().back();
}

void openPublishTopic(int scope, PublishTopicCallbacks callbacks, const QString& keyword) {
    PublishTopicPage::open(scope, std::move(callbacks), keyword);
}

void PublishTopicPage::open(int scope, PublishTopicCallbacks callbacks, const QString& keyword) {
    PublishTopicController* controller = nullptr;
    {
        // The guard covers just the registration and the lookup, and ends before the page is
        // pushed.
        const ScopeGuard guard(scope);
        di().lazyPut<PublishTopicController>([] { return std::make_unique<PublishTopicController>(); });
        controller = di().find<PublishTopicController>();
    }
    if (!controller)
        return;
    // The builder holds a guarded pointer, so if the controller goes before the page is made, the
    // constructor gets null and skips the search.
    const QPointer<PublishTopicController> c(controller);
    navigation().toPage(QStringLiteral("PublishTopicPage"), [c, callbacks, keyword]() -> QWidget* {
        return new PublishTopicPage(c.data(), callbacks, keyword);
    });
}

} // namespace kavri

#include "moc_publish_topic_page.cpp"
