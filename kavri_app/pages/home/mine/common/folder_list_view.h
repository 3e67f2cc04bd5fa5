#pragma once
// The folding folder list: one header per folder (arrow, cover, name, count, introduction), the
// open folder's items under its header and "点击加载更多" while the folder has more pages. A
// long press (or a right click) on a folder other than the default one ("GId" "0") opens its
// menu: "编辑", "删除" (asked first) and "取消".
#include "kavri_app/pages/home/mine/common/folder_list.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace kavri {

struct FolderListOptions {
    // The kind the folder editor is opened with ("/mine/groups/<kind>?id=").
    QString editKind;
    // The open folder's items, built afresh on each rebuild.
    std::function<QWidget*(const QString& gid)> content;
    // Whether a long press opens a folder's menu (the choosers offer none).
    bool menus = true;
};

class FolderHeader final : public QWidget {
    Q_OBJECT
public:
    FolderHeader(const GroupModel& group, bool open, std::function<void()> onTap,
                 std::function<void()> onLongPress, QWidget* parent = nullptr);
    void longPress();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> _onTap;
    std::function<void()> _onLongPress;
    quint64 _pressTimer = 0;
    bool _longPressed = false;
};

class FolderListView final : public QWidget {
    Q_OBJECT
public:
    FolderListView(FolderListBase* controller, FolderListOptions options, QWidget* parent = nullptr);

    FolderListBase* controller() const { return _c; }
    // The folder menu of `gid`, or nothing for the default folder.
    void openMenu(const QString& gid);
    // The headers in order (tests).
    QList<FolderHeader*> headers() const;

private:
    void rebuild();

    QPointer<FolderListBase> _c;
    FolderListOptions _o;
    QScrollArea* _scroll;
};

} // namespace kavri
