#pragma once
// A row that slides sideways to show an action pane at its end (a fifth of its width) holding
// "删除". The rows of one SwipeGroup open one at a time. A right click opens or closes it too.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

class SwipeRow;

class SwipeGroup final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void opened(SwipeRow* row);
    SwipeRow* current() const { return _open; }

private:
    QPointer<SwipeRow> _open;
};

class SwipeRow final : public QWidget {
    Q_OBJECT
public:
    SwipeRow(QWidget* content, QColor paneFill, QColor textColor, std::function<void()> onDelete,
             SwipeGroup* group, QWidget* parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return _open; }
    QWidget* content() const { return _content; }
    QWidget* deleteButton() const { return _pane; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int paneWidth() const { return width() / 5; }

    QWidget* _content;
    QWidget* _pane;
    QPointer<SwipeGroup> _group;
    bool _open = false;
    bool _dragging = false;
    QPoint _pressAt;
};

} // namespace kavri
