#pragma once
// One of the service's standard documents in a sheet: its title, its body as Markdown in an area
// that scrolls past 400 pixels, and "我知道了". Reading it is optional; closing records nothing.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTextBrowser;

namespace kavri {

class ProductReleaseStandardsDialog final : public QWidget {
    Q_OBJECT
public:
    // `onDismiss` closes it (the opener's sheet or column); without one it has nothing to close.
    ProductReleaseStandardsDialog(QString documentId, PanelClose onDismiss, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return _title; }
    QTextBrowser* content() const { return _content; }
    bool isLoaded() const { return _loaded; }
    void dismiss();

Q_SIGNALS:
    void loaded();

private:
    static QCoro::Task<void> initData(QPointer<ProductReleaseStandardsDialog> self, QString id);

    PanelClose _onDismiss;
    QLabel* _title;
    QTextBrowser* _content;
    bool _loaded = false;
};

} // namespace kavri
