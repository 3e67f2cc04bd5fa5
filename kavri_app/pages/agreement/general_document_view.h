#pragma once
// Server documents by number, rendered as Markdown: a page over the window, and the dialog
// whose confirmation waits until the text has been read to its end.
#include "kavri_app/models/standardized_documents.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QTextBrowser;
class QPushButton;
class QLabel;

namespace kavri {

class TitleBar;

// Loads document `id`; shows `title` until it has arrived (and when it cannot be loaded).
class GeneralDocumentView final : public QWidget {
    Q_OBJECT
public:
    GeneralDocumentView(QString title, QString id, QWidget* parent = nullptr);
    // Pushes the page over the window; its back arrow closes it.
    static GeneralDocumentView* open(QWidget* window, const QString& title, const QString& id);

    const std::optional<StandardizedDocuments>& document() const { return _document; }
    QString shownTitle() const;
    QTextBrowser* body() const { return _body; }
    bool loaded() const { return _loaded; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void initData();
    // A named coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
    static QCoro::Task<void> load(QPointer<GeneralDocumentView> self, QString id);
    void rebuild();

    QString _title;
    QString _id;
    std::optional<StandardizedDocuments> _document;
    bool _loaded = false;
    TitleBar* _bar;
    QTextBrowser* _body;
};

// The activity hosting notice (document "17") with "取消" and "我知道了".
class GeneralDocumentDialog final : public QWidget {
    Q_OBJECT
public:
    GeneralDocumentDialog(QWidget* window, QString title, QString id, std::function<void()> onConfirm);
    static GeneralDocumentDialog* open(QWidget* window, const QString& title, const QString& id,
                                       std::function<void()> onConfirm);

    bool readToEnd() const { return _readToEnd; }
    bool loaded() const { return _loaded; }
    QTextBrowser* body() const { return _body; }
    QPushButton* confirmButton() const { return _confirm; }
    QPushButton* cancelButton() const { return _cancel; }
    QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void initData();
    // A named coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
    static QCoro::Task<void> load(QPointer<GeneralDocumentDialog> self, QString id);
    void rebuild();
    void checkEnd();
    void layoutPanel();

    QString _title;
    QString _id;
    std::function<void()> _onConfirm;
    std::optional<StandardizedDocuments> _document;
    bool _loaded = false;
    bool _readToEnd = false;
    QWidget* _panel;
    QLabel* _heading;
    QTextBrowser* _body;
    QPushButton* _cancel;
    QPushButton* _confirm;
};

} // namespace kavri
