#pragma once
// The editor's watermark picker, over its bottom panel: a tab per group, a row of tiles of the
// chosen group, "取消" and "完成". A tile is tried out on the canvas at once; "完成" keeps the
// last one tapped. The last group, "导入", holds the user's own watermarks: import a picture
// (uploaded and registered) and delete the registered ones.
#include "kavri_app/component/widgets/my_image_editor/my_image_editor_logic.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;

namespace kavri {

class WaterMarkDialog final : public QWidget {
    Q_OBJECT
public:
    using Done = std::function<void(QByteArray bytes, std::optional<QString> group)>;
    using Select = std::function<void(std::optional<QByteArray> bytes, std::optional<QString> group)>;
    using Import = std::function<void(QByteArray bytes)>;

    // What the sheet asks of the service and the disk; tests replace them.
    struct Services {
        std::function<QCoro::Task<std::optional<QString>>()> pickFile;
        std::function<QCoro::Task<std::optional<QString>>(QByteArray bytes, QString fileName)> upload;
        std::function<QCoro::Task<bool>(QString uri)> registerWatermark;
        std::function<QCoro::Task<bool>(QString id)> deleteWatermark;
        // Asks "确定删除当前水印?"; calls back on confirm.
        std::function<void(QWidget* context, std::function<void()> onConfirm)> confirm;
        static Services standard();
    };

    static constexpr int kHeight = 220;
    static constexpr int kTileSide = 80;
    static constexpr int kMaxOwn = 10;

    // groups: the editor's own list, changed in place by imports and deletions.
    WaterMarkDialog(QList<WatermarkGroup>* groups, Done onDone, Select onSelect, Import onImport,
                    QWidget* parent = nullptr);

    void setServices(Services services) { _services = std::move(services); }

    int selectedGroup() const { return _selected; }
    int highlighted() const { return _highlighted; }
    // The tiles of the row: "import" for the import tile, else the item's index in its group.
    QStringList tileKeys() const;
    bool hasDeleteBadge(int index) const;

    void selectGroup(int group);
    void tapTile(int index);
    void tapBadge(int index);
    QCoro::Task<void> importPicture();
    void cancel();
    void done();

Q_SIGNALS:
    void closed();

private:
    static QCoro::Task<void> importFor(QPointer<WaterMarkDialog> self);
    static QCoro::Task<void> deleteFor(QPointer<WaterMarkDialog> self, int index, QString id);
    bool onOwnGroup() const;
    void refresh();

    QList<WatermarkGroup>* _groups;
    Done _onDone;
    Select _onSelect;
    Import _onImport;
    Services _services;
    int _selected = 0;
    int _highlighted = -1;
    std::optional<QByteArray> _remembered;
    QHBoxLayout* _tabs = nullptr;
    QHBoxLayout* _tiles = nullptr;
    QWidget* _tabStrip = nullptr;
    QWidget* _tileStrip = nullptr;
};

} // namespace kavri
