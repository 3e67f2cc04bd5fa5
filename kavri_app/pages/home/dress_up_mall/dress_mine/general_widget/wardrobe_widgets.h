#pragma once
// Pieces the member's wardrobe pages share: a painted picture that can be rebound, the red save
// bar, the "新" badge, the selection mark of lists, a row of tabs with the short red indicator,
// plain text labels and the move rule of the reorderable lists.
#include "kavri_app/component/util/layout_util.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

class TitleBar;

namespace cards {
class CardPictures;
}

namespace wardrobe {

// Where an entry dragged from `from` and dropped at `to` lands: the drop position counts the
// list before the entry left it, so a drop below the entry lands one place higher.
int movedIndex(int from, int to);

// Moves one entry by that rule; positions outside the list change nothing.
template <class T> bool moveEntry(QList<T>& list, int from, int to) {
    if (from < 0 || from >= list.size() || to < 0 || to > list.size())
        return false;
    T entry = list.takeAt(from);
    list.insert(movedIndex(from, to), std::move(entry));
    return true;
}

// One remote picture, cover-cropped into a box with rounded corners or a circle, with an
// optional ring; the address can change (a recycled row).
class WardrobePicture final : public QWidget {
    Q_OBJECT
public:
    WardrobePicture(QSize size, qreal radius, QWidget* parent = nullptr);
    void setUrl(const QString& url);
    QString url() const { return _url; }
    void setCircle(bool on);
    void setRing(std::optional<QColor> ring, qreal width = 2);
    bool ringed() const { return _ring.has_value(); }
    // Fills its width and keeps the ratio (height per width) instead of a fixed size.
    void setAspect(double heightPerWidth);
    bool hasHeightForWidth() const override { return _aspect > 0; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize _size;
    qreal _radius;
    bool _circle = false;
    double _aspect = 0;
    std::optional<QColor> _ring;
    qreal _ringWidth = 2;
    QString _url;
    cards::CardPictures* _pictures;
};

// The 83 px bar with one red button (304 by 36, fully rounded) in the middle.
class SaveBar final : public QWidget {
    Q_OBJECT
public:
    SaveBar(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
    QPushButton* button() const { return _button; }
    void setLabel(const QString& label);
    // Greyed while its request is on the way.
    void setBusy(bool busy);

private:
    QPushButton* _button;
};

// A 16 px red square with "新".
class NewBadge final : public QWidget {
    Q_OBJECT
public:
    explicit NewBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The 16 px round mark of a list row: on (red tick) or off (grey ring).
class SelectMark final : public QWidget {
    Q_OBJECT
public:
    explicit SelectMark(QWidget* parent = nullptr);
    void setOn(bool on);
    bool isOn() const { return _on; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _on = false;
};

// Tab labels side by side, centred, the current one dark and the others grey, a short red bar
// under the current one.
class WardrobeTabs final : public QWidget {
    Q_OBJECT
public:
    WardrobeTabs(QStringList labels, double indicatorWidth, QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return _current; }
    const QStringList& labels() const { return _labels; }
    QSize sizeHint() const override { return {320, 44}; }

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF tabBox(int index) const;
    QStringList _labels;
    double _indicatorWidth;
    int _current = 0;
};

// A plain-text label (never rich text: titles come from the server).
QLabel* wardrobeText(const QString& text, int size, const QColor& colour, bool bold = false,
                     QWidget* parent = nullptr, const char* name = nullptr);

// The "‹" back button of a wardrobe page's bar, in the collection's ink; the page connects it.
QPushButton* wardrobeBackButton(QWidget* parent);

// A small rounded button with its colours.
QPushButton* pillButton(const QString& text, const QColor& fill, const QColor& ink, QSize size,
                        QWidget* parent = nullptr, const std::optional<QColor>& border = std::nullopt);

// A page body that scrolls as a whole; `content` gets a column layout.
QScrollArea* scrollingBody(QWidget* parent, QWidget** content, QVBoxLayout** column);

// A title bar with `action` at its right, in place of the space that balances the back arrow.
TitleBar* titleBarWith(const QString& title, QWidget* action, QWidget* parent = nullptr);

using kavri::clearLayout;

} // namespace wardrobe
} // namespace kavri
