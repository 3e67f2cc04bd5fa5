#pragma once
// A row of small round dots, the one of the shown page highlighted.
#include <QWidget>

namespace kavri {

class DotsIndicator final : public QWidget {
    Q_OBJECT
public:
    explicit DotsIndicator(int count, QWidget* parent = nullptr);
    void setCount(int count);
    void setCurrent(int index);
    int current() const { return _current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int _count;
    int _current = 0;
};

} // namespace kavri
