/*
 * Opens the feature areas' sheets by class name. Each launcher fills a Launch with registry keys,
 * values and callbacks, and launch does the rest: it makes the controller, wraps the callbacks in
 * a SheetRequest and offers one builder to a column or a window. The two tables are read at launch
 * time, so registration has to come first: an unregistered sheet shows as a placeholder, and an
 * unregistered controller is simply not made. Answering and going are separate events joined by
 * one shared State: a result closes the sheet, while cleanup belongs to the sheet's end, however
 * it came.
 */
#include "kavri_app/component/util/dialog_util.h"

#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/framework/ui/window_sheet.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace kavri {

namespace {

// The table is a function-local static, built at its first use, so a static registration object in
// another source file can insert into it before main without depending on initialisation order.
QHash<QString, SheetFactory>& sheets() {
    static QHash<QString, SheetFactory> table;
    return table;
}

QHash<QString, SheetController>& controllers() {
    static QHash<QString, SheetController> table;
    return table;
}

// An unknown name yields a default SheetController whose release is empty, so this does nothing
// for controllers that were not registered.
void releaseController(const QString& controllerClass) {
    if (const SheetController c = controllers().value(controllerClass); c.release)
        c.release();
}

// Consulted only when the launch has no context; with one, the page's column is tried first
// whatever this says.
enum class Presentation { panelElseWindow, window };

struct Launch {
    QString sheet;
    QString controller;          // registered before and released after; "" for none
    bool releaseAfter = true;    // false: the controller outlives the sheet (the reward panel)
    bool freshController = true; // an earlier one is deleted first
    Presentation presentation = Presentation::window;
    WindowSheetOptions window{};
    QVariantMap values;
    SheetResult result;
    std::function<void()> onGone; // after the sheet has gone, however it closed
    // The page that asked: its column takes the sheet when it is in one, else its window does (a
    // page of a reader window or one over the whole window is in no column the shell last used).
    QPointer<QWidget> context;
};

// The active window, else the first visible top-level one, else null, in which case the launch
// ends without a sheet.
QWidget* anchorWindow() {
    if (QWidget* w = QApplication::activeWindow())
        return w;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
        if (w->isVisible())
            return w;
    return nullptr;
}

// Falls back to the placeholder both when no factory is registered and when the factory returns
// null. The result is therefore not null, which launch relies on when it connects to the widget's
// destroyed signal.
QWidget* buildSheet(const Launch& l, const SheetRequest& request) {
    if (const SheetFactory f = sheets().value(l.sheet))
        if (QWidget* w = f(request))
            return w;
    auto* placeholder = new PlaceholderPage(l.sheet);
    placeholder->setMinimumHeight(240);
    return placeholder;
}

void launch(Launch l) {
    // A press beneath an open sheet opens none, and leaves the open sheet's controller alone.
    if (sheet_openers::busy(nullptr)) {
        // Deferred to the event loop, so the caller hears of the end only after its own launcher
        // call has returned. The result callback is not run.
        if (l.onGone)
            QTimer::singleShot(0, qApp, l.onGone);
        return;
    }
    // The controller is made before any sheet is built, so the factory can already look it up. An
    // earlier one goes first unless the launch keeps it; make runs in both cases.
    if (!l.controller.isEmpty()) {
        if (l.freshController)
            releaseController(l.controller);
        if (const SheetController c = controllers().value(l.controller); c.make)
            c.make(l.values);
    }
    // One shared state per sheet: the callback runs once, and the sheet closes before it runs so
    // it may open the next route, sheet or dialog at once.
    struct State {
        std::function<void()> close;
        bool answered = false;
        bool gone = false;
    };
    // Held by shared pointer because the request's closures are copied into the sheet and outlive
    // this function.
    auto state = std::make_shared<State>();
    // An empty name makes the cleanup below skip the release, which is how a kept controller
    // survives its sheet.
    const QString controller = l.releaseAfter ? l.controller : QString();
    // Can be reached from the widget's destroyed signal, from WindowSheet and from the failure
    // branch at the end; the flag lets the first through. The release comes before onGone, so a
    // sheet that onGone opens with the same controller class does not lose its new controller to
    // this cleanup.
    auto gone = [state, controller, onGone = l.onGone] {
        if (state->gone)
            return;
        state->gone = true;
        if (!controller.isEmpty())
            releaseController(controller);
        if (onGone)
            onGone();
    };
    SheetRequest request;
    request.values = l.values;
    // Looks the closer up at call time, as it is filled in only when the builder runs; before
    // that, a call does nothing.
    request.close = [state] {
        if (state->close)
            state->close();
    };
    // The flag is set before closing, so a second call, even one made while the sheet closes, is
    // dropped. Two quick presses on a confirm button thus give one close and one callback. A sheet
    // dismissed without an answer runs no callback at all.
    request.result = [state, result = l.result](const QVariantList& values) {
        if (state->answered)
            return;
        state->answered = true;
        if (state->close)
            state->close();
        if (result)
            result(values);
    };
    const PanelBuilder builder = [l, request, state, gone](PanelClose close) -> QWidget* {
        // Stored before the sheet is built, so a factory may already close through the request.
        state->close = close;
        QWidget* w = buildSheet(l, request);
        // The column hosts are not handed gone, so this signal is what ends a launch there. qApp
        // as the context keeps the connection independent of the page that asked.
        QObject::connect(w, &QObject::destroyed, qApp, [gone] { gone(); });
        return w;
    };
    if (l.context) {
        // A column host does not receive the window options, so a sheet that must not be dismissed
        // carries that wish as a property on its widget.
        const bool keeps = !l.window.dismissible;
        const PanelBuilder inColumn = [builder, keeps](PanelClose close) -> QWidget* {
            QWidget* w = builder(std::move(close));
            if (w && keeps)
                w->setProperty(kSheetStaysOnBarrier, true);
            return w;
        };
        // A false answer falls through to the window sheet below, shown over the context's own
        // window instead of the active one.
        if (showPanelSheetFor(l.context, inColumn))
            return;
    } else if (l.presentation == Presentation::panelElseWindow && showPanelSheetWithoutContext(builder)) {
        return;
    }
    // Without this call the controller made above would stay registered and onGone would not be
    // heard.
    if (!WindowSheet::show(l.context ? l.context->window() : anchorWindow(), builder, l.window, gone))
        gone(); // no window to show it over
}

WindowSheetOptions fixedSheet() {
    return WindowSheetOptions{true, false};
}

WindowSheetOptions defaultSheet() {
    return WindowSheetOptions{false, true};
}

} // namespace

// Only the class name of this Launch is used: no controller is made, and the caller supplies
// working result and close functions in the request.
QWidget* buildRegisteredSheet(const QString& sheetClass, const SheetRequest& request) {
    Launch l;
    l.sheet = sheetClass;
    return buildSheet(l, request);
}

// A second registration under the same name replaces the first.
void registerSheet(const QString& sheetClass, SheetFactory factory) {
    sheets().insert(sheetClass, std::move(factory));
}

void registerSheetController(const QString& controllerClass, SheetController controller) {
    controllers().insert(controllerClass, std::move(controller));
}

SheetRegistration::SheetRegistration(const char* sheetClass, SheetFactory factory) {
    registerSheet(QString::fromLatin1(sheetClass), std::move(factory));
}

SheetControllerRegistration::SheetControllerRegistration(const char* controllerClass,
                                                         SheetController controller) {
    registerSheetController(QString::fromLatin1(controllerClass), std::move(controller));
}

void DialogUtil::showCommentsEmojiPage(SheetResult onSend, bool isAudio,
                                       std::optional<QString> replyMemberName, const QWidget* context) {
    Launch l;
    // The cast only satisfies QPointer<QWidget>; launch uses the page to find its column and
    // window.
    l.context = const_cast<QWidget*>(context);
    l.sheet = QStringLiteral("CommentsEmojiPage");
    l.controller = QStringLiteral("CommentsEmojiController");
    l.presentation = Presentation::panelElseWindow;
    l.values = {{QStringLiteral("isAudio"), isAudio}};
    // Without a name the key is left out instead of being set empty.
    if (replyMemberName)
        l.values.insert(QStringLiteral("replyMemberName"), *replyMemberName);
    l.result = std::move(onSend);
    launch(std::move(l));
}

void DialogUtil::showOCIdentityDialog(SheetResult onSelect, const QString& chosenOcId) {
    Launch l;
    l.sheet = QStringLiteral("SelectOCIdentityDialog");
    l.window = fixedSheet();
    l.values = {{QStringLiteral("ocId"), chosenOcId}};
    l.result = std::move(onSelect);
    launch(std::move(l));
}

void DialogUtil::showAudioRecordBottomSheet(SheetResult onSend, bool isKeyboard,
                                            std::function<void()> onClose) {
    Launch l;
    l.sheet = QStringLiteral("AudioRecordBottomSheet");
    l.presentation = Presentation::panelElseWindow;
    l.values = {{QStringLiteral("isKeyboard"), isKeyboard}};
    l.result = std::move(onSend);
    // Also runs when the recorder could not open because another sheet was up, so a caller may
    // reset its state there.
    l.onGone = std::move(onClose);
    launch(std::move(l));
}

void DialogUtil::showDynamicAddVoteBottomSheet(const QString& endTime, SheetResult onConfirm,
                                               const QVariantList& pollTitles, const QString& pollType,
                                               QWidget* context) {
    Launch l;
    l.context = context;
    l.sheet = QStringLiteral("DynamicAddVoteBottomSheet");
    l.values = {{QStringLiteral("endDayTime"), endTime},
                {QStringLiteral("pollTitles"), pollTitles},
                {QStringLiteral("pollType"), pollType}};
    l.result = std::move(onConfirm);
    launch(std::move(l));
}

void DialogUtil::showGoodsSpecSetupBottomSheet(const QString& feeType, const QVariantList& specs,
                                               const QVariantList& skus, SheetResult onSave, int pageIndex,
                                               QWidget* context) {
    Launch l;
    l.context = context;
    l.sheet = QStringLiteral("GoodsSpecSetupView");
    l.controller = QStringLiteral("GoodsSpecSetupLogic");
    l.window = fixedSheet();
    // Value copies: the sheet edits its own lists.
    l.values = {{QStringLiteral("feeType"), feeType},
                {QStringLiteral("specs"), QVariantList(specs)},
                {QStringLiteral("skus"), QVariantList(skus)},
                {QStringLiteral("pageIndex"), pageIndex}};
    l.result = std::move(onSave);
    launch(std::move(l));
}

void DialogUtil::showReplyAskDialog(SheetResult onReply, const QString& askedOcName) {
    Launch l;
    l.sheet = QStringLiteral("ReplyCommentView");
    l.values = {{QStringLiteral("name"), askedOcName}};
    l.result = std::move(onReply);
    launch(std::move(l));
}

// No result is set, so an answer from this sheet merely closes it.
void DialogUtil::showCrowdCheckoutBottomSheet(const QVariantList& tiers, const QString& refundDeadline,
                                              const QWidget* context) {
    Launch l;
    l.context = const_cast<QWidget*>(context);
    l.presentation = Presentation::panelElseWindow;
    l.sheet = QStringLiteral("CrowdCheckoutView");
    l.controller = QStringLiteral("CrowdCheckoutLogic");
    l.values = {{QStringLiteral("tiers"), tiers}, {QStringLiteral("refundDeadline"), refundDeadline}};
    launch(std::move(l));
}

// The values map goes to the controller's make and to the sheet's factory alike.
void DialogUtil::showCrowdBatchShippingBottomSheet(const QString& campaignId, SheetResult onShip) {
    Launch l;
    l.sheet = QStringLiteral("CrowdBatchShippingView");
    l.controller = QStringLiteral("CrowdBatchShippingLogic");
    l.values = {{QStringLiteral("id"), campaignId}};
    l.result = std::move(onShip);
    launch(std::move(l));
}

void DialogUtil::showComicChapterBottomSheet(const QVariant& localComic, const QVariantList& chapters,
                                             const QString& name, SheetResult onChapter, QWidget* context) {
    Launch l;
    l.context = context;
    l.sheet = QStringLiteral("ComicCataloguePage");
    l.controller = QStringLiteral("ComicCatalogueLogic");
    // Over the comic that asked, in its column when it is in one.
    l.presentation = Presentation::panelElseWindow;
    l.window = defaultSheet();
    l.values = {{QStringLiteral("localComic"), localComic},
                {QStringLiteral("chapters"), chapters},
                {QStringLiteral("name"), name}};
    l.result = std::move(onChapter);
    launch(std::move(l));
}

void DialogUtil::showPlanList(SheetResult onPick) {
    Launch l;
    l.sheet = QStringLiteral("MyPlanBottomSheetView");
    l.controller = QStringLiteral("MyPlanBottomSheetLogic");
    l.presentation = Presentation::panelElseWindow;
    l.result = std::move(onPick);
    launch(std::move(l));
}

// With both flags off, launch does not release this controller before or after the panel; a
// registered make still receives the new ocId at each opening.
void DialogUtil::showRewardPanel(const QString& ocId) {
    Launch l;
    l.sheet = QStringLiteral("RewardPanelView");
    l.controller = QStringLiteral("RewardPanelLogic");
    l.freshController = false; // made on its first lookup and kept
    l.releaseAfter = false;
    l.values = {{QStringLiteral("ocId"), ocId}};
    launch(std::move(l));
}

void DialogUtil::showComicCateBottomSheet(const QStringList& chosen, SheetResult onConfirm) {
    Launch l;
    l.sheet = QStringLiteral("ComicCateDialog");
    l.controller = QStringLiteral("ComicCateLogic");
    // Stored as a QStringList, not a QVariantList.
    l.values = {{QStringLiteral("chosen"), QStringList(chosen)}};
    l.result = std::move(onConfirm);
    launch(std::move(l));
}

void DialogUtil::showComicChapterNoBottomSheet(const QString& chapterNo, const QString& anthologyId,
                                               SheetResult onPick) {
    Launch l;
    l.sheet = QStringLiteral("ComicChapterNoDialog");
    l.controller = QStringLiteral("ComicChapterNoLogic");
    l.window = defaultSheet();
    l.values = {{QStringLiteral("anthologyId"), anthologyId}, {QStringLiteral("chapterNo"), chapterNo}};
    l.result = std::move(onPick);
    launch(std::move(l));
}

} // namespace kavri
