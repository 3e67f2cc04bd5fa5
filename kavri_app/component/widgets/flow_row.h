#pragma once
// Children laid out left to right, wrapping onto the next line (tag chips, reason chips).
#include <QList>
#include <QWidget>

namespace kavri {

class FlowRow final : public QWidget {
    Q_OBJECT
public:
    explicit FlowRow(int spacing = 8, QWidget* parent = nullptr);
    // Each child takes its own size (its hint within its minimum and maximum), narrowed to the row.
    void add(QWidget* child);
    // The width the row asks for, and the least it takes (0: none); it is 400 wide unless told.
    void setWidths(int hint, int minimum = 0);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {_hintWidth, heightForWidth(_hintWidth)}; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> _children;
    int _spacing;
    int _hintWidth = 400;
    int _minimumWidth = 0;
};

} // namespace kavri
