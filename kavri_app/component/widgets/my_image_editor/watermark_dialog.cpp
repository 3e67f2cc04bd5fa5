/*
 * Builds the watermark sheet and turns taps on its tabs, tiles and buttons into callbacks to the
 * editor. The sheet and its caller share one group list through a raw pointer, and refresh()
 * rebuilds both rows from that list and from the chosen group and tile. A tap on a tile hands its
 * bytes out at once and remembers them, so done() can commit them later while cancel() withdraws
 * the trial. Importing and deleting are coroutines that wait on replaceable services, so after a
 * wait they check that the sheet still exists before touching it. A change to the list or the
 * selection has to be followed by refresh(), because the tile handlers hold plain indexes.
 */
#include "kavri_app/component/widgets/my_image_editor/watermark_dialog.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"

#include <QAbstractButton>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Room for one tile plus 6 spare pixels: 80 of picture, 16 of title and 6 make 102. WatermarkTile
// takes the 6 off again for its own height of 96.
constexpr int kTileRowHeight = 102;
constexpr int kBadge = 18;

// An empty answer from the service counts as a failure, so the caller sees true only for an
// explicit true. The uri is taken by value because the coroutine may still need it after its
// caller has moved on.
QCoro::Task<bool> addOwnWatermark(QString uri) {
    const std::optional<bool> ok = co_await portfolioApi().addWatermark(uri);
    co_return ok.value_or(false);
}

// Works as addOwnWatermark does: no answer means not deleted, and deleteFor then leaves the list
// as it is.
QCoro::Task<bool> removeWatermark(QString id) {
    const std::optional<bool> ok = co_await portfolioApi().deleteWatermark(id);
    co_return ok.value_or(false);
}

// A tab: the group's name, white and bold with a short red bar when chosen, grey otherwise.
class GroupTab final : public QAbstractButton {
public:
    // Selection is fixed at construction; a tab never changes its look, refresh() makes new ones
    // instead. The font has to be final before the width is measured, since bold text is wider.
    GroupTab(const QString& name, bool selected, QWidget* parent)
        : QAbstractButton(parent), _selected(selected) {
        setText(name);
        setObjectName(QStringLiteral("watermarkTab"));
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setPixelSize(14);
        f.setBold(selected);
        setFont(f);
        setFixedSize(QFontMetrics(f).horizontalAdvance(name) + 20, 40);
    }

protected:
    // The text is centred in the top 32 pixels so that the bar fits under it, at 34 to 37 of the
    // 40. On a tab 60 wide the bar runs from x 22 to 38.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(_selected ? viewer::editorText() : viewer::editorMuted());
        p.drawText(QRectF(0, 0, width(), 32), Qt::AlignCenter, text());
        if (_selected)
            p.fillRect(QRectF(width() / 2.0 - 8, 34, 16, 3), viewer::editorAccent());
    }

private:
    bool _selected;
};

// "取消" and "完成": red bold text.
class RedTextButton final : public QAbstractButton {
public:
    RedTextButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setPixelSize(14);
        f.setBold(true);
        setFont(f);
        setFixedSize(QFontMetrics(f).horizontalAdvance(text) + 20, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(viewer::editorAccent());
        p.drawText(QRectF(0, 0, width(), 32), Qt::AlignCenter, text());
    }
};

// A tile: the picture in an 80 × 80 square over its title; the highlighted one framed in red.
class WatermarkTile final : public QAbstractButton {
public:
    // The import tile differs from the others in its object name and its painting; its picture and
    // title are passed empty. The size is the same for both kinds, so the row stays even.
    WatermarkTile(QImage picture, const QString& title, bool highlighted, bool badge, bool importTile,
                  QWidget* parent)
        : QAbstractButton(parent), _picture(std::move(picture)), _highlighted(highlighted), _badge(badge),
          _import(importTile) {
        setText(title);
        setObjectName(importTile ? QStringLiteral("watermarkImport") : QStringLiteral("watermarkTile"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(WaterMarkDialog::kTileSide, kTileRowHeight - 6);
    }
    // Top right corner in the tile's own coordinates: x 62 to 80, y 0 to 18. Painting and the
    // press test in refresh() both use it, so the drawn badge and the area that reacts cannot
    // drift apart.
    QRectF badgeRect() const { return QRectF(width() - kBadge, 0, kBadge, kBadge); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF square(0, 0, WaterMarkDialog::kTileSide, WaterMarkDialog::kTileSide);
        // The circle is 60 across, x 10 to 70 and y 4 to 64, with the plus at its centre (40, 34)
        // and the caption directly below from y 64. Returning here skips the frame, badge and
        // title of an ordinary tile.
        if (_import) {
            p.setPen(Qt::NoPen);
            p.setBrush(viewer::editorChip());
            p.drawEllipse(square.adjusted(10, 4, -10, -16));
            p.setPen(QPen(viewer::editorText(), 2));
            const QPointF c = square.adjusted(10, 4, -10, -16).center();
            p.drawLine(c + QPointF(-10, 0), c + QPointF(10, 0));
            p.drawLine(c + QPointF(0, -10), c + QPointF(0, 10));
            QFont f = p.font();
            f.setPixelSize(11);
            p.setFont(f);
            p.setPen(viewer::editorMuted());
            p.drawText(QRectF(0, 64, width(), 16), Qt::AlignCenter, QStringLiteral("自定义导入"));
            return;
        }
        if (_highlighted) {
            QColor ground = viewer::editorAccent();
            ground.setAlpha(80);
            p.fillRect(square, ground);
        } else {
            p.fillRect(square, viewer::editorChip());
        }
        // Bytes that do not decode give a null image; the tile then keeps its ground and title and
        // can still be tapped.
        if (!_picture.isNull()) {
            // Fitted into 68 × 68, which leaves 6 pixels on each side at least. A 300 × 150
            // picture becomes 68 × 34 and lands at x 6 to 74, y 23 to 57.
            QSizeF shown =
                QSizeF(_picture.size()).scaled(square.size() - QSizeF(12, 12), Qt::KeepAspectRatio);
            QRectF r(QPointF(), shown);
            r.moveCenter(square.center());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(r, _picture);
        }
        // Drawn after the picture so that it stays on top. The inset of 1 keeps the whole 2 pixel
        // pen inside the square; without it half the line would fall outside.
        if (_highlighted) {
            p.setPen(QPen(viewer::editorAccent(), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(square.adjusted(1, 1, -1, -1));
        }
        if (_badge) {
            const QRectF b = badgeRect();
            p.setPen(Qt::NoPen);
            p.setBrush(viewer::background());
            p.drawEllipse(b);
            p.setPen(QPen(viewer::editorText(), 1.5));
            p.drawLine(b.topLeft() + QPointF(5, 5), b.bottomRight() - QPointF(5, 5));
            p.drawLine(b.topRight() + QPointF(-5, 5), b.bottomLeft() + QPointF(5, -5));
        }
        QFont f = p.font();
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(viewer::editorMuted());
        p.drawText(QRectF(0, WaterMarkDialog::kTileSide, width(), 16), Qt::AlignCenter, text());
    }

private:
    QImage _picture;
    bool _highlighted;
    bool _badge;
    bool _import;
};

// Wraps a row so that it can be wider than the sheet, with both scroll bars hidden. The scroll
// area takes ownership of content, so the strips are created without a parent. The panel colour is
// set on the area, its viewport and the content, as each has a background of its own.
QScrollArea* horizontalScroller(QWidget* content, int height, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(height);
    QPalette pal = scroll->palette();
    pal.setColor(QPalette::Window, viewer::editorPanel());
    scroll->setPalette(pal);
    scroll->viewport()->setPalette(pal);
    content->setPalette(pal);
    content->setAutoFillBackground(true);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// The real services, installed by the constructor. setServices() replaces the whole set, so a
// caller that wants to change one of them can start from this one.
WaterMarkDialog::Services WaterMarkDialog::Services::standard() {
    Services s;
    s.pickFile = &ImageUtil::cameraImage;
    s.upload = &storePhoto;
    s.registerWatermark = &addOwnWatermark;
    s.deleteWatermark = &removeWatermark;
    s.confirm = [](QWidget* context, std::function<void()> onConfirm) {
        showConfirmDialog(context, QStringLiteral("确定删除当前水印?"), std::move(onConfirm));
    };
    return s;
}

// The list is borrowed, not owned, and must outlive the sheet. Both strips and their layouts have
// to exist before the closing refresh(), which fills them.
WaterMarkDialog::WaterMarkDialog(QList<WatermarkGroup>* groups, Done onDone, Select onSelect, Import onImport,
                                 QWidget* parent)
    : QWidget(parent), _groups(groups), _onDone(std::move(onDone)), _onSelect(std::move(onSelect)),
      _onImport(std::move(onImport)), _services(Services::standard()) {
    setObjectName(QStringLiteral("WaterMarkDialog"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::editorPanel());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    auto* header = new QHBoxLayout;
    _tabStrip = new QWidget;
    _tabs = new QHBoxLayout(_tabStrip);
    _tabs->setContentsMargins(0, 0, 0, 0);
    header->addWidget(horizontalScroller(_tabStrip, 42, this), 1);
    // The order of the two values is the order on screen: cancel first, then done at the right
    // edge.
    for (const bool isDone : {false, true}) {
        auto* button = new RedTextButton(isDone ? QStringLiteral("完成") : QStringLiteral("取消"), this);
        button->setObjectName(isDone ? QStringLiteral("watermarkDone") : QStringLiteral("watermarkCancel"));
        connect(button, &QAbstractButton::clicked, this,
                isDone ? &WaterMarkDialog::done : &WaterMarkDialog::cancel);
        header->addWidget(button);
    }
    column->addLayout(header);
    _tileStrip = new QWidget;
    _tiles = new QHBoxLayout(_tileStrip);
    _tiles->setContentsMargins(0, 0, 0, 0);
    _tiles->setSpacing(10);
    column->addWidget(horizontalScroller(_tileStrip, kTileRowHeight, this));
    column->addStretch();
    refresh();
}

// The user's own group is recognised by position alone: with four groups it is index 3, and a
// single group counts as the own one. Whoever fills the list must keep that group last, since
// imports and deletions depend on it.
bool WaterMarkDialog::onOwnGroup() const {
    return !_groups->isEmpty() && _selected == _groups->size() - 1;
}

// The keys carry item indexes, not places in the row, so the import tile in front shifts nothing.
// An own group of three gives "import", "0", "1", "2"; at ten items the import key is gone and the
// keys are "0" to "9".
QStringList WaterMarkDialog::tileKeys() const {
    QStringList keys;
    if (_groups->isEmpty())
        return keys;
    const auto& items = (*_groups)[_selected].items;
    if (onOwnGroup() && items.size() < kMaxOwn)
        keys << QStringLiteral("import");
    for (int i = 0; i < items.size(); ++i)
        keys << QString::number(i);
    return keys;
}

// Only a registered watermark can be deleted, because the service needs its id. One imported while
// the editor is open has none and therefore shows no badge. An index out of range gives false,
// which lets tapBadge() use this as its only guard.
bool WaterMarkDialog::hasDeleteBadge(int index) const {
    if (!onOwnGroup())
        return false;
    const auto& items = _groups->last().items;
    return index >= 0 && index < items.size() && items[index].id.has_value();
}

// Choosing a tab forgets the remembered tile, even when it is the tab already chosen. Pressing
// done right afterwards commits nothing, and the group name that done() reads always belongs to
// the remembered bytes.
void WaterMarkDialog::selectGroup(int group) {
    if (group < 0 || group >= _groups->size())
        return;
    _selected = group;
    _highlighted = -1;
    _remembered.reset();
    refresh();
}

// Marks the tile, remembers its bytes for done() and offers them to the editor for trial. An index
// outside the group is ignored; the group index itself is not checked here, so the list must not
// be empty.
void WaterMarkDialog::tapTile(int index) {
    const auto& items = (*_groups)[_selected].items;
    if (index < 0 || index >= items.size())
        return;
    _highlighted = index;
    _remembered = items[index].bytes;
    callCopy(_onSelect, items[index].bytes, (*_groups)[_selected].name);
    refresh();
}

void WaterMarkDialog::tapBadge(int index) {
    if (!hasDeleteBadge(index))
        return;
    // A highlighted tile gives up its mark to the first one as soon as its badge is tapped, before
    // the user has confirmed.
    if (_highlighted == index)
        _highlighted = 0;
    // The id is copied out now because the confirmation comes later, when this index may point at
    // another item. The guarded pointer covers the sheet being closed while the question is open.
    const QString id = *_groups->last().items[index].id;
    QPointer<WaterMarkDialog> self(this);
    refresh();
    _services.confirm(this, [self, index, id] {
        if (self)
            spawn(deleteFor(self, index, id));
    });
}

// self must be alive on entry, which tapBadge() checks just before starting this. After the wait
// it may be gone, and then, or when the service refused, the list stays untouched.
QCoro::Task<void> WaterMarkDialog::deleteFor(QPointer<WaterMarkDialog> self, int index, QString id) {
    auto removing = self->_services.deleteWatermark(id);
    const bool ok = co_await std::move(removing);
    if (!self || !ok)
        co_return;
    auto& items = self->_groups->last().items;
    // Removed by its id: the list may have moved meanwhile.
    for (int i = 0; i < items.size(); ++i) {
        // An item without an id never equals one, so unregistered pictures cannot be removed by
        // mistake. The loop stops after the removal, before the shifted indexes could matter.
        if (items[i].id == id) {
            items.removeAt(i);
            break;
        }
    }
    Q_UNUSED(index);
    self->refresh();
}

QCoro::Task<void> WaterMarkDialog::importPicture() {
    return importFor(QPointer<WaterMarkDialog>(this));
}

// Pick, read, upload, register, then hand the bytes to the editor; each step runs only if the one
// before succeeded. Being static with a guarded pointer, the coroutine can outlive the sheet and
// notice it.
QCoro::Task<void> WaterMarkDialog::importFor(QPointer<WaterMarkDialog> self) {
    auto picking = self->_services.pickFile();
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path)
        co_return;
    // Keeps the picked file's extension but replaces its name with the time in milliseconds:
    // "/a/b/cat.png" picked at 1500 is uploaded as "1500.png".
    const QString lastPart = path->section(QLatin1Char('/'), -1);
    const QString extension = lastPart.section(QLatin1Char('.'), -1);
    QFile file(*path);
    // Fails before the loading indicator is shown, so this exit has nothing to dismiss.
    if (!file.open(QIODevice::ReadOnly)) {
        feedback().toast(QStringLiteral("图片读取失败"));
        co_return;
    }
    const QByteArray bytes = file.readAll();
    feedback().showLoading(QString());
    const QString name = QString::number(clock().nowMs()) + QLatin1Char('.') + extension;
    auto uploading = self->_services.upload(bytes, name);
    const std::optional<QString> uri = co_await std::move(uploading);
    bool registered = false;
    if (self && uri) {
        auto registering = self->_services.registerWatermark(*uri);
        registered = co_await std::move(registering);
    }
    // Dismissed before asking whether the sheet still exists; the other way round, closing it
    // during an upload would leave the indicator on screen.
    feedback().dismissLoading();
    if (!self || !registered)
        co_return;
    // The callback is what adds the picture to the shared list, so it has to run before refresh()
    // or the new tile would not appear.
    if (self->_onImport)
        self->_onImport(bytes);
    self->_highlighted = 0;
    self->refresh();
}

// Passing neither bytes nor group tells the editor that nothing is being tried out any more.
// _onDone is not called.
void WaterMarkDialog::cancel() {
    if (_onSelect)
        _onSelect(std::nullopt, std::nullopt);
    Q_EMIT closed();
}

// Commits the last tapped tile under its group's name. If nothing was tapped since the last change
// of tab, the sheet just closes.
void WaterMarkDialog::done() {
    Q_EMIT closed();
    if (_remembered && _onDone && !_groups->isEmpty())
        _onDone(*_remembered, (*_groups)[_selected].name);
}

// Rebuilds both rows from nothing instead of updating them, so the indexes captured by the
// handlers match the list as it is now.
void WaterMarkDialog::refresh() {
    for (QHBoxLayout* row : {_tabs, _tiles}) {
        clearLayout(row);
    }
    for (int g = 0; g < _groups->size(); ++g) {
        auto* tab = new GroupTab((*_groups)[g].name, g == _selected, _tabStrip);
        connect(tab, &QAbstractButton::clicked, this, [this, g] { selectGroup(g); });
        _tabs->addWidget(tab);
    }
    _tabs->addStretch();
    if (!_groups->isEmpty()) {
        const auto& items = (*_groups)[_selected].items;
        for (const QString& key : tileKeys()) {
            if (key == QStringLiteral("import")) {
                auto* tile = new WatermarkTile(QImage(), QString(), false, false, true, _tileStrip);
                connect(tile, &QAbstractButton::clicked, this,
                        [this] { ImageUtil::checkPermission({}, [this] { spawn(importPicture()); }, {}); });
                _tiles->addWidget(tile);
                continue;
            }
            const int i = key.toInt();
            auto* tile = new WatermarkTile(QImage::fromData(items[i].bytes), items[i].title,
                                           i == _highlighted, hasDeleteBadge(i), false, _tileStrip);
            // A click is reported only on release, so the place of the press is what decides
            // between deleting and selecting. A press at (70, 10) is on the badge, one at (30, 40)
            // is not. The tile carries the answer to the clicked handler as a property.
            connect(tile, &QAbstractButton::pressed, this, [this, tile, i] {
                const QPoint at = tile->mapFromGlobal(QCursor::pos());
                if (hasDeleteBadge(i) && tile->badgeRect().contains(at))
                    tile->setProperty("badgeTap", true);
            });
            connect(tile, &QAbstractButton::clicked, this, [this, tile, i] {
                if (tile->property("badgeTap").toBool())
                    tapBadge(i);
                else
                    tapTile(i);
            });
            _tiles->addWidget(tile);
        }
    }
    _tiles->addStretch();
    // Widgets created under a parent that is already visible start hidden, so the new tabs and
    // tiles are shown explicitly.
    for (QWidget* strip : {_tabStrip, _tileStrip})
        for (QWidget* child : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->show();
}

} // namespace kavri

#include "moc_watermark_dialog.cpp"
