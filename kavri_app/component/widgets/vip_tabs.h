#pragma once
// The tab strip of the membership and sponsorship pages: labels side by side (centred, or
// start-aligned), the chosen one bold with the accent indicator under it, or drawn as buttons.
#include <QStringList>
#include <QWidget>
#include <functional>

namespace kavri {

enum class VipTabLook { Underline, Buttons };

class VipTabStrip final : public QWidget {
    Q_OBJECT
public:
    VipTabStrip(QStringList labels, std::function<void(int index)> onTap,
                VipTabLook look = VipTabLook::Underline, Qt::Alignment alignment = Qt::AlignHCenter,
                QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return _current; }
    const QStringList& labels() const { return _labels; }
    // What a tap on tab `index` does.
    void tap(int index);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect tabBox(int index) const;

    QStringList _labels;
    std::function<void(int)> _onTap;
    VipTabLook _look;
    Qt::Alignment _alignment;
    int _current = 0;
};

} // namespace kavri
