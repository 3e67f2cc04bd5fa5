#pragma once
// Which image asset serves each layer of a customised merchandise preview: the customer's
// artwork clipped by the product's shape, the chosen material or film, a top light, a
// base plate, an edge, a bleed line, a shadow and a background.
//
// Every table maps a catalogue name (a craft, a film, an edge colour or a product kind) to
// an asset path, matched exactly; an absent name yields the table's default, never nothing.
#include <QHash>
#include <QString>

namespace kavri {

class FactoryDesignUtils {
public:
    // The tables are fixed; every instance shares one copy of them.
    FactoryDesignUtils();

    // By material name.
    QString getCraft(const QString& material) const;
    QString getBadgeFlash(const QString& material) const;
    QString getAcrylicFlash(const QString& material) const;
    // By film name; the bright film "亮膜" takes its image from the product kind.
    QString getBadgeFilmCover(const QString& film, const QString& productKind) const;
    QString getPaperFilmCover(const QString& film) const;
    QString getStickersFilmCoverList(const QString& film) const;
    // By edge colour name.
    QString getEdgeCovering(const QString& edgeColour) const;
    // By product kind.
    QString getLineMask(const QString& kind) const;
    QString getPreviewMask(const QString& kind) const;
    QString getTopLight(const QString& kind) const;
    QString getBase(const QString& kind) const;
    QString getBackground(const QString& kind) const;
    QString getBleedingLine(const QString& kind) const;
    QString getEdgeMask(const QString& kind) const;
    QString getEdgeShadow(const QString& kind) const;

    struct Tables;

private:
    const Tables* _t;
};

// Asks the tables with a name directly: DesignCraftExtension(u"亮膜").paperFilmCover().
class DesignCraftExtension {
public:
    explicit DesignCraftExtension(QString text) : _text(std::move(text)) {}

    QString craft() const;
    QString badgeFlash() const;
    QString acrylicFlash() const;
    QString badgeFilmCover(const QString& productKind) const;
    QString paperFilmCover() const;
    QString stickersFilmCoverList() const;
    QString edgeCovering() const;
    QString lineMask() const;
    QString previewMask() const;
    QString topLight() const;
    QString base() const;
    QString background() const;
    QString bleedingLine() const;
    QString edgeMask() const;
    QString edgeShadow() const;

private:
    QString _text;
};

// The craft image of a factory product: the design type code (exact text) chooses the
// table (double-flash badges, acrylic papers, laminated badges, laminated paper, stickers,
// or the general craft table), which is then asked with the craft name.
QString getCraft(const QString& designType, const QString& craftName, const QString& productKind);

} // namespace kavri
