#pragma once
// A fixed-size box that shows one image asset scaled to cover it, optionally tinted (the
// tint replaces the image's colours and keeps its alpha).
//
// Assets live in Qt resources under their asset path (":/assets/..."). Drawn assets are
// SVG; their stand-in colours for ink, muted ink and accent are swapped for the current
// palette's at paint time, so untinted icons follow the theme as well.
#include "kavri_app/theme/theme_carry.h"
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

namespace kavri {

class AssetIcon : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override {
        if (_tint)
            _tint = carry.text(*_tint);
    }
    AssetIcon(QString assetPath, QSize size, std::optional<QColor> tint = std::nullopt,
              QWidget* parent = nullptr);

    // Tinted with a theme colour read at paint time, so it follows a mode change.
    using ThemeTint = QColor (*)();
    AssetIcon(QString assetPath, QSize size, ThemeTint themeTint, QWidget* parent = nullptr);

    QString assetPath() const { return _path; }
    std::optional<QColor> tint() const { return _themeTint ? std::optional<QColor>(_themeTint()) : _tint; }
    void setTint(std::optional<QColor> tint);

    QSize sizeHint() const override { return size(); }

    // The asset rendered to cover `size` at `dpr`; a null image when the asset is missing.
    static QImage render(const QString& assetPath, QSize size, qreal dpr, const std::optional<QColor>& tint);
    // Draws the asset on a background thread for a first paint still to come, with the theme's
    // colours of now: a page made later paints it from memory instead of drawing it in its first
    // frame. Nothing when it is drawn or being drawn already.
    static void prepare(const QString& assetPath, QSize size, qreal dpr, const std::optional<QColor>& tint);
    // The asset as an icon box of `size` paints it, for a widget that draws it itself: from the
    // process's pixmap cache, else as `prepare` drew it, else drawn now.
    static QPixmap pixmap(const QString& assetPath, QSize size, qreal dpr, const std::optional<QColor>& tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _path;
    std::optional<QColor> _tint;
    ThemeTint _themeTint = nullptr;
};

} // namespace kavri
