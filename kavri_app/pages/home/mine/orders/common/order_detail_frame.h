#pragma once
// The frame the buyer's and the seller's order pages are built in: the title bar with the "···"
// of the app bar, the scrolled body of section cards and the bar under it. Body and bar are
// built again from the order as the server last answered it; the scroll position stays, and a
// delivered file's size that arrives relabels its row alone.
//
// Before the order is in the body is blank; an order that did not load shows why and a retry in
// place of its body, never a body made of empty fields.
#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kavri {

class OrderDetailCore;

class OrderDetailFrame : public QWidget {
    Q_OBJECT
public:
    // The app bar's sheet.
    virtual void openMore() = 0;

protected:
    OrderDetailFrame(OrderDetailCore* core, const QString& pageName, const QString& bodyName,
                     QWidget* parent);
    // Follows the controller; the side's constructor calls it once it can build.
    void start();

    // Whether the app bar shows its "···".
    virtual bool showsMore() const = 0;
    // The section cards of the loaded order, top to bottom.
    virtual void fillBody(QVBoxLayout* column) = 0;
    // The bar under the body; none for no bar.
    virtual QWidget* buildBar() = 0;

private:
    void rebuild();
    QWidget* buildBody();
    void showFileSizes();

    QPointer<OrderDetailCore> _core;
    QString _bodyName;
    QWidget* _more = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _bar = nullptr;
};

} // namespace kavri
