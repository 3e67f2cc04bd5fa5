#pragma once
// The two display settings of the member's collections: "全部收藏品排序"
// ("/dress_mine/collection_sort"), the order of all collections and whether each is shown
// (SAVEKITS), and "顶部展示设置" ("/dress_mine/collection_top_display"), which collections are
// featured, at most 15, and in which order (SAVETOPKITS). Nothing is sent before "保存".
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/kit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

namespace wardrobe {
class SaveBar;
}

inline constexpr int kMostFeaturedKits = 15;

class DressCollectionSortSettingLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    void doChange(int from, int to);
    void topUp(int position);
    void setShow(int position, const QString& value);
    // A tap on a row: shown becomes hidden, anything else shown.
    void toggleShow(int position);
    QVariantList saveList() const;
    QCoro::Task<bool> save();

    const QList<Kit>& list() const { return _list; }
    bool saving() const { return _saving; }

signals:
    void saved();

private:
    QList<Kit> _list;
    bool _saving = false;
};

class DressCollectionTopDisplaySettingLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    void addTopKit(const Kit& kit, int position);
    // Without a position, the first collection of the grid with the kit's id is cleared.
    void removeTopKit(const Kit& kit, std::optional<int> index = std::nullopt);
    // A tap on a grid cell.
    void tapKit(int position);
    void doChange(int from, int to);
    QString idsText() const;
    QString saveLabel() const;
    QCoro::Task<bool> saveTopKits();

    const QList<Kit>& topKits() const { return _top; }
    const QList<Kit>& kits() const { return _all; }
    bool saving() const { return _saving; }

signals:
    void saved();

private:
    QList<Kit> _top;
    QList<Kit> _all;
    bool _saving = false;
};

class DressCollectionSortSettingView final : public QWidget {
    Q_OBJECT
public:
    explicit DressCollectionSortSettingView(DressCollectionSortSettingLogic* logic,
                                            QWidget* parent = nullptr);
    QWidget* rowsBox() const { return _rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QPointer<DressCollectionSortSettingLogic> _logic;
    QWidget* _rows;
    QVBoxLayout* _rowsLayout;
    wardrobe::SaveBar* _save;
    int _dragFrom = -1;
    QWidget* _dragged = nullptr;
    int _pressY = 0;
    int _dragOffset = 0;
    bool _moved = false;
};

class DressCollectionTopDisplaySettingView final : public QWidget {
    Q_OBJECT
public:
    explicit DressCollectionTopDisplaySettingView(DressCollectionTopDisplaySettingLogic* logic,
                                                  QWidget* parent = nullptr);
    wardrobe::SaveBar* saveBar() const { return _save; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QPointer<DressCollectionTopDisplaySettingLogic> _logic;
    QVBoxLayout* _column;
    QWidget* _strip = nullptr;
    wardrobe::SaveBar* _save;
    int _dragFrom = -1;
    QWidget* _dragged = nullptr;
    int _pressX = 0;
    int _dragOffset = 0;
};

} // namespace kavri
