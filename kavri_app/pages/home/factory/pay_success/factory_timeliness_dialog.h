#pragma once
// The sheet of a factory product's production-time and craft notes ("工艺时效及其他说明"): the
// notes rendered as Markdown, scrolling within 400 pixels, and "我已知晓". The close mark and
// "我已知晓" run the close it was given (its column's), or close the top route without one.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QWidget>

class QTextBrowser;
class QAbstractButton;

namespace kavri {

class FactoryTimelinessProcessDescriptionDialog final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryTimelinessProcessDescriptionDialog(QString markdown, PanelClose close = {},
                                                       QWidget* parent = nullptr);
    QTextBrowser* notes() const { return _notes; }
    QAbstractButton* knownButton() const { return _known; }
    QAbstractButton* closeButton() const { return _closeButton; }
    void dismiss();

    static constexpr int kNotesMaxHeight = 400;

private:
    PanelClose _close;
    QTextBrowser* _notes;
    QAbstractButton* _known;
    QAbstractButton* _closeButton;
    bool _closed = false;
};

// Shows the sheet in the caller's column when the shell takes it, else across its window.
void showFactoryTimelinessDialog(QWidget* context, const QString& markdown);

} // namespace kavri
