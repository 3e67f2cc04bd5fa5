#pragma once
// One-line launchers for the sheets of the feature areas (comment input, voice recorder, OC
// pickers, vote editor, goods specifications, crowdfunding checkout and shipping, comic
// catalogue and categories, the plan picker). A launcher prepares the sheet's controller, shows
// the sheet (in the desktop column used last where it says so, else over the window), hands the
// caller's callback to the sheet and releases the controller when the sheet has gone.
//
// Sheets and controllers belong to their features, which register them by name below; until a
// feature has, its sheet shows the placeholder. Results reach the caller only through its
// callback, which runs once, after the sheet has started to close.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

// What a sheet hands back: its values in the order its launcher documents.
using SheetResult = std::function<void(const QVariantList& values)>;

struct SheetRequest {
    QVariantMap values;          // the launcher's arguments
    SheetResult result;          // the caller's callback (closes the sheet first, runs once)
    std::function<void()> close; // closes the sheet
};

using SheetFactory = std::function<QWidget*(const SheetRequest& request)>;
// A sheet's controller: `make` registers a fresh one from the launcher's values, `release`
// deletes it (an earlier one before a launch, and this one once the sheet has gone).
struct SheetController {
    std::function<void(const QVariantMap& values)> make;
    std::function<void()> release;
};

void registerSheet(const QString& sheetClass, SheetFactory factory);
void registerSheetController(const QString& controllerClass, SheetController controller);

// The registered sheet of that class for the request, else the honest placeholder.
QWidget* buildRegisteredSheet(const QString& sheetClass, const SheetRequest& request);

struct SheetRegistration {
    SheetRegistration(const char* sheetClass, SheetFactory factory);
};
struct SheetControllerRegistration {
    SheetControllerRegistration(const char* controllerClass, SheetController controller);
};

class DialogUtil {
public:
    // Hands the text, the mentioned members and the voice clip (or none). `context`, the page that
    // asks: the sheet opens over it, in its column when it is in one, over its window otherwise.
    static void showCommentsEmojiPage(SheetResult onSend, bool isAudio = true,
                                      std::optional<QString> replyMemberName = std::nullopt,
                                      const QWidget* context = nullptr);
    // Hands the chosen OC's id and name. Not dismissible, not draggable.
    static void showOCIdentityDialog(SheetResult onSelect, const QString& chosenOcId);
    // Hands the recording's path and whole seconds (one second or more).
    static void showAudioRecordBottomSheet(SheetResult onSend, bool isKeyboard = true,
                                           std::function<void()> onClose = {});
    // Options as {"id", "PollTitle"} maps; hands poll type, end time, the options in that form and
    // the title.
    // context: the page that asks, whose column takes the sheet (see launch).
    static void showDynamicAddVoteBottomSheet(const QString& endTime, SheetResult onConfirm,
                                              const QVariantList& pollTitles, const QString& pollType,
                                              QWidget* context = nullptr);
    // The logic holds copies: the caller's lists change only through onSave.
    static void showGoodsSpecSetupBottomSheet(const QString& feeType, const QVariantList& specs,
                                              const QVariantList& skus, SheetResult onSave, int pageIndex = 0,
                                              QWidget* context = nullptr);
    static void showReplyAskDialog(SheetResult onReply, const QString& askedOcName);
    // Over the page that asked (`context`), in its column when it is in one.
    static void showCrowdCheckoutBottomSheet(const QVariantList& tiers, const QString& refundDeadline,
                                             const QWidget* context = nullptr);
    static void showCrowdBatchShippingBottomSheet(const QString& campaignId, SheetResult onShip);
    static void showComicChapterBottomSheet(const QVariant& localComic, const QVariantList& chapters,
                                            const QString& name, SheetResult onChapter,
                                            QWidget* context = nullptr);
    static void showPlanList(SheetResult onPick);
    static void showRewardPanel(const QString& ocId);
    static void showComicCateBottomSheet(const QStringList& chosen, SheetResult onConfirm);
    static void showComicChapterNoBottomSheet(const QString& chapterNo, const QString& anthologyId,
                                              SheetResult onPick);
};

} // namespace kavri
