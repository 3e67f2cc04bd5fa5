#pragma once
// The cards a decoration's detail shows: its picture the way it will look (a pendant over the
// member's own avatar, a prop in its box, a theme's pages, an OC design's carousel) and the OC
// design's price, title, description, kind and creator. They take plain values and callbacks and
// send nothing.
#include <QStringList>
#include <QWidget>
#include <functional>

namespace kavri {

namespace cards {
class CardPictures;
}

// A 216 px white box with the member's avatar in a 140 px frame and the pendant over it.
class DressDetailsPendantImageCard final : public QWidget {
    Q_OBJECT
public:
    explicit DressDetailsPendantImageCard(QString pendant, QWidget* parent = nullptr);
    const QString& image() const { return _image; }
    QSize sizeHint() const override { return {276, 264}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _image;
    QString _avatar;
    cards::CardPictures* _pictures;
};

// The picture centred in a 216 px white box.
class DressDetailsPropImageCard final : public QWidget {
    Q_OBJECT
public:
    explicit DressDetailsPropImageCard(QString image, QWidget* parent = nullptr);
    const QString& image() const { return _image; }
    QSize sizeHint() const override { return {276, 264}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _image;
    cards::CardPictures* _pictures;
};

// Pages of pictures side by side: the current one centred at its full size, its neighbours
// smaller beside it. A tap on a neighbour turns to it. `wraps` and `autoTurnMs` give the OC
// design's carousel (round, turning every four seconds on the program's scheduler); the theme's
// stays where it is put and shows no dots.
struct DressCarouselOptions {
    int height = 390;
    double pageShare = 0.7;
    bool wraps = false;
    qint64 autoTurnMs = 0;
    bool dots = false;
    bool cover = false; // the picture fills its page (else it fits inside)
};

class DressCarousel : public QWidget {
    Q_OBJECT
public:
    DressCarousel(QStringList images, DressCarouselOptions options, QWidget* parent = nullptr);
    ~DressCarousel() override;
    const QStringList& images() const { return _images; }
    int current() const { return _current; }
    void turnTo(int index);
    void next();
    QSize sizeHint() const override { return {360, _options.height + 20}; }

Q_SIGNALS:
    // The carousel settled on another page.
    void pageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF pageBox(int offset) const;
    // The turn a press at `at` makes: -1 or 1 over a page beside the current one, else 0.
    int turnAt(QPointF at) const;
    QStringList _images;
    DressCarouselOptions _options;
    int _current = 0;
    int _timer = 0;
    cards::CardPictures* _pictures;
};

// The theme's pages (nothing when there are none).
class DressDetailsThemeImageCard final : public DressCarousel {
    Q_OBJECT
public:
    explicit DressDetailsThemeImageCard(QStringList images, QWidget* parent = nullptr);
};

// An OC design's pictures: 264 px high, round, turning by itself every four seconds, with a dot a page.
class OCDressDetailImageCard final : public DressCarousel {
    Q_OBJECT
public:
    static constexpr qint64 kTurnMs = 4000;
    explicit OCDressDetailImageCard(QStringList images, QWidget* parent = nullptr);
};

struct OCDressInformation {
    QString price; // as the server gave it
    QString title;
    QString description;
    QString creatorId;
    QString creatorFace;
    QString creatorName;
    bool forSale = false;
    QString level;
    QString kind;
    QString kindColour; // "RRGGBB", empty for the default
};

// The price line ("¥12.5/永久" or "亲密度LV.3/永久"), the title, the description, the kind's chip
// and the creator's row, which opens the creator's page.
class OCDressDetailsInformationCard final : public QWidget {
    Q_OBJECT
public:
    explicit OCDressDetailsInformationCard(OCDressInformation info, QWidget* parent = nullptr);
    // The price line's texts: "¥", "12.5", "/永久" or "亲密度", "LV.3", "/永久".
    static QStringList priceLine(const OCDressInformation& info);
    // A title of more than 14 characters: its first 13 and "...".
    static QString shortTitle(const QString& title);
    const OCDressInformation& info() const { return _info; }
    void openCreator() const;

private:
    OCDressInformation _info;
};

} // namespace kavri
