#pragma once
// The outline tool's page: the square working area with the step's content, the scale and
// rotation rows while the artwork is adjusted, and the step's buttons.
#include "kavri_app/pages/home/factory/design/outline/design_outline_logic.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QSlider;

namespace kavri {

class DesignCanvas;

class DesignOutlineView final : public QWidget {
    Q_OBJECT
public:
    explicit DesignOutlineView(DesignOutlineLogic* logic, QWidget* parent = nullptr);
    DesignOutlineLogic* logic() const { return _logic; }
    DesignCanvas* area() const { return _area; }
    QPushButton* resetButton() const { return _reset; }
    QPushButton* button(const QString& text) const;
    QSlider* scaleSlider() const { return _scale; }
    QSlider* rotationSlider() const { return _rotation; }
    void back();

private:
    void rebuild();
    void paintArea(QPainter& p, QSizeF area) const;

    QPointer<DesignOutlineLogic> _logic;
    DesignCanvas* _area;
    QWidget* _band;
    QWidget* _bar;
    QPushButton* _reset;
    QSlider* _scale;
    QSlider* _rotation;
    QPushButton* _resetScale;
    QPushButton* _resetRotation;
    QString _builtStep;
    QPointF _dragLast;
};

} // namespace kavri
