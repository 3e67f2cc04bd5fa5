#pragma once
// The general design tool's page: the title bar with its leaving rule, one screen per step
// (upload area, the placed artwork with its layer toolbar, a layer's editing panel, the saved
// preview) and the sheet "保存并预览" that confirms and hands the design over.
#include "kavri_app/pages/home/factory/design/design_general_logic.h"
#include "kavri_app/pages/home/factory/design/general/design_widgets.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavri {

class DesignCanvas;

class DesignGeneralView final : public QWidget {
    Q_OBJECT
public:
    explicit DesignGeneralView(DesignGeneralLogic* logic, QWidget* parent = nullptr);
    DesignGeneralLogic* logic() const { return _logic; }
    DesignScreen* screen() const { return _screen; }
    void back();

private:
    void rebuild();

    QPointer<DesignGeneralLogic> _logic;
    QWidget* _body;
    DesignScreen* _screen = nullptr;
    // What the screen was built for: the step, the edited layer and the panel's mode.
    int _builtFor = -1;
};

// The upload screen's "保存": the captures, the required-layer checks, then the sheet.
void designSaveOnTap(QWidget* context, DesignGeneralLogic* logic);

class DesignGeneralPreviewBottomSheet final : public QWidget {
    Q_OBJECT
public:
    DesignGeneralPreviewBottomSheet(DesignGeneralLogic* logic, std::function<void()> close,
                                    QWidget* parent = nullptr);
    DesignCanvas* previewBox() const { return _box; }
    QLabel* label() const { return _label; }
    QPushButton* confirmButton() const { return _confirm; }
    void confirm();

private:
    QCoro::Task<void> runConfirm();
    QCoro::Task<void> render();

    QPointer<DesignGeneralLogic> _logic;
    std::function<void()> _close;
    DesignCanvas* _box;
    QLabel* _label;
    QPushButton* _confirm;
    QImage _shown;
    QSizeF _renderedFor;
    bool _busy = false;
};

} // namespace kavri
