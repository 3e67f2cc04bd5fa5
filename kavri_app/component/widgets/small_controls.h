#pragma once
// Small building blocks that keep selections, switches and titles alike everywhere, and the
// sheet that picks a donation term.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/theme_carry.h"
#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

struct TextButtonOptions {
    std::function<void(const QString&)> onTap{};
    std::optional<QColor> selectedBackground{};   // brand::red
    std::optional<QColor> unselectedBackground{}; // theme: 0xFFF5F6FA / 0xFF333333
    std::optional<QColor> selectedTextColor{};    // white
    std::optional<QColor> unselectedTextColor{};  // theme: 0xFF707070 / 0xFFCCCCCC
    double width = 14;                            // horizontal padding, or the fixed width
    double height = 4;                            // vertical padding, or the fixed height
    double fontSize = 12;
    bool showBadge = false;
    QFont::Weight fontWeight = QFont::Normal;
    bool sizeAsPadding = true;
};

// A text chip, selected when its value equals the group's value.
class CostomTextButton final : public QWidget {
    Q_OBJECT
public:
    CostomTextButton(QString text, QString value, QString groupValue, TextButtonOptions options = {},
                     QWidget* parent = nullptr);
    QString value() const { return _value; }
    bool isSelected() const { return _value == _group; }
    void setGroupValue(const QString& group);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont chipFont() const;
    QString _text, _value, _group;
    TextButtonOptions _o;
};

struct TextRadioItem {
    QString text;
    QString value;
};

// A row of chips that reports the value of the tapped one; the owner sets the selection.
class CostomTextRadio final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override {
        if (_background)
            _background = carry.background(*_background);
    }
    CostomTextRadio(QList<TextRadioItem> items, QString groupValue,
                    std::function<void(const QString&)> onChange, QMargins padding = {16, 8, 16, 8},
                    int height = 40, int gap = 12, std::optional<QColor> background = std::nullopt,
                    QWidget* parent = nullptr);
    void setGroupValue(const QString& group);
    QList<CostomTextButton*> chips() const { return _chips; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<CostomTextButton*> _chips;
    std::optional<QColor> _background;
};

// The dot selection mark: a 16 px ring with a 10 px dot when selected.
class CustomizeSelectionIcon final : public QWidget {
    Q_OBJECT
public:
    CustomizeSelectionIcon(bool selected, double outer = 16, double inner = 10,
                           std::optional<QColor> innerColor = std::nullopt, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _selected;
    double _outer, _inner;
    QColor _innerColor;
};

// The tick selection mark: a red disc with a white tick, or an empty ring.
class CustomizeDoneSelectionIcon final : public QWidget {
    Q_OBJECT
public:
    CustomizeDoneSelectionIcon(bool selected, double size = 20,
                               std::optional<QColor> ringColor = std::nullopt, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _selected;
    QColor _ring;
};

// A radio mark whose selected ring follows the theme.
class CustomizeThemeRadio final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override { _fill = carry.background(_fill); }
    CustomizeThemeRadio(bool selected, double outer = 16, double inner = 10, double ringWidth = 1,
                        std::optional<QColor> fill = std::nullopt, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _selected;
    double _outer, _inner, _ring;
    QColor _fill;
};

struct SwitchIconOptions {
    double width = 31;
    double height = 17;
    double knobSize = 15;
    double padding = 0;               // inside the width: from each end of the track to the knob
    std::optional<QColor> offColor{}; // 0xFFF8F8F8
    std::optional<QColor> onColor{};  // 0xFFFF4966
    QColor knobColor{Qt::white};
    bool knobShadow = true;
};

// The look of a switch; the parent handles the tap and rebuilds it.
class CustomSwitchIcon final : public QWidget {
    Q_OBJECT
public:
    CustomSwitchIcon(bool on, SwitchIconOptions options = {}, QWidget* parent = nullptr);
    QRectF knobRect() const;
    QColor trackColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _on;
    SwitchIconOptions _o;
};

// The icon of an attached file by its extension (exact, case-sensitive).
class FileTypeWidget final : public QWidget {
    Q_OBJECT
public:
    explicit FileTypeWidget(const QString& fileType, QWidget* parent = nullptr);
    static QString getUrl(const QString& fileType);
};

// A bold title text.
QWidget* titleWidget(const QString& text, int fontSize, std::optional<QColor> color = std::nullopt);

// A striped warning band with its text at both ends.
class WarnWidget final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override {
        _background = carry.background(_background);
        _stripe = carry.background(_stripe);
    }
    WarnWidget(QColor background, QColor stripe, const QString& text, QColor textColor,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _background, _stripe;
};

// The "发电期限" sheet: 1 to 36 months. A tap closes the sheet first, then reports the count.
class CreatorDonationTermBottomSheet final : public QWidget {
    Q_OBJECT
public:
    CreatorDonationTermBottomSheet(std::function<void(const QString&)> onSelect, std::function<void()> close,
                                   QWidget* parent = nullptr);
    // What a tap on row i (from 0) does.
    void choose(int row);
    static constexpr int kRows = 36;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(const QString&)> _onSelect;
    std::function<void()> _close;
};

} // namespace kavri
