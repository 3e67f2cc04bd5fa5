#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_page.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/route/page_registry.h"

#include <QVBoxLayout>

namespace kavri {

namespace {

std::unique_ptr<PublishDynamicController> makePublishDynamicController(const RouteInfo& route) {
    return std::make_unique<PublishDynamicController>(route);
}

const PageRegistered kPublishDynamicPage = registerPage<PublishDynamicPage, PublishDynamicController>(
    PageName::PublishDynamicPage, BindingName::PublishDynamicBinding, &makePublishDynamicController);

} // namespace

PublishDynamicPage::PublishDynamicPage(PublishDynamicController* controller, QWidget* parent)
    : QWidget(parent), _c(controller), _composer(controller ? new ComposerView(controller, this) : nullptr) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without its controller (a binding that made none) the page stays empty.
    if (_composer)
        column->addWidget(_composer);
}

bool PublishDynamicPage::handleBack(QWidget*, QPoint) {
    const QPointer<PublishDynamicPage> self(this);
    if (!askBeforeLeaving([self] {
            if (self)
                self->leave();
        }))
        leave();
    return true;
}

bool PublishDynamicPage::askBeforeLeaving(std::function<void()> proceed) {
    if (!_c || !_c->hasContent())
        return false;
    // A second way out while the sheet is open waits for the sheet's answer.
    if (!_sheet)
        openLeaveSheet(std::move(proceed));
    return true;
}

void PublishDynamicPage::leave() {
    closePanelPage(this);
}

void PublishDynamicPage::openLeaveSheet(std::function<void()> leaving) {
    const QPointer<PublishDynamicPage> self(this);
    QList<cards::SheetEntry> entries;
    entries.append({QStringLiteral("放弃编辑"), QString(), {}, [self, leaving] {
                        if (!self)
                            return;
                        if (self->_c)
                            self->_c->discardDraft();
                        leaving();
                    }});
    entries.append(
        {QStringLiteral("临时保存"), QString(), {}, [self, leaving] { spawn(keepAndLeave(self, leaving)); }});
    // Over the page, in its column when it is in one, as every sheet of a page opens. "取消" and
    // a tap beside the sheet keep the page.
    showSheetFor(
        this,
        [self, entries](PanelClose close) -> QWidget* {
            auto* sheet = new cards::ActionSheet(entries, std::move(close));
            if (self)
                self->_sheet = sheet;
            return sheet;
        },
        false);
}

QCoro::Task<void> PublishDynamicPage::keepAndLeave(QPointer<PublishDynamicPage> self,
                                                   std::function<void()> leaving) {
    if (!self || !self->_c)
        co_return;
    feedback().showLoading();
    auto storing = self->_c->storeDraft();
    const bool stored = co_await std::move(storing);
    feedback().dismissLoading();
    if (!self)
        co_return;
    if (!stored) {
        // The page stays with everything on it; nothing was lost.
        feedback().toast(QStringLiteral("草稿保存失败"), ToastKind::Error);
        co_return;
    }
    leaving();
}

} // namespace kavri

#include "moc_publish_dynamic_page.cpp"
