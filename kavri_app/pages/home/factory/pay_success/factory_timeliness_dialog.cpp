/*
 * Shows a block of Markdown notes in a dialog and gives its two buttons one shared way out.
 * showFactoryTimelinessDialog hands a builder to showSheetFor, which calls it with a close
 * callback that the widget keeps for its whole life. Both buttons end in dismiss(), which runs
 * that callback or, if there is none, goes back one route.
 */
#include "kavri_app/pages/home/factory/pay_success/factory_timeliness_dialog.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/vip_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kavri {

FactoryTimelinessProcessDescriptionDialog::FactoryTimelinessProcessDescriptionDialog(QString markdown,
                                                                                     PanelClose close,
                                                                                     QWidget* parent)
    : QWidget(parent), _close(std::move(close)) {
    setObjectName(QStringLiteral("factoryTimelinessDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* surface = new DialogSurface(vip_style::card(), 16, 0, this);
    outer->addWidget(surface);
    auto* v = new QVBoxLayout(surface);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(12);
    auto* head = new QHBoxLayout;
    QLabel* title = textLabel(QStringLiteral("工艺时效及其他说明"), 16, vip_style::ink(), true, surface);
    head->addWidget(title, 1);
    auto* closeMark = new QPushButton(QStringLiteral("×"), surface);
    closeMark->setObjectName(QStringLiteral("timelinessClose"));
    closeMark->setFlat(true);
    closeMark->setCursor(Qt::PointingHandCursor);
    closeMark->setFixedSize(32, 32);
    closeMark->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:22px;color:") +
                                     vip_style::muted().name() + QStringLiteral(";}")));
    connect(closeMark, &QPushButton::clicked, this, [this] { dismiss(); });
    head->addWidget(closeMark);
    v->addLayout(head);
    _closeButton = closeMark;
    _notes = new QTextBrowser(surface);
    _notes->setObjectName(QStringLiteral("timelinessNotes"));
    _notes->setFrameShape(QFrame::NoFrame);
    // By default a QTextBrowser follows a clicked link itself and would replace the notes with the
    // link's target.
    _notes->setOpenLinks(false);
    _notes->setMarkdown(markdown);
    _notes->setMaximumHeight(kNotesMaxHeight);
    // As tall as the notes, up to the limit; longer notes scroll.
    _notes->document()->setTextWidth(360);
    // The height depends on where the lines wrap, so the text width has to be set before the size
    // is read. Notes 200 pixels high give a minimum of 208; at 500 the minimum is 400, equal to
    // the maximum, and the rest scrolls.
    _notes->setMinimumHeight(std::min<int>(kNotesMaxHeight, int(_notes->document()->size().height()) + 8));
    v->addWidget(_notes);
    auto* known = new QPushButton(QStringLiteral("我已知晓"), surface);
    known->setObjectName(QStringLiteral("timelinessKnown"));
    known->setCursor(Qt::PointingHandCursor);
    known->setMinimumHeight(vip_style::buttonHeight);
    known->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + vip_style::accent.name() +
                                 QStringLiteral(";color:") + vip_style::onAccent.name() +
                                 QStringLiteral(";border:none;border-radius:22px;font-size:15px;}")));
    connect(known, &QPushButton::clicked, this, [this] { dismiss(); });
    v->addWidget(known);
    _known = known;
}

void FactoryTimelinessProcessDescriptionDialog::dismiss() {
    // exchange sets the flag and returns its old value, so a second click while the dialog is
    // still closing stops here. Without it the fallback below could take a second route off the
    // stack.
    if (std::exchange(_closed, true))
        return;
    if (_close)
        _close();
    else
        navigation().back();
}

void showFactoryTimelinessDialog(QWidget* context, const QString& markdown) {
    // The builder holds its own copy of the text, so it does not depend on how long the caller's
    // string lives.
    showSheetFor(
        context,
        [markdown](PanelClose close) -> QWidget* {
            return new FactoryTimelinessProcessDescriptionDialog(markdown, std::move(close));
        },
        true);
}

} // namespace kavri

#include "moc_factory_timeliness_dialog.cpp"
