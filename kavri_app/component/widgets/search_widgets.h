#pragma once
// Small pieces of the search pages: keyword chips that wrap onto further lines, the drawn
// clear icon, the banner strip and the header row with its back button and keyword box.
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/theme/theme_carry.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace kavri {

class SearchWidget;

namespace search {

// How a row of keyword chips looks; the defaults are the search pages' own.
struct ChipLook {
    int spacing = 10;
    int height = 30;
    int padding = 12; // beside the text
    int textSize = 13;
};

// Chips in stored order, wrapping, `spacing` apart both ways; a tap hands the chip's index over.
class KeywordChips final : public QWidget {
    Q_OBJECT
public:
    explicit KeywordChips(std::function<void(int index)> onTap, QWidget* parent = nullptr);
    KeywordChips(std::function<void(int index)> onTap, ChipLook look, QWidget* parent = nullptr);
    void setTexts(const QStringList& shown);
    const QStringList& texts() const { return _texts; }
    void tapChip(int index);
    // How many texts were measured, at any width.
    int measured() const { return _measured; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QRect> layoutAt(int width) const;
    std::function<void(int)> _onTap;
    ChipLook _look;
    QStringList _texts;
    // Each text's advance, measured once per texts: a layout asks for the chips' places at every
    // question about the height and at every paint.
    mutable QList<int> _advances;
    mutable int _measured = 0;
};

// The clear control's bin, drawn in the colour it is given.
class BinIcon final : public QWidget, public ThemeCarried {
public:
    void carryTheme(const ThemeCarry& carry) override { _color = carry.text(_color); }
    BinIcon(const QColor& color, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
};

// 70 px high, scrolling sideways: one 16:9 picture per banner, corners of radius 10.
QWidget* bannerStrip(const QList<AdwordsInfo>& banners, QWidget* parent = nullptr);
// What a tap on a banner opens: its link, and its title with "(搜索页)".
void openBanner(const AdwordsInfo& banner);

// The header row: a back chevron and the 30 px keyword box.
struct SearchHeader {
    QWidget* row = nullptr;
    QWidget* back = nullptr;
    SearchWidget* box = nullptr;
};
SearchHeader searchHeader(const QString& keyword, bool autofocus, std::function<void()> onBack,
                          std::function<void(const QString&)> onSubmit, QWidget* parent);

// A page that takes the focus from its keyword box when a part that is no control is tapped.
class FocusDropArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace search
} // namespace kavri
