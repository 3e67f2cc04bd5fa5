#pragma once
// What belongs to an original character: the character with its counters and related works,
// and one of its design products with the action of the page it sits on. Neither sends a
// command; taps navigate or go to the page's callbacks.
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/owner_oc_model.h"

namespace kavri {

struct OCCardOptions {
    bool showTop = true; // off inside chat messages
    // Pickers and chat messages select with it; without it the card opens the character.
    std::function<void(QString id)> onTap;
};

class OCCard final : public cards::PaintedRow<Character> {
    Q_OBJECT
public:
    explicit OCCard(OCCardOptions options = {}, QWidget* parent = nullptr);
    // "id", else "OCid", else "".
    static QString ocId(const Character& c);
    static QString countersText(const Character& c);

protected:
    void layOut(cards::CardLayout& l, int width) const override;

private:
    OCCardOptions _options;
};

struct OCDesignCardOptions {
    // "0" the owner's outfit tab, "1" other users', "2" product management, "3" reward picker.
    QString mode = QStringLiteral("0");
    std::function<void(QString id)> onEdit, onBuy, onClaim, onAdd;
};

class OCDesignCard final : public cards::PaintedRow<ManageOcDesignModel> {
    Q_OBJECT
public:
    explicit OCDesignCard(OCDesignCardOptions options = {}, QWidget* parent = nullptr);
    // The price line: a small prefix and the amount ("¥" "12", or "亲密度" "LV.3").
    static std::pair<QString, QString> priceParts(const ManageOcDesignModel& m);

protected:
    void layOut(cards::CardLayout& l, int width) const override;

private:
    OCDesignCardOptions _options;
};

} // namespace kavri
