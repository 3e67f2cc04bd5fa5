// The batch shipping sheet, registered with DialogUtil ("CrowdBatchShippingView" over
// "CrowdBatchShippingLogic"): it hands back, in order, the delivered paths (a list), the link and
// the book numbers joined by ",".
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/crowdfunding/batch_shipping/crowd_batch_shipping_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

// Creates and removes the controller under one name. It has to be in the container before the
// sheet below is built, because that builder only looks it up. A missing "id" reaches the
// controller as an empty string.
const SheetControllerRegistration kCrowdBatchShippingController(
    "CrowdBatchShippingLogic",
    {[](const QVariantMap& values) {
         di().put(std::make_unique<CrowdBatchShippingLogic>(values.value(QStringLiteral("id")).toString()));
     },
     [] { di().remove<CrowdBatchShippingLogic>(); }});

// A two-step sheet drawn from the controller's index(). The outer layout and _content stay for the
// life of the sheet, while rebuild() empties and refills the layout inside _content. Taps change
// the controller only, and the new state comes back through follow().
class CrowdBatchShippingView final : public QWidget {
public:
    CrowdBatchShippingView(CrowdBatchShippingLogic* logic, SheetRequest request)
        : _logic(logic), _request(std::move(request)) {
        setObjectName(QStringLiteral("crowdBatchShippingView"));
        fillBackground(this, cas::card());
        setMinimumHeight(560);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        _content = new QWidget(this);
        new QVBoxLayout(_content);
        _content->layout()->setContentsMargins(0, 0, 0, 0);
        v->addWidget(_content, 1);
        follow(_logic, this, [this] { rebuild(); });
        // This direct call draws the first step without waiting for the controller to report a
        // change.
        rebuild();
    }

private:
    void rebuild() {
        if (!_logic)
            return;
        const int step = _logic->index();
        // Step 0 is built again at each update, as its chips and orders follow the chosen tier.
        // Step 1 is built once, since a second build would throw away the files and link already
        // entered. With _shownStep starting at -1, the indexes 0, 0, 1, 1 give build, build,
        // build, return.
        if (step == _shownStep && step == 1)
            return; // the delivery step keeps its own state
        _shownStep = step;
        QLayout* layout = _content->layout();
        clearLayout(layout);
        layout->addWidget(step == 0 ? tierArea() : shipDiyArea());
    }

    QWidget* closeRow(QWidget* parent) {
        auto* row = new QHBoxLayout;
        auto* close = new QPushButton(QStringLiteral("✕"), parent);
        close->setObjectName(QStringLiteral("batchClose"));
        close->setFlat(true);
        close->setFixedSize(32, 32);
        // The request's close callback may be unset, and calling an empty std::function throws, so
        // it is tested first.
        connect(close, &QPushButton::clicked, this, [this] {
            if (_request.close)
                _request.close();
        });
        row->addStretch(1);
        row->addWidget(close);
        auto* box = new QWidget(parent);
        // setLayout() moves the button from the parent it was created with into box, so the whole
        // row lives and dies with box.
        box->setLayout(row);
        return box;
    }

    QWidget* tierArea() {
        auto* area = new QWidget;
        auto* v = new QVBoxLayout(area);
        v->setContentsMargins(16, 8, 16, 12);
        v->setSpacing(10);
        v->addWidget(closeRow(area));
        auto* heading = new QHBoxLayout;
        heading->addWidget(textLabel(QStringLiteral("选择发货档位"), 15, cas::ink(), true, area));
        heading->addWidget(textLabel(QStringLiteral("仅支持线上发货"), 12, cas::muted(), area));
        heading->addStretch(1);
        v->addLayout(heading);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        for (const CrowdTier& t : _logic->tiers()) {
            // The id is copied into the click handler below, which runs long after the loop
            // reference t is gone.
            const QString id = ValueUtil::shownText(t.id);
            const bool on = id == _logic->tierId();
            auto* chip = new QPushButton(ValueUtil::shownText(t.Title), area);
            chip->setObjectName(QStringLiteral("tierChip"));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setFixedHeight(30);
            chip->setStyleSheet(
                QStringLiteral("QPushButton{border:1px solid %1;border-radius:15px;padding:0 12px;"
                               "color:%2;background:%3;font-size:13px;}")
                    .arg((on ? cas::active : cas::field()).name(), (on ? cas::active : cas::ink()).name(),
                         (on ? cas::waitFill : cas::field()).name()));
            // The handler holds a QPointer because the controller is released by its own
            // registration, not by this widget. A tap after that does nothing.
            const QPointer<CrowdBatchShippingLogic> logic = _logic;
            connect(chip, &QPushButton::clicked, this, [logic, id] {
                if (logic)
                    logic->setTierId(id);
            });
            // The chip never restyles itself: setTierId() changes the controller, and the next
            // rebuild draws the chip as chosen.
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        v->addLayout(chips);
        v->addWidget(textLabel(QStringLiteral("支持者"), 15, cas::ink(), true, area));
        auto* scroll = new QScrollArea(area);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* lv = new QVBoxLayout(list);
        lv->setContentsMargins(0, 0, 0, 0);
        for (const CrowdFundOrderModel& o : _logic->orders()) {
            auto* row = new QWidget(list);
            row->setObjectName(QStringLiteral("batchOrder"));
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 6, 0, 6);
            h->addWidget(crowdMemberAvatar(ValueUtil::shownText(o.Face), ValueUtil::shownText(o.MemberId),
                                           cas::avatarSide, row));
            auto* texts = new QVBoxLayout;
            texts->addWidget(textLabel(ValueUtil::shownText(o.FirstName), 14, cas::ink(), row));
            texts->addWidget(textLabel(
                QString(ValueUtil::shownText(o.Name) + QStringLiteral(" x") + ValueUtil::shownText(o.Amount)),
                12, cas::muted(), row));
            // The stretch of 1 gives the texts the spare width, which keeps the detail button at
            // the right edge.
            h->addLayout(texts, 1);
            QPushButton* detail = crowdOutlinedButton(QStringLiteral("订单详情"), false, row);
            const QString bookNumber = ValueUtil::shownText(o.BookNumber);
            connect(detail, &QPushButton::clicked, this, [bookNumber] { openCrowdOrderDetail(bookNumber); });
            h->addWidget(detail);
            lv->addWidget(row);
        }
        lv->addStretch(1);
        // The list already has its layout and rows when it is handed over. The scroll area owns it
        // from here on.
        scroll->setWidget(list);
        v->addWidget(scroll, 1);
        QPushButton* next = crowdBarButton(QStringLiteral("下一步"), true, area);
        next->setObjectName(QStringLiteral("batchNext"));
        const QPointer<CrowdBatchShippingLogic> logic = _logic;
        // The tap only asks the controller to move on. The page changes in rebuild(), once index()
        // is no longer 0.
        connect(next, &QPushButton::clicked, this, [logic] {
            if (logic)
                logic->setIndex();
        });
        v->addWidget(next);
        return area;
    }

    // The online delivery sheet's own form; its "确认" becomes "确认发货" of the whole batch.
    QWidget* shipDiyArea() {
        auto* area = new QWidget;
        auto* v = new QVBoxLayout(area);
        v->setContentsMargins(0, 8, 0, 0);
        v->addWidget(closeRow(area));
        const QPointer<CrowdBatchShippingLogic> logic = _logic;
        // The pointer and the request are captured by value, so the form's callbacks do not reach
        // through this view.
        const SheetRequest request = _request;
        auto* form = new ShipDiyDialogPage(
            [logic, request](const QStringList& files, const QString& link) {
                // The book numbers are read when the member confirms, not when the form is built.
                // If the controller is gone they are empty text.
                const QString books = logic ? logic->getBookNumbers() : QString();
                // paths stays a list of its own inside the result, so the positions do not shift
                // with the number of files: two files give [[a, b], link, books], still three
                // entries.
                QVariantList paths;
                for (const QString& f : files)
                    paths << f;
                if (request.result)
                    request.result({paths, link, books});
            },
            [] {}, area);
        // Lifting both height limits lets the stretch given to the form below decide its height,
        // so it fills what the close row leaves.
        form->setMaximumHeight(QWIDGETSIZE_MAX);
        form->setMinimumHeight(0);
        form->confirmButton()->setText(QStringLiteral("确认发货"));
        form->confirmButton()->setObjectName(QStringLiteral("batchShip"));
        // No orders to ship is refused like an empty delivery, before anything is handed over.
        form->setRefusal(
            [logic]() -> QString { return logic ? logic->shipRefusal() : QStringLiteral("发货信息不完整"); });
        v->addWidget(form, 1);
        return area;
    }

    // Turns null when the controller is destroyed, which is why rebuild() tests it first. The area
    // builders use it untested and rely on being called from there.
    QPointer<CrowdBatchShippingLogic> _logic;
    SheetRequest _request;
    QWidget* _content;
    // -1 matches no step, so the first rebuild always draws.
    int _shownStep = -1;
};

// Returns null when no controller is registered. Otherwise the new view has no parent yet, and the
// caller takes it over.
const SheetRegistration kCrowdBatchShippingSheet("CrowdBatchShippingView",
                                                 [](const SheetRequest& request) -> QWidget* {
                                                     auto* logic = di().find<CrowdBatchShippingLogic>();
                                                     if (!logic)
                                                         return nullptr;
                                                     return new CrowdBatchShippingView(logic, request);
                                                 });

} // namespace

} // namespace kavri
