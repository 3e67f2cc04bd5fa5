#pragma once
// Small pieces the OC pages share: their buttons, the frame that marks a chosen OC card, and the
// public/hidden choice of the editor's dialogs.
#include <QColor>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace kavri::oc_widgets {

// A rounded button: filled in `colour` with white text, or outlined in it.
QPushButton* button(const QString& text, const QColor& colour, bool filled, QWidget* parent = nullptr);
void restyle(QPushButton* button, const QColor& colour, bool filled);

// Holds one card; while chosen it draws a 1 px accent frame and a round badge with a tick at
// the top right.
class PickFrame final : public QWidget {
public:
    explicit PickFrame(QWidget* card, QWidget* parent = nullptr);
    void setPicked(bool picked);
    bool isPicked() const { return _picked; }
    QWidget* card() const { return _card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _card;
    QWidget* _badge;
    bool _picked = false;
};

// "公开" ("0") and "保密" ("1") side by side, exactly one selected.
class HideChoice final : public QWidget {
public:
    explicit HideChoice(const QString& flag, QWidget* parent = nullptr);
    QString flag() const { return _flag; }
    void setFlag(const QString& flag);
    QRect optionRect(int i) const; // 0 "公开", 1 "保密"

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    QString _flag;
};

// A ring of 16 with a dot of 10 when on (the gender and interaction choices share it).
void paintChoiceMark(class QPainter& p, const QRectF& box, bool on);

} // namespace kavri::oc_widgets
