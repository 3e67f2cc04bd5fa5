#pragma once
// A member's text with its custom emoji drawn as pictures in the lines (a label would show the
// emoji codes as they are written), broken to the widget's width, and at most `maxLines` lines
// with the last cut with an ellipsis when given.
#include "kavri_app/component/widgets/card_kit.h"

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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shaped() const;
    QString _text;
    QHash<QString, QString> _emoji;
    QColor _colour;
    int _maxLines = 0;
    cards::CardPictures* _pictures;
};

} // namespace kavri
