#pragma once
// The shell's own chrome: the navigation rail, the title bar with its window buttons, and the
// splitters between the columns. They are driven by their inputs; the decisions they trigger
// belong to the shell.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/desktop/platform/window_ops.h"
#include "kavri_app/desktop/shell/desktop_layout.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

// A square of the rail or a button of the title bar and reader header: an icon on an optional box.
class DesktopIconButton : public QAbstractButton {
    Q_OBJECT
public:
    DesktopIconButton(LineIcon icon, QSize cell, int iconSize, const QString& tooltip,
                      QWidget* parent = nullptr);

    void setIcon(LineIcon icon, bool filled = false);
    // Colours read at paint time, so a theme change repaints with the new ones.
    std::function<QColor()> iconColor;
    std::function<std::optional<QColor>()> boxColor; // the 38 × 38 box of the rail, none: no box
    std::optional<QColor> hoverColor;                // title bar: hovered background; white icon when set
    bool hoverFillsCell = false;                     // title bar buttons light their whole cell
    int boxSize = 0;
    int boxRadius = 0;
    QString badge; // "" or "0": none
    std::function<QColor()> badgeColor;
    bool hovered() const { return _hovered; }
    // Where the badge's pill lies in the button, kept whole inside it; empty without a badge.
    QRectF badgeRect() const;

    QSize sizeHint() const override { return _cell; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    LineIcon _icon;
    bool _filled = false;
    QSize _cell;
    int _iconSize;
    bool _hovered = false;
};

class DesktopNavRail final : public QWidget {
    Q_OBJECT
public:
    DesktopNavRail(std::function<void(DesktopSection)> onSection, std::function<void()> onPublish,
                   QWidget* parent = nullptr);

    void setSection(DesktopSection section);
    void setBadge(const QString& text);
    void setAvatar(const QString& url);
    // Follows the reader's visible flag.
    void setReaderOpen(bool open);
    std::function<void()> onToggleReader;
    // The brand colour's source: the server's skin colour, "" for the theme's.
    std::function<QString()> skinColor;

    DesktopIconButton* sectionButton(DesktopSection section) const;
    DesktopIconButton* publishButton() const { return _publish; }
    DesktopIconButton* readerToggle() const { return _reader; }
    QWidget* avatar() const { return _avatar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
    QColor brand() const;

    DesktopSection _section = DesktopSection::home;
    QList<DesktopIconButton*> _sections;
    DesktopIconButton* _publish;
    DesktopIconButton* _reader;
    QWidget* _avatarSlot;
    QWidget* _avatar = nullptr;
    QString _avatarUrl;
    bool _readerOpen = false;
};

class DesktopTitleBar final : public QWidget, public WindowListener {
    Q_OBJECT
public:
    explicit DesktopTitleBar(const QString& title, QWidget* parent = nullptr);
    ~DesktopTitleBar() override;

    bool maximizedFlag() const { return _maximized; }
    DesktopIconButton* minimizeButton() const { return _min; }
    DesktopIconButton* maximizeButton() const { return _max; }
    DesktopIconButton* closeButton() const { return _close; }

    void onWindowMaximize() override { syncMaximized(); }
    void onWindowUnmaximize() override { syncMaximized(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void toggleMaximize();
    void syncMaximized();

    QString _title;
    // Where a press on the title area went down; the window moves once the pointer leaves the
    // drag distance, so a double click still reaches the bar.
    std::optional<QPoint> _pressAt;
    bool _maximized = false;
    DesktopIconButton* _min;
    DesktopIconButton* _max;
    DesktopIconButton* _close;
};

class DesktopSplitter final : public QWidget {
    Q_OBJECT
public:
    DesktopSplitter(std::function<void(double dx)> onDrag, std::function<void()> onDragEnd,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(double)> _onDrag;
    std::function<void()> _onDragEnd;
    std::optional<double> _lastX;
};

} // namespace kavri
