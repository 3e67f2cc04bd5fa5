// The two OC picker pages. A member holds a handful of OCs (one per showcase slot), so the cards
// are plain widgets, rebuilt only when the list itself changes; a tap repaints the frames alone.
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/select/oc_pickers.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

using oc_widgets::PickFrame;

// The card's own id rule, so the rebuild test in show() and the frames' object names go by the id
// OCCard itself uses.
QString pickerOcId(const Character& c) {
    return OCCard::ocId(c);
}

// The member's OC cards, each in its frame.
class OcPickList final : public QScrollArea {
public:
    // `heading` is optional and becomes part of the scrolled body above the cards. It is not kept
    // in _frames, so a rebuild leaves it in place.
    OcPickList(std::function<void(const Character&)> onTap, QWidget* heading = nullptr)
        : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("ocPickList"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        fillBackground(body, oc_style::page());
        _column = new QVBoxLayout(body);
        _column->setContentsMargins(oc_style::inset, 12, oc_style::inset, 12);
        _column->setSpacing(oc_style::cardGap);
        if (heading)
            _column->addWidget(heading);
        // The stretch stays the column's last item: it takes the spare height below the cards, and
        // show() inserts each card just before it.
        _column->addStretch(1);
        setWidget(body);
    }
    // Brings the cards in line with `list` and then asks `picked` about each one. Ids are compared
    // in order, so [a, b] against [b, a] rebuilds as well. A tap changes the selection but not the
    // ids, so it does not delete the card whose handler is still running.
    void show(const QList<Character>& list, const std::function<bool(const Character&)>& picked) {
        QStringList ids;
        for (const Character& c : list)
            ids.append(pickerOcId(c));
        if (ids != _ids) {
            // Deleting a widget also takes it out of its layout, so the heading and the stretch
            // are all that remain in the column.
            for (PickFrame* f : std::as_const(_frames))
                delete f;
            _frames.clear();
            _ids = ids;
            for (const Character& c : list) {
                OCCardOptions options;
                // `c` is captured by copy: the loop's reference points into the caller's list,
                // which may be gone or changed when the card is tapped.
                options.onTap = [this, c](const QString&) { callCopy(_onTap, c); };
                auto* card = new OCCard(std::move(options));
                card->bind(c, 0);
                auto* frame = new PickFrame(card);
                frame->setObjectName(QStringLiteral("ocPick_") + pickerOcId(c));
                // count() - 1 is the stretch's index. With a heading the column starts at two
                // items, so the first card goes to index 1, the next to 2, and the list order is
                // kept.
                _column->insertWidget(_column->count() - 1, frame);
                _frames.append(frame);
            }
            _records = list;
        }
        // _frames and _records are filled together, so index i means the same OC in both. This
        // runs on every call, also when nothing was rebuilt.
        for (int i = 0; i < _frames.size(); ++i)
            _frames[i]->setPicked(picked(_records[i]));
    }
    const QList<PickFrame*>& frames() const { return _frames; }

private:
    std::function<void(const Character&)> _onTap;
    QVBoxLayout* _column;
    QList<PickFrame*> _frames;
    QList<Character> _records;
    QStringList _ids;
};

// `left` may be null, and `right` then fills the row. With both given, the equal stretch of 1
// shares the width evenly.
QWidget* bottomBar(QPushButton* left, QPushButton* right) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pickerBottomBar"));
    bar->setFixedHeight(oc_style::bottomBarHeight);
    fillBackground(bar, oc_style::card());
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(oc_style::inset, 8, oc_style::inset, 24);
    l->setSpacing(12);
    if (left)
        l->addWidget(left, 1);
    l->addWidget(right, 1);
    return bar;
}

// The page keeps no choice of its own: taps and presses go to the logic, and the follow callback
// reads the cards, labels and colours back from it.
class MyOCPage final : public QWidget {
public:
    explicit MyOCPage(MyOCLogic* c) {
        setObjectName(QStringLiteral("MyOCView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new TitleBar(QStringLiteral("我拥有的角色档案"), this));
        auto* list = new OcPickList([c](const Character& oc) { c->tap(oc); });
        l->addWidget(list, 1);
        // Both buttons start without text, because their labels depend on the mode and the counts
        // and are set in the follow callback below.
        auto* create = oc_widgets::button(QString(), oc_style::outline, false);
        create->setObjectName(QStringLiteral("createButton"));
        auto* confirm = oc_widgets::button(QString(), oc_style::accent, true);
        confirm->setObjectName(QStringLiteral("confirmButton"));
        l->addWidget(bottomBar(create, confirm));
        // The result of create() is dropped, so a press does nothing when no slot is free.
        QObject::connect(create, &QPushButton::clicked, c, [c] { c->create(); });
        // The page passes itself along so that the logic can tell whether it sits in a column or
        // on a route of its own.
        QObject::connect(confirm, &QPushButton::clicked, this, [this, c] { c->confirm(this); });
        follow(c, this, [c, list, create, confirm] {
            list->show(c->allList(), [c](const Character& oc) { return c->isPicked(oc); });
            create->setText(c->createLabel());
            confirm->setText(c->confirmLabel());
            // Only the colour changes here; the button still takes a press. Without a choice,
            // single mode then answers with a toast, and multiple mode hands back an empty list.
            oc_widgets::restyle(confirm, c->hasChoice() ? oc_style::accent : oc_style::idle, true);
        });
    }
};

// Works like MyOCPage, but with a heading over the cards, no create button and a fixed confirm
// label.
class SelectAssociatedOCPage final : public QWidget {
public:
    explicit SelectAssociatedOCPage(SelectAssociatedOCLogic* c) {
        setObjectName(QStringLiteral("SelectAssociatedOCView"));
        fillBackground(this, oc_style::page());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(new TitleBar(QStringLiteral("选择oc档案"), this));
        auto* list = new OcPickList(
            [c](const Character& oc) { c->setList(oc); },
            textLabel(QStringLiteral("我的档案"), oc_style::titleFontSize, oc_style::ink(), true));
        l->addWidget(list, 1);
        auto* confirm = oc_widgets::button(QStringLiteral("选定oc档案"), oc_style::idle, true);
        confirm->setObjectName(QStringLiteral("confirmButton"));
        l->addWidget(bottomBar(nullptr, confirm));
        QObject::connect(confirm, &QPushButton::clicked, this, [this, c] { c->confirm(this); });
        follow(c, this, [c, list, confirm] {
            list->show(c->ocList(), [c](const Character& oc) { return c->isPicked(oc); });
            oc_widgets::restyle(confirm, c->selectList().isEmpty() ? oc_style::idle : oc_style::accent, true);
            // With none chosen it hands nothing back, and says so by not taking a press.
            confirm->setEnabled(!c->selectList().isEmpty());
        });
    }
};

// MyOCLogic reads its mode, limit and confirm text from the route while it is constructed, so its
// registration needs this factory. The associated-OC logic takes no route and is registered
// without one.
std::unique_ptr<MyOCLogic> makeMyOCLogic(const RouteInfo& route) {
    return std::make_unique<MyOCLogic>(route);
}

// Initialising these constants is what registers the pages; nothing here reads them afterwards.
const PageRegistered kMyOCRegistered =
    registerPage<MyOCPage, MyOCLogic>(PageName::MyOCView, BindingName::MyOCBinding, &makeMyOCLogic);
const PageRegistered kSelectAssociatedRegistered =
    registerPage<SelectAssociatedOCPage, SelectAssociatedOCLogic>(PageName::SelectAssociatedOCView,
                                                                  BindingName::SelectAssociatedOCBinding);

} // namespace

} // namespace kavri
