#pragma once
// A text shown in at most a few lines, the last one cut with an ellipsis when the text goes on: a
// name in one line, a brief in a header, a reply in a card.
//
// A label lays its whole text out at every question about its size and at every paint, and a
// page being laid out asks a dozen times: a brief or a reply of a body's length (ten thousand
// characters, or thousands of joined emoji, each a search through the fallback fonts) held the UI
// thread for a fifth of a second. This one lays out only as much of the text as its lines can
// hold, once per width (`LayoutsByWidth` keeps the few widths asked for).
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/theme/theme_carry.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kavri {

class ElidedLines final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    // How the text fills its lines.
    enum class Flow {
        // As one run: lines are trimmed, and the last one holds the rest of the text, its runs of
        // spaces made one, elided only where it does not fit (a name, a brief).
        RunOn,
        // As written: each line break starts a line, and the last line shown ends in "……"
        // whenever more of the text follows it (a reply).
        AsWritten,
    };

    ElidedLines(const QString& text, int lines, Flow flow, const QColor& color, QWidget* parent = nullptr);

    void carryTheme(const ThemeCarry& carry) override { _color = carry.text(_color); }
    void setColor(const QColor& color);
    QColor color() const { return _color; }
    // Where a line lies when it is shorter than the widget.
    void setAlignment(Qt::Alignment alignment);

    const QString& text() const { return _text; }
    // A row bound to another record shows its text in the same widget.
    void setText(const QString& text);
    int maxLines() const { return _lines; }
    // The lines shown at `width`, the last one elided when the text goes on.
    const QStringList& shownLines(int width) const;
    // Whether the text goes on past the lines shown at `width`.
    bool goesOn(int width) const;
    // The characters handed to layout in all, at every width.
    qint64 charactersLaidOut() const { return _handed; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // A tap folds or unfolds the text between `folded` lines and more; it is taken, and the hand
    // shown, only while the text at the widget's width needs more than `folded` lines. Without
    // it a tap goes on to what holds the text.
    void setFoldedLines(int folded);
    bool takesTap() const;

Q_SIGNALS:
    void tapped();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Shown {
        int width = 0;
        QStringList lines;
        bool goesOn = false;
    };
    const Shown& shownAt(int width) const;
    // At most `room` lines of `part` at `width` into `out`, from as little of it as they hold;
    // true when `part` goes on past them. A `runOn` last line holds the rest, elided.
    bool layOutPart(const QString& part, int width, int room, bool runOn, QStringList* out) const;
    QStringList layOut(int width, bool* goesOn) const;
    void showHand();
    void forget();

    QString _text;
    int _lines;
    Flow _flow;
    QColor _color;
    Qt::Alignment _alignment = Qt::AlignLeft;
    // No fold while negative.
    int _folded = -1;
    // A few lines a width: cheap to keep for every width a stack of pages asks about.
    mutable LayoutsByWidth<Shown, 8> _shown;
    mutable qint64 _handed = 0;
    // Whether the text needs more than its folded lines, at `_tapWidth`.
    mutable int _tapWidth = -1;
    mutable bool _takesTap = false;
};

} // namespace kavri
