#pragma once
// The row of picture tiles over an UploadSlots model, painted in one widget: a done tile shows
// its picture (the worker's thumbnail, else the stored address), an uploading one its progress
// ("处理中" while it is prepared), a failed one "上传失败" and "点击重试". Done tiles reorder by
// a long-press drag; a tile that is not done never moves. The remove mark (on uploading tiles
// too unless the form says otherwise, and always on failed ones) removes the slot; the add tile
// asks for more pictures.
#include "kavri_app/utils/upload/upload_slots.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QPainter;

namespace kavri {

namespace cards {
class CardPictures;
}

struct UploadStripOptions {
    int tile = 80;
    int spacing = 8;
    int radius = 10;
    // The add tile shows while the strip holds fewer tiles than this; 0 hides it.
    int addTileBelow = 9;
    bool canRemove = true;
    // False: a tile whose upload is still running carries no remove mark (a failed one keeps it).
    bool removeWhileUploading = true;
    bool canDrag = true;
    // Drawn across the bottom of each done tile ("会员可编辑图片"); empty for none.
    QString banner;
    // Above 0: a grid of that many square columns filling the width (tile is then ignored);
    // 0: one row of tiles of the given size.
    int columns = 0;
    // Not empty: the add tile is a dashed frame with this caption under its plus ("添加例图");
    // a line break makes a second line.
    QString addCaption;
};

// The dashed add frame: a plus with an optional caption of one or more lines under it.
void paintDashedAddTile(QPainter& p, const QRectF& box, const QString& caption, qreal radius);

class UploadStrip final : public QWidget {
    Q_OBJECT
public:
    UploadStrip(UploadSlots* model, UploadStripOptions options, QWidget* parent = nullptr);

    UploadSlots* model() const { return _slots; }
    bool hasAddTile() const;
    int tileCount() const; // picture tiles, without the add tile
    QRect tileRect(int index) const;
    QRect addTileRect() const;
    // The tile's remove mark; empty when the tile has none.
    QRect removeRect(int index) const;
    bool hasRemoveMark(int index) const;
    // The drop position (0..count) a release at x reports.
    int dropPositionAt(int x) const;
    // Whether a drag is under way, and from which tile.
    std::optional<int> dragging() const { return _drag; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return _options.columns > 0; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void addRequested();
    // A done tile was tapped (the page opens the editor there).
    void tileTapped(int index);
    // A tile that is not done was tapped or pressed for a drag.
    void unfinishedTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintTile(QPainter& p, const UploadSlot& slot, const QRect& box) const;
    void paintAdd(QPainter& p, const QRect& box) const;
    int tileAt(QPoint pos) const;
    void relayout();
    int side() const; // a tile's side at the current width
    QRect cell(int position) const;
    void startDrag();

    QPointer<UploadSlots> _slots;
    UploadStripOptions _options;
    cards::CardPictures* _pictures = nullptr;
    std::optional<int> _pressed;
    QPoint _pressAt;
    QPoint _dragAt;
    std::optional<int> _drag;
    int _longPress = 0;     // the scheduler's id of the pending long press
    int _laidOutTiles = -1; // tiles and add tile at the last relayout
};

} // namespace kavri
