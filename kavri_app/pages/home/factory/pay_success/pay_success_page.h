#pragma once
// The page a payment lands on: a red-to-orange band (or, with fullBackground, the whole page)
// with the success mark, a heading and a hint, and "完成", which closes the page in its column
// or the route outside one. "/factory/details/pay_successPage" shows the factory's texts; other
// payments give theirs as the route's "title", "hint" and "fullBackground" ("1").
#include <QString>
#include <QWidget>

namespace kavri {

class PaySuccessPage final : public QWidget {
    Q_OBJECT
public:
    PaySuccessPage(QString title, QString hint, bool fullBackground, QWidget* parent = nullptr);
    const QString& title() const { return _title; }
    const QString& hint() const { return _hint; }
    bool fullBackground() const { return _fullBackground; }
    void done();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _title;
    QString _hint;
    bool _fullBackground;
};

} // namespace kavri
