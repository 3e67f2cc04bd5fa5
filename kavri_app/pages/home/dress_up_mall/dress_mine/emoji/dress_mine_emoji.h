#pragma once
// "我的表情包" ("/dress_mine/emoji"): the whole packs the chat panel shows, in its order, with
// "移除" for the member's own packs and a sort mode whose "完成" saves the order (SORTMINEEMOJIS);
// and "整套表情添加记录" ("/dress_mine/emoji/add"), the bought packs, whose button answers the
// entry's id to the page that opened it, which adds the pack (MINEADDEMOJI).
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/mine_emoji_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

class TitleBar;

namespace wardrobe {
class WardrobePicture;
}

class DressMineEmojiLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    QCoro::Task<void> addEmoji(QString id);
    QCoro::Task<void> removeEmoji(QString id);
    void setIsSort();
    void doChange(int from, int to);
    // Saves the order shown; the sort mode ends only when the server took it.
    QCoro::Task<void> sortEmoji();

    bool isSort() const { return _isSort; }
    bool saving() const { return _saving; }
    const QList<MineEmojiModel>& list() const { return _list; }
    // The ids in the order shown, as "ids" sends them.
    QString orderText() const;

private:
    bool _isSort = false;
    bool _saving = false;
    QList<MineEmojiModel> _list;
};

class MineEmojiAddLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    const QList<MineEmojiModel>& list() const { return _list; }

private:
    QList<MineEmojiModel> _list;
};

class DressMineEmojiView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineEmojiView(DressMineEmojiLogic* logic, QWidget* parent = nullptr);
    // Opens the add page and adds the pack it answers.
    void openAddRecords();
    QWidget* rowsBox() const { return _rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    int dropPositionAt(int y) const;

    QPointer<DressMineEmojiLogic> _logic;
    QWidget* _sortButton = nullptr;
    QWidget* _rows;
    QVBoxLayout* _rowsLayout;
    QWidget* _heading;
    int _dragFrom = -1;
    QWidget* _dragged = nullptr;
    int _dragOffset = 0;
};

class MineEmojiAddView final : public QWidget {
    Q_OBJECT
public:
    explicit MineEmojiAddView(MineEmojiAddLogic* logic, QWidget* parent = nullptr);
    // What a row's button does: answers the entry's id and closes.
    void choose(const QString& id);

private:
    void rebuild();
    QPointer<MineEmojiAddLogic> _logic;
    QVBoxLayout* _column;
};

} // namespace kavri
