/*
 * Shows the topic editor and turns its taps into calls on the logic. The constructor builds the
 * fixed parts once; rebuild() then fills in what can change, and runs again whenever the logic
 * reports an update. The sub-topic and collaborator pages return their results through callbacks
 * into the logic, not into the widgets. Saving ends in the logic's saved signal, which calls
 * close().
 */
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_view.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/topic/edit_information/manage_sub_tag_view.h"
#include "kavri_app/pages/home/topic/edit_information/search_collaborator_view.h"
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ts = topic_style;

// A free function with the pointer as a by-value parameter: the coroutine keeps its own copy for
// as long as it runs and does not depend on the view.
QCoro::Task<void> pickTopicCover(QPointer<TopicEditInformationLogic> logic) {
    if (logic)
        co_await logic->packBanner();
}

// The result is dropped here because a success reaches the view through the saved signal.
QCoro::Task<void> saveTopicEdits(QPointer<TopicEditInformationLogic> logic) {
    if (logic)
        co_await logic->saveTopic();
}

QLabel* editorHeading(const QString& text, QWidget* parent) {
    return textLabel(text, 15, ts::ink(), true, parent);
}

// "点击此处添加" with its chevron.
QWidget* addHint(QWidget* parent) {
    auto* hint = textLabel(QStringLiteral("点击此处添加 >"), 13, ts::muted(), parent);
    // Lets clicks on the text fall through to the tappable row beneath it.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    return hint;
}

} // namespace

// A null logic is allowed: the widgets are still built with empty texts, and the handlers and
// rebuild() do nothing.
TopicEditInformationView::TopicEditInformationView(TopicEditInformationLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicEditInformationView"));
    fillBackground(this, ts::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _save = barButton(QStringLiteral("保存"), ts::accentRed, ts::onAccent);
    _save->setObjectName(QStringLiteral("saveTopic"));
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(publishTitleBar(QStringLiteral("编辑话题资料"), _save));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    fillBackground(body, ts::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(ts::sideMargin, 12, ts::sideMargin, 24);
    v->setSpacing(10);

    _cover = new CoverBox(QStringLiteral("点击设置话题封面"), 1.0 / 1.5, 0, 100000, body);
    _cover->setObjectName(QStringLiteral("topicCover"));
    connect(_cover, &CoverBox::tapped, this, [this] { spawn(pickTopicCover(_logic)); });
    v->addWidget(_cover);
    v->addWidget(textLabel(QStringLiteral("点击设置话题封面"), 12, ts::muted(), body), 0, Qt::AlignHCenter);

    v->addWidget(editorHeading(QStringLiteral("话题名称"), body));
    QLabel* name = textLabel(logic ? logic->shownName() : QString(), 14, ts::ink(), body);
    name->setObjectName(QStringLiteral("topicName"));
    v->addWidget(name);

    v->addWidget(editorHeading(QStringLiteral("话题介绍"), body));
    _description = new EmojiPlainEdit(body);
    _description->setObjectName(QStringLiteral("topicDescription"));
    _description->setPlaceholderText(QStringLiteral("暂无介绍"));
    _description->setFixedHeight(120);
    // Set before textChanged is connected, so the initial text is not written back to the logic as
    // an edit.
    _description->setText(logic ? logic->description() : QString());
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        // Each keystroke is stored at once, so saving needs no read of the field. setDescription()
        // does not call update(), so typing does not rebuild the page.
        if (_logic)
            _logic->setDescription(_description->text());
    });
    v->addWidget(_description);

    auto* subRow = new TapArea(
        [this] {
            if (!_logic)
                return;
            const QPointer<TopicEditInformationLogic> target(_logic);
            // The page gets a list of its own, copied from the logic. Its edits reach the logic
            // only when "完成" calls back; leaving in another way drops them.
            ManageSubTagView::open(std::make_shared<QList<SubTopic>>(_logic->subTopics()),
                                   [target](const QList<SubTopic>& topics) {
                                       if (target)
                                           target->updateSubTopic(topics);
                                   });
        },
        body);
    subRow->setObjectName(QStringLiteral("subTopicRow"));
    auto* subLine = new QHBoxLayout(subRow);
    subLine->setContentsMargins(0, 0, 0, 0);
    QLabel* subHeading = editorHeading(QStringLiteral("关联子话题"), subRow);
    subHeading->setAttribute(Qt::WA_TransparentForMouseEvents);
    subLine->addWidget(subHeading);
    subLine->addStretch(1);
    subLine->addWidget(addHint(subRow));
    v->addWidget(subRow);
    _subTopics = new QWidget(body);
    _subTopics->setObjectName(QStringLiteral("subTopicList"));
    // rebuild() clears and fills this layout through layout(), so it has to exist before the first
    // rebuild.
    new QHBoxLayout(_subTopics);
    _subTopics->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(_subTopics);

    auto* headerRow = new TapArea([this] { addCollaborator(); }, body);
    headerRow->setObjectName(QStringLiteral("collaboratorHeader"));
    auto* headerLine = new QHBoxLayout(headerRow);
    headerLine->setContentsMargins(0, 0, 0, 0);
    // Left empty here; the text depends on the number of members and on the user's role and is set
    // in rebuild().
    _header = editorHeading(QString(), headerRow);
    _header->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerLine->addWidget(_header);
    headerLine->addStretch(1);
    _addHint = addHint(headerRow);
    headerLine->addWidget(_addHint);
    v->addWidget(headerRow);
    _members = new QVBoxLayout;
    _members->setSpacing(8);
    v->addLayout(_members);
    v->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Connected before the first rebuild() below. The view is the context of the saved connection,
    // so that one ends with it.
    if (logic) {
        follow(logic, this, [this] { rebuild(); });
        connect(logic, &TopicEditInformationLogic::saved, this, [this] { close(); });
    }
    rebuild();
}

// Recreates the sub-topic and member rows from the logic's lists instead of patching them. The
// description field is deliberately not set here: doing so on each update would disturb the text
// cursor.
void TopicEditInformationView::rebuild() {
    if (!_logic)
        return;
    const QString image = _logic->image();
    // The logic keeps the path without its host. An empty path must stay empty, or the host alone
    // would be taken for a picture address.
    _cover->setUrl(image.isEmpty() ? QString() : AppSettings::imageHost() + image);
    _cover->setBusy(_logic->isUploading());
    _save->setEnabled(!_logic->isSaving());

    clearLayout(_subTopics->layout());
    if (_logic->subTopics().isEmpty()) {
        _subTopics->layout()->addWidget(textLabel(QStringLiteral("暂无关联子话题"), 13, ts::muted()));
    } else {
        for (const SubTopic& t : _logic->subTopics())
            _subTopics->layout()->addWidget(
                new TopicWidget(ValueUtil::orEmpty(t.tName), ValueUtil::orEmpty(t.id), QString()));
        // The stretch takes the spare width, so the topics stay together on the left.
        static_cast<QHBoxLayout*>(_subTopics->layout())->addStretch(1);
    }

    // A collaborator sees the members but neither the hint nor the remove buttons. The logic
    // refuses both actions by itself as well, so hiding them is not the only barrier.
    const bool readOnly = _logic->isCollaborator();
    _header->setText(_logic->collaboratorHeader());
    _addHint->setVisible(!readOnly);
    clearLayout(_members);
    if (_logic->collaborators().isEmpty()) {
        _members->addWidget(textLabel(QStringLiteral("暂无协助者"), 13, ts::muted()));
        // Leaves the method when there are no members, so any new step that must also run for an
        // empty list belongs above this block.
        return;
    }
    const QList<Collaborator> members = _logic->collaborators();
    for (int i = 0; i < members.size(); ++i) {
        const Collaborator c = members[i];
        const QString memberId = ValueUtil::orEmpty(c.MemberId);
        // The id is captured by value because the row outlives this loop. The time is read at the
        // tap, not when the row is drawn, so it differs from one opening to the next.
        auto* row = new TapArea([memberId] {
            navigation().toNamed(QStringLiteral("/painter/detail?id=") + memberId +
                                 QStringLiteral("&timeTag=") + QString::number(clock().nowMs()));
        });
        row->setObjectName(QStringLiteral("collaboratorRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        AvatarOptions avatar;
        avatar.width = avatar.height = 24;
        avatar.cir = 12;
        line->addWidget(ImageHelper::avatar(ValueUtil::orEmpty(c.MemberFace), avatar));
        // The row shows the name cut by truncateString() with a limit of 15, while the removal
        // dialog below gets it whole.
        QLabel* label = textLabel(ValueUtil::truncateString(ValueUtil::orEmpty(c.MemberFirstName), 15), 14,
                                  ts::ink(), row);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label);
        line->addStretch(1);
        if (!readOnly) {
            auto* remove = new QPushButton(QStringLiteral("移除"), row);
            remove->setObjectName(QStringLiteral("removeCollaborator"));
            const QString shown = ValueUtil::orEmpty(c.MemberFirstName);
            // The index is the member's place at this rebuild; removing a member updates the view,
            // which draws the rows again with new indexes.
            connect(remove, &QPushButton::clicked, this, [this, i, shown] {
                // The dialog is answered later, when the logic may be gone, so its callback holds
                // a guarded pointer and not the view.
                const QPointer<TopicEditInformationLogic> target(_logic);
                showConfirmDialog(this, QStringLiteral("确认移除协作者 ") + shown + QStringLiteral(" 吗？"),
                                  [target, i] {
                                      if (target)
                                          target->removeColl(i);
                                  });
            });
            line->addWidget(remove);
        }
        _members->addWidget(row);
    }
}

// The page is made by the lambda, which holds its own copy of onPick and so does not depend on
// this call's argument.
void TopicEditInformationView::openCollaboratorSearch(std::function<void(const Collaborator&)> onPick) {
    navigation().toPage(QStringLiteral("SearchCollaboratorView"),
                        [onPick]() -> QWidget* { return new SearchCollaboratorView(onPick); });
}

void TopicEditInformationView::addCollaborator() {
    // mayAddCollaborator() shows the toast itself when the list is full, so nothing is said here.
    if (!_logic || !_logic->mayAddCollaborator())
        return;
    const QPointer<TopicEditInformationLogic> target(_logic);
    // The pick goes straight to the logic, which rejects a member already listed and otherwise
    // updates the view.
    openCollaboratorSearch([target](const Collaborator& c) {
        if (target)
            target->setCollaborators(c);
    });
}

void TopicEditInformationView::save() {
    // Checked here as well as in saveTopic(), so a click during a running save starts no second
    // coroutine.
    if (_logic && !_logic->isSaving())
        spawn(saveTopicEdits(_logic));
}

// With the third column active the editor is closed as a panel page and returns no result; the
// topicEditInfo event sent before this still tells listeners of the change. Otherwise the page
// goes back with "编辑成功", the answer on which the topic page reloads its header.
void TopicEditInformationView::close() {
    if (auto* third = ThirdColumnController::to(); third && third->isActive()) {
        closePanelPageWithoutContext();
        return;
    }
    navigation().back(QStringLiteral("编辑成功"));
}

namespace {
// Registration happens while this constant is initialised, before the page is first opened. It
// ties the page name to the view, its logic and fromRoute(), which therefore runs for each opening
// by that name.
const PageRegistered kTopicEditInformationView =
    registerPage<TopicEditInformationView, TopicEditInformationLogic>(
        PageName::TopicEditInformationView, BindingName::TopicEditInformationBinding,
        &TopicEditInformationLogic::fromRoute);
} // namespace

} // namespace kavri

#include "moc_topic_edit_information_view.cpp"
