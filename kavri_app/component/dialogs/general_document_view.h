#pragma once
// Server documents by number, rendered as Markdown in a page over the window (the dialog that
// waits for its text to be read to the end is document_dialog.h beside it).
#include "kavri_app/models/standardized_documents.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QTextBrowser;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Over the window below its own title bar (a frameless window draws one), so the window can
    // still be moved, maximised and closed while the document shows.
    void placeOverWindow();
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

} // namespace kavri
