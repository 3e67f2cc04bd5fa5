/*
 * Shows the mall's home and category browser as two pages of one stack above a bottom bar, and
 * registers the route with the controllers behind it. A tap on the bar does not touch the stack:
 * it goes to DressMainLogic::updateIndex(), whose update() brings control back to rebuild(), which
 * reads the index and the loaded flags and makes the widgets match. The third bar entry leaves the
 * shell for a route of its own. The route's binding has to run before the view is made, because
 * the view looks its controllers up in the container.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_main_view.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_item_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/dress_style.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The shell, its home and its category browser live as long as the route.
const PageRegistered kDressMainView = [] {
    // The controllers are handed over as factories, so a category list that is not opened costs
    // nothing beyond its entry in the container.
    PageRegistry::instance().addBinding(BindingName::DressMainBinding, [](const RouteInfo&) {
        di().lazyPut<DressMainLogic>([] { return std::make_unique<DressMainLogic>(); });
        di().lazyPut<DressHomeLogic>([] { return std::make_unique<DressHomeLogic>(); });
        di().lazyPut<DressClassifyLogic>([] { return std::make_unique<DressClassifyLogic>(); });
        // Each kind's list, under its kind word, made when its tab is first shown.
        for (const QString& kind : dress_kinds::all())
            di().lazyPut<DressClassifyItemLogic>(
                [kind] { return std::make_unique<DressClassifyItemLogic>(kind); }, kind);
    });
    // The lookup relies on the binding above; the view's constructor and rebuild() then look up
    // the home and category controllers in the same container.
    return registerPage(PageName::DressMainView, [](const RouteInfo&) -> QWidget* {
        return new DressMainView(di().find<DressMainLogic>());
    });
}();

// Builds one bar entry. Its colour is fixed at build time from `on`, so a change of tab needs a
// new entry, not a repaint.
QWidget* dressNavEntry(QWidget* icon, const QString& label, bool on, const char* name,
                       std::function<void()> tap, QWidget* parent) {
    auto* entry = blocks::tapBox(std::move(tap), parent);
    entry->setObjectName(QLatin1String(name));
    QVBoxLayout* v = blocks::columnOf(entry, 2, QMargins(0, 6, 0, 6));
    icon->setFixedSize(28, 28);
    // Icon and label let the mouse through, so a press on either lands on the entry's tap box.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* text = textLabel(label, 11, on ? dress_style::red : dress_style::navGrey, entry);
    text->setObjectName(QStringLiteral("navLabel"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(text, 0, Qt::AlignHCenter);
    return entry;
}

} // namespace

DressMainView::DressMainView(DressMainLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMainView"));
    QVBoxLayout* l = blocks::columnOf(this);
    _stack = new QStackedWidget(this);
    _stack->setObjectName(QStringLiteral("dressMainStack"));
    // The home is built right away and takes index 0, matching the logic's initial tab and its
    // flag for a page already loaded. The order of the two addWidget calls is what ties stack
    // indices to tab indices.
    _stack->addWidget(new DressHomeView(di().find<DressHomeLogic>(), _stack));
    // The category page's place until its first showing.
    _stack->addWidget(new QWidget(_stack));
    l->addWidget(_stack, 1);
    // follow builds the bar at once: built again here, the first was thrown away unseen.
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    else
        rebuild();
}

// Brings stack and bar in line with the logic. Without a logic it shows the home, and the first
// two bar entries do nothing when tapped.
void DressMainView::rebuild() {
    const int index = _logic ? _logic->currentIndex() : 0;
    // Swaps the placeholder for the real page once, at the first rebuild after tab 1 is loaded;
    // from then on _classify is set and the page keeps its state across tab changes.
    if (!_classify && _logic && _logic->isLoaded(1)) {
        QWidget* placeholder = _stack->widget(1);
        _classify = new DressClassifyView(di().find<DressClassifyLogic>(), _stack);
        // Inserting at 1 pushes the placeholder to 2, so the category page ends up at tab index 1.
        // removeWidget() only takes the placeholder out of the stack, hence the separate
        // deleteLater().
        _stack->insertWidget(1, _classify);
        _stack->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    // Comes after the swap, so that index 1 means the category page and not the placeholder.
    _stack->setCurrentIndex(index);
    // The old bar may hold the very entry whose tap led here, so it is retired before its
    // successor is made.
    if (_bar)
        blocks::retire(_bar);
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("dressMainBar"));
    _bar->setAutoFillBackground(true);
    QPalette pal = _bar->palette();
    pal.setColor(QPalette::Window, dress_style::cardWhite);
    _bar->setPalette(pal);
    QHBoxLayout* h = blocks::rowOf(_bar);
    // The taps hold a guarded pointer, and so turn into no-ops once the logic is gone.
    const QPointer<DressMainLogic> logic = _logic;
    h->addWidget(dressNavEntry(
                     index == 0 ? UtilsHelper::buildNavDressHomeFill() : UtilsHelper::buildNavDressHome(),
                     QStringLiteral("首页"), index == 0, "navHome",
                     [logic] {
                         if (logic)
                             logic->updateIndex(0);
                     },
                     _bar),
                 1);
    h->addWidget(
        dressNavEntry(
            index == 1 ? UtilsHelper::buildNavDressClassifyFill() : UtilsHelper::buildNavDressClassify(),
            QStringLiteral("分类"), index == 1, "navClassify",
            [logic] {
                if (logic)
                    logic->updateIndex(1);
            },
            _bar),
        1);
    // Drawn as not selected whatever the index, since it opens a route and has no page in the
    // stack.
    h->addWidget(dressNavEntry(
                     UtilsHelper::buildNavDressMine(), QStringLiteral("我的"), false, "navMine",
                     [] { navigation().toNamed(QStringLiteral("/dress_mine")); }, _bar),
                 1);
    // The stack was added first with stretch 1, so each new bar lands below it and keeps its own
    // height. The cast relies on the column layout installed by the constructor.
    static_cast<QVBoxLayout*>(layout())->addWidget(_bar);
}

} // namespace kavri

#include "moc_dress_main_view.cpp"
