/*
 * Edits a shared sub-topic list in place and shows it as chips. Text from the search box opens the
 * tag search, whose pick returns through addTopic(); a tapped chip goes to removeTopic(). Both
 * change the list first and then redraw the chips from it. The callback runs only from done(),
 * which then leaves the page.
 */
#include "kavri_app/pages/home/topic/edit_information/manage_sub_tag_view.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/pages/home/publish/topic/publish_topic_launcher.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

// A null list is replaced by a new empty one, so the other methods can dereference _topics without
// checking.
ManageSubTagView::ManageSubTagView(SharedSubTopics topics,
                                   std::function<void(const QList<SubTopic>&)> onChange, QWidget* parent)
    : QWidget(parent), _topics(topics ? std::move(topics) : std::make_shared<QList<SubTopic>>()),
      _onChange(std::move(onChange)) {
    namespace pstyle = publish_style;
    setObjectName(QStringLiteral("ManageSubTagView"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pstyle::inset, 0, pstyle::inset, 16);
    column->setSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 10, 0, 0);
    // An invisible twin of the done button: it keeps its size while hidden, so the stretches on
    // both sides leave the title in the middle of the bar.
    auto* balance = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    QSizePolicy keep = balance->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    balance->setSizePolicy(keep);
    balance->hide();
    bar->addWidget(balance);
    bar->addStretch(1);
    bar->addWidget(textLabel(QStringLiteral("添加子话题"), 17, pstyle::ink(), true));
    bar->addStretch(1);
    auto* doneButton = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    doneButton->setObjectName(QStringLiteral("subTopicsDone"));
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    bar->addWidget(doneButton);
    column->addLayout(bar);
    SearchWidgetOptions options;
    options.hintText = QStringLiteral("搜索或添加话题");
    options.height = 34;
    options.radius = 17;
    _search = new SearchWidget([this](const QString& text) { search(text); }, options);
    column->addWidget(_search);
    _chips = new TagFlow;
    _chips->setObjectName(QStringLiteral("subTopicChips"));
    connect(_chips, &TagFlow::tapped, this, [this](int index) { removeTopic(index); });
    column->addWidget(_chips);
    column->addStretch(1);
    rebuild();
}

// Chips are made in list order, one for each topic, so the index a chip tap reports is also the
// index in _topics.
void ManageSubTagView::rebuild() {
    QList<TagFlow::Chip> chips;
    for (const SubTopic& t : std::as_const(*_topics))
        chips.append({QStringLiteral("#") + ValueUtil::orEmpty(t.tName) + QStringLiteral("#"),
                      TagFlow::Look::plain, true});
    _chips->setChips(chips);
}

void ManageSubTagView::addTopic(const QString& name, const QString& id) {
    // The limit is tested before the duplicate, so on a full list even a repeated id gets the
    // limit message.
    if (_topics->size() >= publish_rules::kMaxTags) {
        feedback().toast(QStringLiteral("已达到标签添加上限"), ToastKind::Info);
        return;
    }
    // Only ids are compared: one name may appear twice under two ids, while two topics without an
    // id count as the same.
    const bool known = std::any_of(_topics->cbegin(), _topics->cend(),
                                   [&](const SubTopic& t) { return ValueUtil::orEmpty(t.id) == id; });
    if (known) {
        feedback().toast(QStringLiteral("相同的标签只能添加一次"), ToastKind::Info);
        return;
    }
    SubTopic topic;
    topic.id = id;
    topic.tName = name;
    _topics->append(topic);
    rebuild();
}

void ManageSubTagView::removeTopic(int index) {
    if (index < 0 || index >= _topics->size())
        return;
    _topics->removeAt(index);
    rebuild();
}

void ManageSubTagView::search(const QString& text) {
    // The callback outlives this call and can come after the page is gone, hence the guarded
    // pointer instead of this.
    const QPointer<ManageSubTagView> self(this);
    PublishTopicCallbacks callbacks;
    callbacks.onPick = [self](const QString& name, const QString& id) {
        if (self)
            self->addTopic(name, id);
    };
    openPublishTopic(_scope.id(), callbacks, text);
}

void ManageSubTagView::done() {
    // Only the first call passes; a second click would otherwise report again and go back one page
    // too far.
    if (std::exchange(_finished, true))
        return;
    // Local copies keep the callback and the list alive even if the callback destroys this page.
    const auto onChange = _onChange;
    const SharedSubTopics topics = _topics;
    if (onChange)
        onChange(*topics);
    navigation().back();
}

void ManageSubTagView::open(SharedSubTopics topics, std::function<void(const QList<SubTopic>&)> onChange) {
    navigation().toPage(QStringLiteral("ManageSubTagView"),
                        [topics, onChange]() -> QWidget* { return new ManageSubTagView(topics, onChange); });
}

} // namespace kavri

#include "moc_manage_sub_tag_view.cpp"
