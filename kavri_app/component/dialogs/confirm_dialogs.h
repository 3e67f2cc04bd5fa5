#pragma once
// The three small questions pages ask before they act: a plain question, a title with an
// explanation, and a title with a one-line name field. None of them changes anything itself:
// each closes, then calls its caller back when the user confirmed.
#include "kavri_app/component/dialogs/dialog_kit.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>

namespace kavri {

class ConfirmDialog final : public QWidget {
    Q_OBJECT
public:
    ConfirmDialog(QString message, std::optional<QString> confirmText, std::function<void()> onConfirm,
                  PanelClose close, QWidget* parent = nullptr);
    DialogActionBar* bar() const { return _bar; }
    QLabel* messageLabel() const { return _message; }
    QSize sizeHint() const override;

private:
    QLabel* _message;
    DialogActionBar* _bar;
};

class ConfirmContentDialog final : public QWidget {
    Q_OBJECT
public:
    ConfirmContentDialog(QString title, QString content, std::optional<QString> confirmText,
                         std::function<void()> onConfirm, PanelClose close, QWidget* parent = nullptr);
    DialogActionBar* bar() const { return _bar; }

private:
    DialogActionBar* _bar;
};

class ConfirmTextDialog final : public QWidget {
    Q_OBJECT
public:
    ConfirmTextDialog(QString title, std::optional<QString> initialText,
                      std::function<void(const QString&)> onConfirm, PanelClose close,
                      QWidget* parent = nullptr);
    DialogActionBar* bar() const { return _bar; }
    QLineEdit* field() const { return _field; }

private:
    QLineEdit* _field;
    DialogActionBar* _bar;
};

// Shown in the caller's column, else over its window (a barrier tap closes without calling back).
void showConfirmDialog(QWidget* context, const QString& message, std::function<void()> onConfirm,
                       std::optional<QString> confirmText = std::nullopt);
void showConfirmContentDialog(QWidget* context, const QString& title, const QString& content,
                              std::function<void()> onConfirm,
                              std::optional<QString> confirmText = std::nullopt);
void showConfirmTextDialog(QWidget* context, const QString& title,
                           std::function<void(const QString&)> onConfirm,
                           std::optional<QString> initialText = std::nullopt);

// The plain question as an answer to wait for: true on the confirm label, false when the dialog
// went any other way (or could not be shown, having no window).
QCoro::Task<bool> askConfirm(QWidget* context, QString question,
                             std::optional<QString> confirmText = std::nullopt);

} // namespace kavri
