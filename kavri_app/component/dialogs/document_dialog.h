#pragma once
// One server document (rules to accept) that the user reads to the end before confirming.
#include "kavri_app/component/dialogs/dialog_kit.h"

#include <QCoro/QCoroTask>

class QTextBrowser;

namespace kavri {

class GeneralDocumentDialog final : public QWidget {
    Q_OBJECT
public:
    // Loads the document itself unless `load` is false (the caller then calls setDocument).
    GeneralDocumentDialog(QString title, QString documentId, std::function<void()> onConfirm,
                          PanelClose close, bool load = true, QWidget* parent = nullptr);
    void setDocument(const QString& title, const QString& markdown);
    bool reachedEnd() const { return _reachedEnd; }
    QTextBrowser* content() const { return _content; }
    DialogTextButton* confirmButton() const { return _ok; }
    DialogTextButton* cancelButton() const { return _cancel; }
    QLabel* titleLabel() const { return _title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkEnd();
    void refresh();

    std::function<void()> _onConfirm;
    PanelClose _close;
    QLabel* _title;
    QTextBrowser* _content;
    DialogTextButton* _cancel;
    DialogTextButton* _ok;
    bool _hasDocument = false;
    bool _reachedEnd = false;
    OnceGate _gate;
};

void showGeneralDocumentDialog(QWidget* context, const QString& title, const QString& documentId,
                               std::function<void()> onConfirm);

} // namespace kavri
