// The owner's story page of an OC "/oc/story" (its stories, the drafts, the full management list,
// publishing a story, editing the OC and managing its linked works) and the drafts page
// "/oc/story/draft".
#include "kavri_app/pages/home/oc/story/oc_story_view.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A story of the wall or a draft: its title and when it was last saved.
class StoryListRow final : public BoundRow<OcStoryModel> {
public:
    // The title wraps, so the height of a row depends on its width. The labels start empty and are
    // filled by bind().
    StoryListRow() {
        setObjectName(QStringLiteral("storyListRow"));
        setCursor(Qt::PointingHandCursor);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(oc_style::inset, 14, oc_style::inset, 14);
        l->setSpacing(6);
        _title = plainTextLabel(QString(), 15, oc_style::ink(), true);
        _title->setWordWrap(true);
        _saved = plainTextLabel(QString(), oc_style::smallFontSize, oc_style::hint());
        l->addWidget(_title);
        l->addWidget(_saved);
        fillBackground(this, oc_style::card());
    }
    // Both labels are set on each call, so nothing of an earlier story remains if the row is bound
    // again. A missing title gives an empty line, and a missing time leaves the prefix standing
    // alone.
    void bind(const OcStoryModel& s, int) override {
        _title->setText(ValueUtil::orEmpty(s.Title));
        _saved->setText(QStringLiteral("最后保存时间：") + ValueUtil::orEmpty(s.ModifyTimeTitle));
    }
    bool hasHeightForWidth() const override { return true; }
    // The extra pixel belongs to the dividing line. If the layout needs 70, the row is 71 high and
    // paintEvent() draws at y = 70, below the bottom margin of the text area.
    int heightForWidth(int w) const override { return layout()->heightForWidth(w) + 1; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        QPainter p(this);
        // The line leaves the inset free on both sides, in keeping with the text above it, and
        // takes the colour of the page so that it reads as a gap between two cards.
        p.fillRect(QRect(oc_style::inset, height() - 1, width() - 2 * oc_style::inset, 1), oc_style::page());
    }

private:
    QLabel* _title;
    QLabel* _saved;
};

// The button has no parent yet. The layout it is added to gives it one, so a caller that does not
// place it would have to delete it.
QPushButton* storyTextButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An embedded page closes its panel, a page on the navigation stack goes back. Deciding it here
// lets the close button work the same in both settings.
void closeStoryPage(QWidget* page) {
    if (PanelScope::isEmbedded(page))
        closePanelPage(page);
    else
        navigation().back();
}

} // namespace

// The sheet of "作品管理": link published works to the OC, or take them off.
QList<cards::SheetEntry> storyWorksEntries(const QString& ocId) {
    // Both entries open the same route and differ in type: "1" adds works and "0" removes them.
    // Adding also passes old as an empty JSON object, which removing leaves out. The function
    // stands between two anonymous namespaces, so unlike its neighbours it can be linked from
    // elsewhere.
    return {cards::SheetEntry{QStringLiteral("添加作品"),
                              QStringLiteral("将已发布作品添加至角色档案中"),
                              {},
                              [ocId] {
                                  navigation().toNamed(
                                      routeText(QStringLiteral("/oc/detail/oc_detail_association_creation"),
                                                {{QStringLiteral("type"), QStringLiteral("1")},
                                                 {QStringLiteral("ocid"), ocId},
                                                 {QStringLiteral("old"), QStringLiteral("{}")}}));
                              }},
            cards::SheetEntry{
                QStringLiteral("移除作品"), QStringLiteral("将作品从角色档案关联中移除"), {}, [ocId] {
                    navigation().toNamed(routeText(
                        QStringLiteral("/oc/detail/oc_detail_association_creation"),
                        {{QStringLiteral("type"), QStringLiteral("0")}, {QStringLiteral("ocid"), ocId}}));
                }}};
}

namespace {

// Tries the panel that contains the context first. When none takes the sheet, the ordinary action
// sheet is shown with the same entries.
void showStoryWorksSheet(QWidget* context, const QString& ocId) {
    const QList<cards::SheetEntry> entries = storyWorksEntries(ocId);
    const bool taken = showPanelSheetFor(context, [entries](PanelClose close) -> QWidget* {
        return new cards::ActionSheet(entries, std::move(close));
    });
    if (!taken)
        cards::showActionSheet(context, entries);
}

// The page is assembled once in its constructor and keeps no pointer to its logic. The OC id, the
// tag name and the time tag are read there and copied into the click handlers, so a later change
// of the logic does not reach the buttons. The list finds the logic by itself through its tag.
class OCStoryView final : public QWidget {
public:
    // The logic must not be null, as it is used without a check. The page builder at the end of
    // the file binds it first if necessary.
    explicit OCStoryView(OCStoryLogic* c) {
        setObjectName(QStringLiteral("OCStoryView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        // The bar: "草稿箱" in place of the back arrow, "查看全部" as its action.
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("storyWallBar"));
        bar->setFixedHeight(56);
        fillBackground(bar, oc_style::card());
        auto* bl = new QHBoxLayout(bar);
        bl->setContentsMargins(8, 0, 8, 0);
        auto* drafts = storyTextButton(QStringLiteral("草稿箱"), QStringLiteral("storyDrafts"));
        drafts->setFixedWidth(80);
        bl->addWidget(drafts);
        bl->addStretch(1);
        auto* all = storyTextButton(QStringLiteral("查看全部  >"), QStringLiteral("storyAll"));
        bl->addWidget(all);
        l->addWidget(bar);
        RefreshListOptions<OcStoryModel> o;
        // The list looks up its logic under this tag, so it has to be the one bindStoryWall()
        // registers.
        o.tag = OCStoryLogic::wallTag;
        o.enablePullDown = false;
        o.isShowMore = false;
        const QString tagName = c->tagName();
        o.onItemClick = [tagName](const OcStoryModel& s, int) {
            // The current time in milliseconds serves as timeTag. Opening the same story at 1000
            // and again at 2500 gives two different tags, and the detail page files its comment
            // logic under that tag, so the two visits do not share one.
            navigation().toNamed(routeText(QStringLiteral("/oc/story/detail"),
                                           {{QStringLiteral("id"), ValueUtil::orEmpty(s.id)},
                                            {QStringLiteral("timeTag"), QString::number(clock().nowMs())},
                                            {QStringLiteral("tagName"), tagName}}));
        };
        // The list has the single stretch factor of the column and takes what the fixed parts
        // leave: in a page 800 high that is 800 - 56 - 195 = 549.
        l->addWidget(buildRefreshList<OcStoryModel, OCStoryLogic>(rowsOf<StoryListRow>(), std::move(o)), 1);
        // The bottom area: publishing, and the two steps on the OC of the detail page that opened this.
        auto* foot = new QWidget;
        foot->setObjectName(QStringLiteral("storyWallFoot"));
        foot->setFixedHeight(195);
        fillBackground(foot, oc_style::card());
        auto* fl = new QVBoxLayout(foot);
        fl->setContentsMargins(oc_style::inset, 16, oc_style::inset, 12);
        fl->setSpacing(12);
        auto* publishRow = new QHBoxLayout;
        auto* publish = oc_widgets::button(QStringLiteral("发布OC故事"), oc_style::accent, true);
        publish->setObjectName(QStringLiteral("storyPublishEntry"));
        publish->setMinimumHeight(oc_style::buttonHeight);
        // The button and the empty stretch after it weigh the same, so publishing fills about the
        // left half of the row, in line with the first of the two buttons below.
        publishRow->addWidget(publish, 1);
        publishRow->addStretch(1);
        fl->addLayout(publishRow);
        auto* steps = new QHBoxLayout;
        auto* edit = oc_widgets::button(QStringLiteral("编辑资料"), oc_style::outline, false);
        edit->setObjectName(QStringLiteral("storyEditOc"));
        auto* works = oc_widgets::button(QStringLiteral("作品管理"), oc_style::outline, false);
        works->setObjectName(QStringLiteral("storyWorks"));
        for (QPushButton* b : {edit, works}) {
            b->setMinimumHeight(oc_style::buttonHeight);
            steps->addWidget(b, 1);
        }
        fl->addLayout(steps);
        auto* closeRow = new QHBoxLayout;
        closeRow->addStretch(1);
        auto* close = storyTextButton(QStringLiteral("×"), QStringLiteral("storyWallClose"));
        close->setFixedSize(40, 32);
        closeRow->addWidget(close);
        closeRow->addStretch(1);
        fl->addLayout(closeRow);
        l->addWidget(foot);

        const QString ocId = c->ocId();
        // Has to be composed just as the detail page composes its own tag, from the OC id and the
        // time tag. If either differs, the lookup finds nothing and editing stays disabled.
        const QString detailTag = OCDetailLogic::tagFor(ocId, c->timeTag());
        // Guarded, because the detail page and its logic can go away while this page is open.
        QPointer<OCDetailLogic> detail(di().find<OCDetailLogic>(detailTag));
        // Editing the OC needs the detail page this page was opened from.
        edit->setEnabled(detail != nullptr);
        QPointer<OCStoryView> self(this);
        // The handlers capture strings by value and have the page as their context, so Qt
        // disconnects them when the page is destroyed.
        QObject::connect(drafts, &QPushButton::clicked, this, [ocId, tagName] {
            navigation().toNamed(
                routeText(QStringLiteral("/oc/story/draft"),
                          {{QStringLiteral("ocID"), ocId}, {QStringLiteral("name"), tagName}}));
        });
        QObject::connect(all, &QPushButton::clicked, this, [ocId] {
            navigation().toNamed(
                routeText(QStringLiteral("/topic/storyManagement"), {{QStringLiteral("ocID"), ocId}}));
        });
        QObject::connect(publish, &QPushButton::clicked, this, [ocId, tagName] {
            navigation().toNamed(
                routeText(QStringLiteral("/publish/story"),
                          {{QStringLiteral("name"), tagName}, {QStringLiteral("ocID"), ocId}}));
        });
        // The button was enabled according to the state at construction, which is not checked
        // again later. The pointer is therefore tested once more at the click.
        QObject::connect(edit, &QPushButton::clicked, this, [detail] {
            if (detail)
                detail->edit();
        });
        // The sheet needs a live widget as its context, which is why the page is captured as a
        // guarded pointer here.
        QObject::connect(works, &QPushButton::clicked, this, [self, ocId] {
            if (self)
                showStoryWorksSheet(self, ocId);
        });
        QObject::connect(close, &QPushButton::clicked, this, [self] {
            if (self)
                closeStoryPage(self);
        });
    }
};

// Unlike the wall, this page creates its logic itself, files it under the shared draft tag and
// removes it again in its destructor. There is one draft tag for whichever OC is shown, so a
// second drafts page replaces the entry of the first.
class OCStoryDraftView final : public QWidget {
public:
    OCStoryDraftView(const QString& ocId, const QString& name) : _ocId(ocId), _name(name) {
        setObjectName(QStringLiteral("OCStoryDraftView"));
        fillBackground(this, oc_style::page());
        // The logic is given its OC, its name and the draft command before it is handed to the
        // container, so whoever finds it there sees it complete.
        auto logic = std::make_unique<OCStoryLogic>();
        logic->setOcId(ocId);
        logic->setTagName(name);
        logic->setCommand(QStringLiteral("OCSTORYDRAFT"));
        // Has to happen before the list is built below, because the list asks the container for
        // this tag. Ownership moves to the container, and the page keeps a guarded pointer to
        // recognise its own logic later.
        _logic = di().put<OCStoryLogic>(std::move(logic), OCStoryLogic::draftTag);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new TitleBar(QStringLiteral("草稿箱"), this));
        RefreshListOptions<OcStoryModel> o;
        o.tag = OCStoryLogic::draftTag;
        o.enablePullDown = false;
        o.isShowMore = false;
        o.onItemClick = [ocId, name](const OcStoryModel& s, int) {
            // A draft continues in the page that also publishes new stories. The short values go
            // into the route, while the title, the contents and the id are passed as arguments, so
            // a long text does not become part of the route.
            navigation().toNamed(routeText(QStringLiteral("/publish/story"),
                                           {{QStringLiteral("name"), name}, {QStringLiteral("ocID"), ocId}}),
                                 {{QStringLiteral("title"), ValueUtil::orEmpty(s.Title)},
                                  {QStringLiteral("contents"), ValueUtil::orEmpty(s.Contents)},
                                  {QStringLiteral("id"), ValueUtil::orEmpty(s.id)}});
        };
        l->addWidget(buildRefreshList<OcStoryModel, OCStoryLogic>(rowsOf<StoryListRow>(), std::move(o)), 1);
    }
    // Suppose page A is open and page B puts its logic under the tag. When A is destroyed, the
    // lookup returns B's logic, which is not A's, and the entry stays. Without the comparison,
    // closing A would take the list away from B.
    ~OCStoryDraftView() override {
        // Only this page's list: a newer drafts page has put its own under the same tag.
        if (_logic && di().find<OCStoryLogic>(OCStoryLogic::draftTag) == _logic)
            di().remove<OCStoryLogic>(OCStoryLogic::draftTag);
    }

private:
    QString _ocId;
    QString _name;
    QPointer<OCStoryLogic> _logic;
};

// The logic is made from the route and then told its OC id, inside the factory, so it never leaves
// there without the id. The route is captured by value because the factory can run after this
// function has returned.
void bindStoryWall(const RouteInfo& route) {
    const QString ocId = routeParameter(route, QStringLiteral("ocID"));
    di().lazyPut<OCStoryLogic>(
        [route, ocId] {
            auto logic = std::make_unique<OCStoryLogic>(route);
            logic->setOcId(ocId);
            return logic;
        },
        OCStoryLogic::wallTag);
}

// A lambda that is called on the spot, so the registration runs while static objects are
// initialised. The constant merely gives that call a place to stand.
const PageRegistered kStoryWallRegistered = [] {
    PageRegistry::instance().addBinding(BindingName::OCStoryBinding, &bindStoryWall);
    PageRegistry::instance().addPage(PageName::OCStoryView, [](const RouteInfo& route) -> QWidget* {
        // The page can be requested without its binding having run. Binding it here makes sure
        // that the lookup below has an entry and the constructor gets a logic to work with.
        if (!di().find<OCStoryLogic>(OCStoryLogic::wallTag))
            bindStoryWall(route);
        return new OCStoryView(di().find<OCStoryLogic>(OCStoryLogic::wallTag));
    });
    return PageRegistered{};
}();

// No binding is registered for the drafts, since the page puts its own logic into the container.
// It takes just the OC id and the name from the route.
const PageRegistered kStoryDraftRegistered =
    registerPage(PageName::OCStoryDraftView, [](const RouteInfo& route) -> QWidget* {
        return new OCStoryDraftView(routeParameter(route, QStringLiteral("ocID")),
                                    routeParameter(route, QStringLiteral("name")));
    });

} // namespace

} // namespace kavri
