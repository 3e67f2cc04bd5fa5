#pragma once
// The design detail page: the design's preview by its kind, its information card, the OC it
// belongs to, and the bottom bar with the recent buyers and "购买" or "领取".
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri {

class OCDesignDetailLogic;

class OCDesignDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit OCDesignDetailView(OCDesignDetailLogic* logic, QWidget* parent = nullptr);
    OCDesignDetailLogic* logic() const { return _c; }
    // The bottom bar's button and buyers' line.
    QPushButton* actionButton() const { return _action; }
    QString buyersText() const;
    // What the button does: the payment sheet for a sold design, else the claim.
    void act();
    // The preview card shown ("dressPropImageCard", "ocDressDetailImageCard", ...), or null.
    QWidget* previewCard() const { return _preview; }

private:
    void rebuild();
    void rebuildBody();

    QPointer<OCDesignDetailLogic> _c;
    QVBoxLayout* _body = nullptr;
    QWidget* _preview = nullptr;
    QWidget* _faces = nullptr;
    QLabel* _buyers = nullptr;
    QPushButton* _action = nullptr;
    QString _shownId;
    QString _shownKey;
};

} // namespace kavri
