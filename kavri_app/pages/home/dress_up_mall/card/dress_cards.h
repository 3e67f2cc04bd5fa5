#pragma once
// The four mall cards, which show an item for sale and open its detail page: the theme card
// (the picture at 0.65 over the price line), the general card (the picture fitted in a white
// square), the pendant card (the member's avatar inside the pendant, which plays when animated)
// and the collection card (the picture at 0.75, the title, the price line with the sold count).
// The width is given; the height follows from the card's aspect. The price line is "¥", the
// shown price and, for members' items, the badge "VIP专属".
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

namespace cards {
class CardPictures;
}

class DressMallCard : public QWidget {
    Q_OBJECT
public:
    DressMallCard(dress_kinds::MallCard kind, QWidget* parent = nullptr);
    ~DressMallCard() override;

    // Points the card at an item at that width (a recycled grid cell is bound again).
    void setProduct(const DressProductModel& product, double width);
    const DressProductModel& product() const { return _product; }
    dress_kinds::MallCard kind() const { return _kind; }
    // Whether a tap opens the detail page itself (grids open it through their own tap).
    void setOpensOnTap(bool on) { _opensOnTap = on; }

    static double aspectOf(dress_kinds::MallCard kind);
    // The card of a place for an item's or a row's kind.
    static DressMallCard* create(dress_kinds::CardPlace place, const QString& kind,
                                 QWidget* parent = nullptr);
    // What the price line says, and the collection card's sold line ("已售份数12").
    static QString priceText(const DressProductModel& product);
    static bool showsVipBadge(const DressProductModel& product);
    static QString soldText(const DressProductModel& product);
    // The detail route a tap opens.
    static QString routeOf(const DressProductModel& product);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF pictureBox() const;
    void placePendant();

    dress_kinds::MallCard _kind;
    DressProductModel _product;
    double _width = 110;
    bool _opensOnTap = true;
    cards::CardPictures* _pictures;
    QPointer<QWidget> _pendant;
};

class DressThemeCard final : public DressMallCard {
    Q_OBJECT
public:
    explicit DressThemeCard(QWidget* parent = nullptr)
        : DressMallCard(dress_kinds::MallCard::Theme, parent) {}
};

class DressGeneralCard final : public DressMallCard {
    Q_OBJECT
public:
    explicit DressGeneralCard(QWidget* parent = nullptr)
        : DressMallCard(dress_kinds::MallCard::General, parent) {}
};

class DressPendantCard final : public DressMallCard {
    Q_OBJECT
public:
    explicit DressPendantCard(QWidget* parent = nullptr)
        : DressMallCard(dress_kinds::MallCard::Pendant, parent) {}
};

class DressCollectionCard final : public DressMallCard {
    Q_OBJECT
public:
    explicit DressCollectionCard(QWidget* parent = nullptr)
        : DressMallCard(dress_kinds::MallCard::Collection, parent) {}
};

} // namespace kavri
