#include "kavri_app/pages/home/publish/goods/type_select/product_release_standards_dialog.h"

#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/standardized_documents.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/theme/goods_publish_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace gsd = goods_publish_style;

constexpr int kStandardsBodyMax = 400;

const SheetRegistration
    kStandardsSheet("ProductReleaseStandardsDialog", [](const SheetRequest& request) -> QWidget* {
        return new ProductReleaseStandardsDialog(
            request.values.value(QStringLiteral("documentId")).toString(), request.close);
    });

} // namespace

ProductReleaseStandardsDialog::ProductReleaseStandardsDialog(QString documentId, PanelClose onDismiss,
                                                             QWidget* parent)
    : QWidget(parent), _onDismiss(std::move(onDismiss)) {
    setObjectName(QStringLiteral("ProductReleaseStandardsDialog"));
    fillBackground(this, gsd::card());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(gsd::inset, 14, gsd::inset, 20);
    v->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName(QStringLiteral("standardsClose"));
    close->setFixedSize(24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:12px;color:%1;font-size:11px;}")
            .arg(gsd::muted().name()));
    connect(close, &QPushButton::clicked, this, [this] { dismiss(); });
    head->addSpacing(24);
    // While the document is on its way (or did not come) the sheet says what it is about to show.
    _title = textLabel(QStringLiteral("加载中..."), gsd::titleFontSize, gsd::ink(), true);
    _title->setAlignment(Qt::AlignCenter);
    head->addWidget(_title, 1);
    head->addWidget(close);
    v->addLayout(head);
    _content = new QTextBrowser;
    _content->setObjectName(QStringLiteral("standardsBody"));
    _content->setTextInteractionFlags(Qt::NoTextInteraction);
    _content->setFrameShape(QFrame::NoFrame);
    _content->setMaximumHeight(kStandardsBodyMax);
    _content->setMinimumHeight(120);
    v->addWidget(_content, 1);
    auto* ok = primaryButton(QStringLiteral("我知道了"), nullptr, 40);
    ok->setObjectName(QStringLiteral("standardsOk"));
    connect(ok, &QPushButton::clicked, this, [this] { dismiss(); });
    v->addWidget(ok);
    spawn(initData(QPointer<ProductReleaseStandardsDialog>(this), std::move(documentId)));
}

QCoro::Task<void> ProductReleaseStandardsDialog::initData(QPointer<ProductReleaseStandardsDialog> self,
                                                          QString id) {
    auto request = accountApi().documentsInfo(id);
    const std::optional<StandardizedDocuments> document = co_await std::move(request);
    if (!self)
        co_return;
    self->_loaded = true;
    if (document) {
        self->_title->setText(document->Title.value_or(QString()));
        self->_content->setMarkdown(document->Contents.value_or(QString()));
    } else {
        self->_title->setText(QString());
    }
    Q_EMIT self->loaded();
}

void ProductReleaseStandardsDialog::dismiss() {
    if (_onDismiss)
        _onDismiss();
}

} // namespace kavri

#include "moc_product_release_standards_dialog.cpp"
