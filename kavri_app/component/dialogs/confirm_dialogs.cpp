/*
 * Builds three question panels out of a DialogSurface, some text and a DialogActionBar, whose wire
 * call receives both the close callback and the confirm callback. The show functions wrap each
 * constructor in a builder that takes the close callback, and hand it to showDialogFor. askConfirm
 * turns the plain question into an awaited bool: the confirm callback and the dialog's destruction
 * share one Answer, and whichever reports first settles it. A typed name travels in a shared
 * string, so the callback does not need the field.
 */
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QKeyEvent>
#include <QPromise>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kMessageLines = 3;

// Keeps the whole message in _full and shows as much of it as three lines hold. A resize cuts
// again from _full, not from the text on show, so a label that grows gets back the words it had
// lost.
class ElidedMessage final : public Label {
public:
    ElidedMessage(QString text, QColor color) : _full(std::move(text)) {
        setFont(dialogFont(DialogMetrics::textM, true));
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, color);
        setPalette(pal);
        setAlignment(Qt::AlignCenter);
        setText(_full);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The text is cut to the width less both side margins. The floor of 1 keeps that width
        // positive while the label is still narrower than the two margins together.
        setText(emoji::elidedLines(_full, font(), std::max(1, width() - 2 * DialogMetrics::sideMargin),
                                   kMessageLines)
                    .join(QLatin1Char('\n')));
        QLabel::resizeEvent(event);
    }

private:
    QString _full;
};

} // namespace

ConfirmDialog::ConfirmDialog(QString message, std::optional<QString> confirmText,
                             std::function<void()> onConfirm, PanelClose close, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    // White in both themes: the question must stand out over a dark page as well.
    auto* top = new DialogSurface(DialogColors::white, DialogMetrics::confirmRadius, 0, this);
    auto* topLayout = new QVBoxLayout(top);
    _message = new ElidedMessage(std::move(message), DialogColors::black);
    topLayout->addWidget(_message);
    _bar = new DialogActionBar(confirmText.value_or(QStringLiteral("确认")), DialogMetrics::slimBarHeight,
                               DialogMetrics::confirmRadius, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top, 1);
    layout->addWidget(_bar);
    _bar->wire(close, onConfirm);
}

QSize ConfirmDialog::sizeHint() const {
    // One fifth of the height the dialog is shown in.
    const QWidget* host = parentWidget() ? parentWidget() : this;
    // Climbs until the host's parent is a window or missing, or until the host is the one named
    // windowDialog. A dialog without a parent measures itself.
    while (host->parentWidget() && !host->parentWidget()->isWindow() &&
           host->objectName() != QLatin1String("windowDialog"))
        host = host->parentWidget();
    // A host 800 high gives 160. The floor of three slim bars keeps room for the question above
    // the bar in a low host: if three bars come to more than a fifth, they win.
    const int h = std::max(host->height() / 5, DialogMetrics::slimBarHeight * 3);
    return {DialogMetrics::widthCap, h};
}

ConfirmContentDialog::ConfirmContentDialog(QString title, QString content, std::optional<QString> confirmText,
                                           std::function<void()> onConfirm, PanelClose close, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("confirmContentDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* card =
        new DialogSurface(colors.container, DialogMetrics::cardRadius, DialogMetrics::cardRadius, this);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                                   DialogMetrics::sideMargin, 0);
    cardLayout->setSpacing(ThemeMetrics::spacingS);
    auto* titleLabel = dialogLabel(title, colors.baseTitleColor, dialogFont(DialogMetrics::textM, true));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    auto* contentLabel = dialogLabel(content, colors.baseTitleColor, dialogFont(DialogMetrics::textXs));
    contentLabel->setAlignment(Qt::AlignCenter);
    contentLabel->setWordWrap(true);
    cardLayout->addWidget(titleLabel);
    cardLayout->addWidget(contentLabel);
    cardLayout->addSpacing(DialogMetrics::sideMargin);
    _bar = new DialogActionBar(confirmText.value_or(QStringLiteral("确认")), DialogMetrics::barHeight,
                               DialogMetrics::cardRadius, card);
    // With no side margins the bar reaches both edges of the card; the labels carry the side
    // margins themselves, in the two calls below.
    cardLayout->setContentsMargins(0, DialogMetrics::sideMargin, 0, 0);
    titleLabel->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    contentLabel->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    cardLayout->addWidget(_bar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    _bar->wire(close, onConfirm);
}

ConfirmTextDialog::ConfirmTextDialog(QString title, std::optional<QString> initialText,
                                     std::function<void(const QString&)> onConfirm, PanelClose close,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("confirmTextDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* card =
        new DialogSurface(colors.container, DialogMetrics::cardRadius, DialogMetrics::cardRadius, this);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, DialogMetrics::sideMargin, 0, 0);
    auto* titleLabel = dialogLabel(title, colors.baseTitleColor, dialogFont(DialogMetrics::textL, true));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    _field = new QLineEdit(card);
    _field->setObjectName(QStringLiteral("confirmTextField"));
    _field->setFont(dialogFont(DialogMetrics::textM));
    _field->setPlaceholderText(QStringLiteral("请输入"));
    limitCharacters(_field, DialogMetrics::textLimit);
    _field->setFrame(false);
    _field->setTextMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    QPalette pal = _field->palette();
    pal.setColor(QPalette::Base, colors.container);
    pal.setColor(QPalette::Text, colors.baseTitleColor);
    pal.setColor(QPalette::PlaceholderText, DialogColors::hint);
    _field->setPalette(pal);
    if (initialText)
        _field->setText(*initialText);
    cardLayout->addWidget(titleLabel);
    cardLayout->addSpacing(ThemeMetrics::spacingS);
    cardLayout->addWidget(_field);
    cardLayout->addSpacing(ThemeMetrics::spacingS);
    _bar = new DialogActionBar(QStringLiteral("确认"), DialogMetrics::barHeight, DialogMetrics::cardRadius,
                               card);
    cardLayout->addWidget(_bar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Enter in the field does not confirm: naming needs a deliberate click.
    auto text = std::make_shared<QString>();
    // The last callback copies the field into the shared string, and the confirm callback reads
    // only that string. It holds no pointer to the dialog, so it can still run when the dialog and
    // its field are gone; the copy has to be made before then. An unset onConfirm is skipped.
    _bar->wire(
        close,
        [text, onConfirm] {
            if (onConfirm)
                onConfirm(*text);
        },
        [this, text] { *text = _field->text(); });
}

void showConfirmDialog(QWidget* context, const QString& message, std::function<void()> onConfirm,
                       std::optional<QString> confirmText) {
    showDialogFor(context, [=](PanelClose close) -> QWidget* {
        return cappedDialog(new ConfirmDialog(message, confirmText, onConfirm, std::move(close)));
    });
}

void showConfirmContentDialog(QWidget* context, const QString& title, const QString& content,
                              std::function<void()> onConfirm, std::optional<QString> confirmText) {
    showDialogFor(context, [=](PanelClose close) -> QWidget* {
        return cappedDialog(
            new ConfirmContentDialog(title, content, confirmText, onConfirm, std::move(close)));
    });
}

void showConfirmTextDialog(QWidget* context, const QString& title,
                           std::function<void(const QString&)> onConfirm,
                           std::optional<QString> initialText) {
    showDialogFor(context, [=](PanelClose close) -> QWidget* {
        auto* dialog = new ConfirmTextDialog(title, initialText, onConfirm, std::move(close));
        dialog->field()->setFocus();
        return cappedDialog(dialog);
    });
}

// A coroutine copies its parameters into its frame, so question and confirmText outlast the
// caller's own strings. The context is used only before the wait, not after it, so that widget may
// go away while the question is open.
QCoro::Task<bool> askConfirm(QWidget* context, QString question, std::optional<QString> confirmText) {
    struct Answer {
        QPromise<bool> promise;
        bool answered = false;
        bool shown = false;
        void give(bool yes) {
            // The first answer wins. After a confirm, give(true) has set the flag and a later
            // give(false) from the destroyed signal returns here, so the promise is started and
            // finished once.
            if (std::exchange(answered, true))
                return;
            // QPromise works in this order: a result added after finish would be dropped, and
            // finish is what lets the co_await below go on.
            promise.start();
            promise.addResult(yes);
            promise.finish();
        }
    };
    // Shared by the builder, both callbacks and this coroutine, so the promise lives until the
    // last of them lets go, whichever of the dialog and the coroutine ends first.
    auto answer = std::make_shared<Answer>();
    QFuture<bool> future = answer->promise.future();
    const PanelBuilder builder = [answer, question, confirmText](PanelClose close) -> QWidget* {
        answer->shown = true;
        auto* dialog = new ConfirmDialog(
            question, confirmText, [answer] { answer->give(true); }, std::move(close));
        // However else it goes (cancel, barrier, the shell closing it), the answer is no.
        QObject::connect(dialog, &QObject::destroyed, [answer] { answer->give(false); });
        return cappedDialog(dialog);
    };
    showDialogFor(context, builder);
    // When the builder did not run there is no dialog, so neither callback would ever answer and
    // the co_await would not return. This needs showDialogFor to run the builder before it
    // returns.
    if (!answer->shown)
        co_return false;
    const bool yes = co_await future;
    co_return yes;
}

} // namespace kavri

#include "moc_confirm_dialogs.cpp"
