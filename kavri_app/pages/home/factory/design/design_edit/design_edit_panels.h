#pragma once
// The four layer panels of the general design tool's edit step: the artwork (move, scale, rotate,
// replace), the white ink and the knife line (added at the artwork's exact pixel size, drawn with
// its transform) and the background (own position and scale, never rotated). Each works on the
// layer's temporary set; "编辑完成" commits, the confirmed exit discards.
#include "kavri_app/pages/home/factory/design/design_general_logic.h"
#include "kavri_app/pages/home/factory/design/general/design_widgets.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QSlider;
class QStackedLayout;
class QVBoxLayout;

namespace kavri {

// The scale slider's and gestures' range.
inline constexpr double kDesignMinScale = 0.5;
inline constexpr double kDesignMaxScale = 3.0;
double clampDesignScale(double factor);

// What the panels share: the exit row, the canvas or add area, the band and the bottom bar.
class DesignEditPanel : public DesignScreen {
    Q_OBJECT
public:
    explicit DesignEditPanel(DesignGeneralLogic* logic, QWidget* parent = nullptr);
    QPushButton* exitButton() const { return _exit; }
    DesignCanvas* canvas() const { return _canvas; }
    // The exit after "退出后你的操作将不会被保存，确认退出吗？".
    virtual void discard() = 0;
    virtual void done() = 0;

protected:
    void addExitRow();
    DesignCanvas* makeCanvas(DesignCanvas::Paint paint);
    void wireGestures(bool background);

    QPointer<DesignGeneralLogic> _logic;
    QVBoxLayout* _column;
    QPushButton* _exit = nullptr;
    DesignCanvas* _canvas = nullptr;
};

class DesignViewEditPicture final : public DesignEditPanel {
    Q_OBJECT
public:
    explicit DesignViewEditPicture(DesignGeneralLogic* logic, QWidget* parent = nullptr);
    void refresh() override;
    void discard() override;
    void done() override;
    QSlider* scaleSlider() const { return _scale; }
    QSlider* rotationSlider() const { return _rotation; }
    QPushButton* replaceButton() const { return _replace; }
    QPushButton* doneButton() const { return _done; }

private:
    QSlider* _scale;
    QSlider* _rotation;
    QPushButton* _resetScale;
    QPushButton* _resetRotation;
    QPushButton* _replace;
    QPushButton* _done;
};

// The white-ink and knife-line panels differ only in their layer and texts.
class DesignLayerPanel : public DesignEditPanel {
    Q_OBJECT
public:
    enum class Layer { whiteInk, knifeLine, background };
    DesignLayerPanel(DesignGeneralLogic* logic, Layer layer, QWidget* parent = nullptr);
    void refresh() override;
    void discard() override;
    void done() override;
    void clear();
    void choose();
    bool editing() const;
    QWidget* addArea() const { return _add; }
    QPushButton* clearLink() const { return _clear; }
    QPushButton* standardButton() const { return _standard; }
    QPushButton* uploadButton() const { return _upload; }
    QPushButton* replaceButton() const { return _replace; }
    QPushButton* doneButton() const { return _done; }

private:
    PlacedPicture shown() const;

    Layer _layer;
    QStackedLayout* _stage;
    DesignUploadArea* _add;
    QPushButton* _clear;
    QPushButton* _standard = nullptr;
    QPushButton* _upload;
    QPushButton* _replace;
    QPushButton* _done;
    QWidget* _addBar;
    QWidget* _editBar;
};

class DesignViewEditWhiteInk final : public DesignLayerPanel {
    Q_OBJECT
public:
    explicit DesignViewEditWhiteInk(DesignGeneralLogic* logic, QWidget* parent = nullptr)
        : DesignLayerPanel(logic, Layer::whiteInk, parent) {}
};

class DesignViewEditKnifeLine final : public DesignLayerPanel {
    Q_OBJECT
public:
    explicit DesignViewEditKnifeLine(DesignGeneralLogic* logic, QWidget* parent = nullptr)
        : DesignLayerPanel(logic, Layer::knifeLine, parent) {}
};

class DesignViewEditBackground final : public DesignLayerPanel {
    Q_OBJECT
public:
    explicit DesignViewEditBackground(DesignGeneralLogic* logic, QWidget* parent = nullptr)
        : DesignLayerPanel(logic, Layer::background, parent) {}
};

// The panel of the edited layer (bronzing has none: the artwork's).
DesignEditPanel* makeDesignEditPanel(DesignGeneralLogic* logic, DesignEdit edit);

} // namespace kavri
