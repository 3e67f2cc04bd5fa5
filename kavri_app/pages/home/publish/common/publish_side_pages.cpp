/*
 * Adapts the publishing forms' plain values to the two side pages and their answers back to plain
 * callbacks. Neither function waits for its page: the callback is captured by value and runs when
 * the page answers.
 */
#include "kavri_app/pages/home/publish/common/publish_side_pages.h"

#include "kavri_app/pages/home/publish/select_view_type/select_view_type.h"
#include "kavri_app/pages/home/publish/topic/manage/manage_topic_view.h"

#include <memory>

namespace kavri {

void openTagManager(QWidget* context, const QStringList& recommended, const QStringList& history,
                    const QStringList& chosen, std::function<void(QStringList, bool)> onDone) {
    // The forms take the sheet's answer on "完成"; until then their own lists stay as they were.
    showManageTopicView(
        context, recommended, std::make_shared<QStringList>(history),
        [onDone](const QStringList& tags, bool cleared) {
            // Calling an empty std::function throws, so a caller that passes no callback is
            // skipped here.
            if (onDone)
                onDone(tags, cleared);
        },
        std::make_shared<QStringList>(chosen));
}

void openVisibilityChooser(QWidget* context, const QString& viewType, bool offerTipping,
                           const QVariant& tipping, bool isOldTipping,
                           std::function<void(QVariantMap)> onDone) {
    SelectViewTypeOptions options;
    options.viewType = viewType;
    options.isTipping = offerTipping;
    options.isOldTipping = isOldTipping;
    // Anything but a map leaves options.tipping at its default.
    if (tipping.typeId() == QMetaType::QVariantMap)
        options.tipping = SelectViewTypeLogic::tierOf(tipping);
    showSelectViewType(context, options, [onDone](const QVariant& answer) {
        if (!onDone)
            return;
        // A page may answer with a full map or with the bare type. A bare "5" becomes {"type":
        // "5"}, which WorkFormLogic::setVisibilityAnswer() reads as tipping off and no tier, since
        // both keys are absent.
        if (answer.typeId() == QMetaType::QVariantMap)
            onDone(answer.toMap());
        else
            onDone(QVariantMap{{QStringLiteral("type"), answer.toString()}});
    });
}

} // namespace kavri
