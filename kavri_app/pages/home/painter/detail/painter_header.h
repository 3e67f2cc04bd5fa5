#pragma once
// The pieces of a creator page's header: the three layouts (default, left, top) built from the
// page record, the folded title of the bar, the support bar and the follow and message buttons.
// They send nothing: every action is the page's.
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/models/painter_detail_model.h"

#include <QFont>
#include <QWidget>
#include <functional>

namespace kavri::painter {

struct HeaderActions {
    std::function<void()> onFollow;
    std::function<void()> onMessage;
    std::function<void()> onCopyId;
    std::function<void()> onExpand;
    std::function<void()> onTipping;
    std::function<void()> onCrowds;
};

struct HeaderLook {
    bool expanded = false;
    bool mayMessage = true; // "私信" orange, else grey
    bool followBusy = false;
};

// A text cut with an ellipsis after `lines` lines; as high as the lines it shows. Its lines are
// laid out once per width, and only from as much of the text as those lines can hold: a page
// being laid out asks its height a dozen times, and a brief of many screens laid out whole at
// each question held the UI thread for a fifth of a second.
class LimitedText final : public QWidget {
    Q_OBJECT
public:
    LimitedText(QString text, QFont font, QColor color, int lines, Qt::Alignment align,
                QWidget* parent = nullptr);
    const QString& text() const { return _text; }
    int maxLines() const { return _lines; }
    // The lines shown at a width, the last one elided when the text goes on.
    QStringList shownLines(int width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // A tap folds or unfolds the text between `folded` lines and more; it is taken, and the hand
    // shown, only while the text at the widget's width needs more than `folded` lines.
    void setFoldedLines(int folded);
    bool takesTap() const;
    // The characters handed to layout in all: a few lines' worth per width asked for.
    qint64 charactersLaidOut() const { return _handed; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _text;
    QFont _font;
    QColor _color;
    int _lines;
    int _folded = 0;
    Qt::Alignment _align;
    struct Shown {
        int width = 0;
        QStringList lines;
    };
    mutable LayoutsByWidth<Shown> _shown;
    mutable qint64 _handed = 0;
    // Whether the text needs more than its folded lines, at `_tapWidth`.
    mutable int _tapWidth = -1;
    mutable bool _takesTap = false;
    void showHand();
};

// The header in the layout `headerLayout(m)` names; its root is named "painterHeader_<layout>".
QWidget* buildHeader(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& actions);
// The support bar ("发电" and "众筹" cards), or null when the member offers neither.
QWidget* buildSupportBar(const PainterDetailModel& m, const HeaderActions& actions);
// The folded bar's title: small framed avatar, the name in one line and the follow button.
QWidget* buildFoldedTitle(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& actions);

} // namespace kavri::painter
