#pragma once
// Galleries: pages that lay out every form of the shared cards and controls side by side, in
// the light and the dark theme and at the widths the columns give them. The same pages serve
// two readers: the gallery tests state what must hold of every widget on them (texts inside
// their widget, none cut short, readable on what lies under them in both themes), and the
// kavri_gallery tool saves them as pictures for a person to look at.
#include "kavri_app/theme/theme_controller.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace kavri::gallery {

// What becomes of each page a gallery lays out.
class Sink {
public:
    virtual ~Sink() = default;
    // `page` is shown, laid out and its pictures have arrived, in the theme `mode`. `name` names
    // the page within its gallery ("light", "dark", ...).
    virtual void page(QWidget& page, const QString& name, ThemeMode mode) = 0;
    // The gallery could not lay out its pages: no local service, too few seeded pictures, ...
    virtual void failed(const QString& why) = 0;
    // A text the gallery shows that may be too long for where it stands (a seeded post's body, a
    // creator's name): a card may cut it short with "…".
    virtual void mayCut(const QString& text) { (void)text; }
};

struct Gallery {
    const char* name; // names its pictures: <name>_<page>.png
    void (*run)(Sink& sink);
    // Texts a page gives long on purpose (a long title or name, a long last message for a
    // one-line preview), whole or their longest part: a card may cut them short.
    QStringList cutOnPurpose;
};

// Every gallery, in the order they were added.
QList<Gallery>& galleries();
bool addGallery(Gallery gallery);

// The two themes, each with the name its pages take.
inline constexpr std::pair<ThemeMode, const char*> kThemes[] = {{ThemeMode::light, "light"},
                                                                {ThemeMode::dark, "dark"}};

// Every text of the local service's seed files: server data of any length, which a card may
// have to cut short.
QStringList seededTexts();

// Lays the page out on `background`, shows it and waits (at most 15 s) until the cards on it
// have their pictures; false when they did not come.
bool showSettled(QWidget& page, const QColor& background);

} // namespace kavri::gallery

#define KAVRI_GALLERY_CONCAT2(a, b) a##b
#define KAVRI_GALLERY_CONCAT(a, b) KAVRI_GALLERY_CONCAT2(a, b)
// Adds a gallery at namespace scope: KAVRI_GALLERY({"cards_posts", &postCards, {}});
#define KAVRI_GALLERY(...)                                                                                   \
    [[maybe_unused]] static const bool KAVRI_GALLERY_CONCAT(galleryAdded_, __COUNTER__) =                    \
        ::kavri::gallery::addGallery(::kavri::gallery::Gallery __VA_ARGS__)
