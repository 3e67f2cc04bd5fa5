#pragma once
// The view of the shipping-deadline extension: the goods, the applicant for the other party, the
// quantity, the latest shipping time and the one after the extension, the reason (a field and
// photos in apply mode, text in view mode) and the bar of the mode and viewer.
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kavri {

class ExtendShipmentLogic;

class ExtendShipmentView final : public QWidget {
    Q_OBJECT
public:
    explicit ExtendShipmentView(ExtendShipmentLogic* logic, QWidget* parent = nullptr);
    ExtendShipmentLogic* logic() const { return _c; }
    // The bar's button of that text, asked for through its confirmation.
    void press(const QString& text);

private:
    void rebuild();
    QWidget* buildBar();

    QPointer<ExtendShipmentLogic> _c;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _bar = nullptr;
};

} // namespace kavri
