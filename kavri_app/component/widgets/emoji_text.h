#pragma once
// A member's text with its custom emoji drawn as pictures in the lines (a label would show the
// emoji codes as they are written), broken to the widget's width, and at most `maxLines` lines
// with the last cut with an ellipsis when given.
//
// An ask or a post of a body's length (ten thousand characters, or thousands of joined emoji, each
// a search through the fallback fonts) was broken into lines at every question about its size and
// at every paint, and a page being laid out asks a dozen times. Its lines are broken once per
// width (`LayoutsByWidth` keeps the few widths asked for), and a paint draws the lines it reaches.
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"

#include <QColor>
#include <QHash>
#include <QWidget>

namespace kavri {

class EmojiText final : public QWidget {
    Q_OBJECT
public:
    explicit EmojiText(QWidget* parent = nullptr);
    void setText(const QString& text, const QHash<QString, QString>& emoji);
    void setColour(const QColor& colour);
    // 0: every line. One line shows the text's line breaks as spaces.
    void setMaxLines(int maxLines);
    const QString& text() const { return _text; }
    // What a reader sees at the present width: the text runs, the emoji left out.
    QString shownText() const;
    int pendingPictures() const { return _pictures->pending(); }
    // The characters handed to layout in all, at every width.
    qint64 charactersLaidOut() const { return _lines.charactersLaidOut(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The lines at `width` inside the margins.
    const std::vector<cards::InlineLine>& linesAt(int width) const;
    void forget();
    QString shaped() const;
    QString _text;
    QHash<QString, QString> _emoji;
    QColor _colour;
    int _maxLines = 0;
    bool _followsMap = false;
    cards::CardPictures* _pictures;
    cards::LinesByWidth _lines;
    // How wide it asks to be: the advance of its start.
    mutable std::optional<int> _wanted;
};

} // namespace kavri
