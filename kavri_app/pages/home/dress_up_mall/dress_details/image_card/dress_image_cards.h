#pragma once
// The item page's pictures besides the shared pendant, prop and theme cards: the general card
// (the picture in a 304 by 172 box) and the collection's header (a gradient ground, the
// carousel of its pictures with a page counter, then title, price and the bag button).
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

class DressCarousel;

class DressDetailsGeneralImageCard final : public QWidget {
    Q_OBJECT
public:
    explicit DressDetailsGeneralImageCard(const QString& image, QWidget* parent = nullptr);
};

class DressDetailsCollectImageCard final : public QWidget {
    Q_OBJECT
public:
    DressDetailsCollectImageCard(QStringList images, const QString& title, const QString& price,
                                 const QString& isVip, bool inCart, std::function<void()> onBag,
                                 QWidget* parent = nullptr);
    int shownPage() const { return _page; }
    // "1/3".
    QString counterText() const;
    DressCarousel* carousel() const { return _carousel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList _images;
    int _page = 1;
    DressCarousel* _carousel = nullptr;
    QLabel* _counter = nullptr;
};

} // namespace kavri
