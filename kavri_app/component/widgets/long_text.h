#pragma once
// A member's long text (a description, a body) shown as a word-wrapped plain label shows it, but
// laid out once per width and only as far as the eye can reach at first.
//
// A label lays its whole text out again at every question about its size and at every paint: a
// page being laid out asks a dozen times, so a body of many screens (or of a thousand joined
// emoji, each a search through the fallback fonts) held the UI thread for a whole frame budget
// and more as the page opened. This one keeps the lines of the text at the widths it was asked
// for. It lays out a screen's height of them at first, in slices of a bounded length, and the
// rest a few slices a turn of the event loop, or at once as far as a paint needs; until then its
// height counts the rest at the rate of the lines it has. A paint draws only the lines it covers.
#include "kavri_app/component/widgets/layouts_by_width.h"

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QTextLayout;

namespace kavri {

class LongText final : public QWidget {
    Q_OBJECT
public:
    explicit LongText(const QString& text = {}, QWidget* parent = nullptr);
    ~LongText() override;

    void setText(const QString& text);
    const QString& text() const { return _text; }
    // How much of the text is laid out at the widget's width, and whether all of it is.
    qsizetype laidOutLength() const;
    bool isLaidOut() const { return laidOutLength() == _text.size(); }
    // The characters handed to layout in all, at every width: the text's length and a line per
    // slice when each width was laid out once.
    qint64 charactersLaidOut() const { return _handed; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Lines;
    // The lines at `width`, laid out as far as a screen if they were not yet.
    Lines& linesAt(int width) const;
    int heightOf(const Lines& lines) const;
    int countHeight(int width) const;
    void followHeight();
    // Lays out the next slice of `lines`; false once the text is all laid out.
    bool layOutSlice(Lines& lines) const;
    void layOutUntil(Lines& lines, qreal bottom) const;
    void layOutMore();
    void forget();

    QString _text;
    // The widths asked for, the widget's own first. A long text is laid out at its own width
    // alone; a short one at each width asked, and a row's layout asks at a few (its hint's, its
    // minimum's, the list's with and without its bar) before the row has its own: all of them
    // are kept, so that asking again lays none of them out again.
    mutable LayoutsByWidth<Lines, 6> _widths;
    mutable qint64 _handed = 0;
    // The heights its layouts were told, by width.
    mutable QHash<int, int> _told;
    QTimer _more;
};

} // namespace kavri
