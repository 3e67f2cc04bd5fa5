#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/factory_design_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kCellsPerRow = 4;
constexpr int kCellGap = 12;
constexpr double kCellAspect = 0.8; // width : height
constexpr int kCardRadius = 20;
constexpr int kCardBottom = 34;
constexpr int kDisclaimerButtonWidth = 138;
constexpr int kDisclaimerButtonHeight = 39;
// Two full buttons with 12 pixels between them, 2 * 138 + 12 = 288: the narrowest row in which
// placeButtons keeps their full width.
constexpr int kSpreadWidth = 2 * kDisclaimerButtonWidth + 12;
const QString kEdgeShape = QStringLiteral("正方形亚克力色纸");

bool isRound(const QString& shape) {
    return shape.contains(QStringLiteral("圆"));
}

// A shape whose name contains 圆 becomes an ellipse filling r, a circle if r is square. Others get
// corner radii of 12% of each side, so 100 by 50 has radii 12 and 6.
QPainterPath outline(const QString& shape, QRectF r) {
    QPainterPath path;
    if (isRound(shape))
        path.addEllipse(r);
    else
        path.addRoundedRect(r, r.width() * 0.12, r.height() * 0.12);
    return path;
}

QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so they are cleared before anything is blended over
    // them.
    image.fill(Qt::transparent);
    return image;
}

// The stand-in of a picture whose asset is not there, by the role its path names.
QImage standIn(const QString& path, const QString& shape, QSize size) {
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 8% on each side: in a picture 100 pixels wide the shape runs from 8 to 92.
    const QRectF r =
        QRectF(QPointF(0, 0), QSizeF(size))
            .adjusted(size.width() * 0.08, size.height() * 0.08, -size.width() * 0.08, -size.height() * 0.08);
    // The mask test comes first, so a path containing both words is a mask. Black is only a
    // carrier here: maskedLayer uses the mask's alpha and ignores its colour.
    if (path.contains(QStringLiteral("mask"))) {
        p.fillPath(outline(shape, r), Qt::black);
    } else if (path.contains(QStringLiteral("base"))) {
        // Three pixels larger all round than the mask's outline, so a rim of the base stays
        // visible around a covering cut to the mask.
        p.fillPath(outline(shape, r.adjusted(-3, -3, 3, 3)), DialogColors::divider);
    } else {
        // A craft or covering: a diagonal sheen in a colour of its own.
        const int hue = int(qHash(path) % 360);
        // The hue comes from the path's hash, so different paths tend to differ. The later stops
        // wrap at 360: a hue of 330 is followed by 10 and 50. The whole image is filled, since
        // cutting it to a shape is left to the mask.
        QLinearGradient g(QPointF(0, 0), QPointF(size.width(), size.height()));
        g.setColorAt(0, QColor::fromHsv(hue, 90, 250));
        g.setColorAt(0.5, QColor::fromHsv((hue + 40) % 360, 140, 230));
        g.setColorAt(1, QColor::fromHsv((hue + 80) % 360, 90, 250));
        p.fillRect(image.rect(), g);
    }
    return image;
}

// A choice tile of the plate dialog: a rounded outline, filled when chosen, around a square
// preview with the name under it (white when chosen, else `offInk`).
void paintChoiceTile(QWidget* tile, bool on, const std::function<QImage(QSize)>& preview, const QString& name,
                     const QColor& offInk) {
    QPainter p(tile);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the one pixel outline falls on whole pixels and is not cut off at the
    // tile's edge.
    const QRectF r = QRectF(tile->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(on ? ThemeConfig::lightPrimary : DialogColors::inactiveButton, 1));
    p.setBrush(on ? ThemeConfig::lightPrimary : QColor(Qt::transparent));
    p.drawRoundedRect(r, DialogMetrics::buttonRadius, DialogMetrics::buttonRadius);
    // A tile of 64 by 80 gets a 56 pixel square at (4, 4). QRect's bottom is the last row inside,
    // here 59, so the name starts at 61 and has a height of 17.
    const int edge = tile->width() - 8;
    const QRect square(4, 4, edge, edge);
    // The preview is asked for in device pixels and drawn into the logical square: at a ratio of
    // 2, 112 pixels fill 56. It is made anew on each paint, so it follows a change of size or
    // ratio.
    p.drawImage(square, preview(square.size() * tile->devicePixelRatioF()));
    p.setPen(on ? DialogColors::white : offInk);
    p.setFont(dialogFont(DialogMetrics::textXs));
    const QRect text(2, square.bottom() + 2, tile->width() - 4, tile->height() - square.bottom() - 4);
    emoji::drawText(p, text, Qt::AlignCenter,
                    emoji::elidedText(tile->fontMetrics(), tile->font(), name, Qt::ElideRight, text.width()));
}

// The craft cell: a square preview above the name; red fill and outline when chosen.
class CraftCell final : public QAbstractButton {
public:
    CraftCell(QString name, std::function<QImage(QSize)> preview) : _preview(std::move(preview)) {
        setText(std::move(name));
        setObjectName(QStringLiteral("craftCell"));
        // A click toggles a checkable button by itself, even off again. The dialog's clicked
        // handler calls refresh, which sets the mark back from the chosen name.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // The height follows the width: 64 / 0.8 gives 80, which leaves room for the name under the
    // square preview.
    int heightForWidth(int w) const override { return int(w / kCellAspect); }
    QSize sizeHint() const override { return {64, int(64 / kCellAspect)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        paintChoiceTile(this, isChecked(), _preview, text(), DialogColors::grey);
    }

private:
    std::function<QImage(QSize)> _preview;
};

// Places the cells in rows of four: index 5 goes to row 1, column 1. The layout makes the cells
// children of the grid, which then owns them; an empty list gives an empty grid.
QWidget* cellGrid(const QList<QAbstractButton*>& cells) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kCellGap);
    for (int i = 0; i < cells.size(); ++i)
        layout->addWidget(cells.at(i), i / kCellsPerRow, i % kCellsPerRow);
    // Stretching all four columns, filled or not, keeps the cells of a short row a quarter wide
    // instead of letting them spread.
    for (int c = 0; c < kCellsPerRow; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

DialogTextButton* roundClose(QWidget* parent = nullptr) {
    auto* b = new DialogTextButton(QStringLiteral("✕"), DialogColors::grey, dialogFont(DialogMetrics::textM),
                                   parent);
    b->setObjectName(QStringLiteral("designClose"));
    b->setFill(DialogColors::lightGreyFill, 12);
    // The fill radius of 12 is half of 24, which makes the button round. centredHeader also reads
    // this fixed width.
    b->setFixedSize(24, 24);
    return b;
}

void closeOrBack(const PanelClose& close) {
    if (close)
        close();
    else
        closePanelOverlay();
}

// A card at the bottom of whatever space it gets, 16 pixels from the sides, 34 from the bottom;
// the space above it is the barrier.
QVBoxLayout* bottomCard(QWidget* owner, QWidget** cardOut) {
    // Installs the owner's layout, so the owner must not have one yet. *cardOut is written without
    // a check and must point to a variable; the caller fills the returned column.
    owner->setObjectName(QStringLiteral("dialogWidthCap"));
    auto* card = new DialogSurface(dialogThemeColors().container, kCardRadius, kCardRadius);
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, kCardBottom);
    outer->addStretch(1);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin, DialogMetrics::sideMargin);
    *cardOut = card;
    return column;
}

QHBoxLayout* centredHeader(const QString& title, QAbstractButton* close) {
    auto* header = new QHBoxLayout;
    // A blank as wide as the button balances it, so the title is centred in the card and not in
    // what the button leaves. The button must have its final width by now.
    header->addSpacing(close->width());
    auto* t = dialogLabel(title, dialogThemeColors().baseTitleColor, dialogFont(DialogMetrics::textL, true));
    t->setAlignment(Qt::AlignCenter);
    header->addWidget(t, 1);
    header->addWidget(close);
    return header;
}

void showStandardSheet(QWidget* context, const QStringList& pictures) {
    const auto builder = [pictures](PanelClose close) -> QWidget* {
        return new DesignImageTransmissionStandardDialog(QStringLiteral("传图规格"), pictures,
                                                         std::move(close));
    };
    // When showPanelSheetFor returns false, the same builder goes to a WindowSheet instead.
    if (showPanelSheetFor(context, builder))
        return;
    WindowSheet::show(context, builder, WindowSheetOptions{true, true});
}

} // namespace

// Both pictures are stretched over the whole size, so they line up whatever their own sizes were.
QImage maskedLayer(const QImage& picture, const QImage& mask, QSize size) {
    QImage out = blank(size);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(out.rect(), picture);
    // DestinationIn keeps what is already drawn and multiplies its alpha by the mask's: an opaque
    // pixel under a mask alpha of 128 ends at 128, and where the mask is clear it vanishes. So the
    // picture has to be drawn first.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(out.rect(), mask);
    return out;
}

QImage designPicture(const QString& assetPath, const QString& shape, QSize size) {
    QImage image;
    if (!assetPath.isEmpty() && QFile::exists(QStringLiteral(":/") + assetPath))
        image.load(QStringLiteral(":/") + assetPath);
    if (image.isNull())
        return standIn(assetPath, shape, size);
    // The aspect ratio is dropped so that the base, covering and mask of one preview have the same
    // size and match pixel by pixel.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---- edge cell

EdgeItem::EdgeItem(std::function<void()> onTap, bool selected, QString edgeName, QWidget* parent)
    : QAbstractButton(parent), _selected(selected), _name(std::move(edgeName)) {
    setObjectName(QStringLiteral("edgeItem"));
    setText(_name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The cell does not mark itself on a tap; the mark changes when its owner calls setSelected.
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap)
            onTap();
    });
}

void EdgeItem::setSelected(bool selected) {
    _selected = selected;
    update();
}

QImage EdgeItem::preview(QSize size) const {
    // A corner of a square acrylic piece, magnified: the edge covering cut to the edge mask.
    const DesignCraftExtension shape(kEdgeShape);
    const QImage covered =
        maskedLayer(designPicture(DesignCraftExtension(_name).edgeCovering(), kEdgeShape, size),
                    designPicture(shape.edgeMask(), kEdgeShape, size), size);
    QImage out = blank(size);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(out.rect()).adjusted(1, 1, -1, -1);
    QPainterPath circle;
    circle.addEllipse(r);
    p.fillPath(circle, DialogColors::white);
    // The clip is set while the painter is untransformed, so the circle stays in place while the
    // picture below is enlarged and turned.
    p.setClipPath(circle);
    // Scaled three times about (0.77, -0.04) in alignment coordinates, rotated 28° about the top left.
    const QPointF pivot((0.77 + 1) / 2 * size.width(), (-0.04 + 1) / 2 * size.height());
    // QTransform applies the newest step first, so a point is turned by 28° and then scaled. The
    // pair of translations keeps the pivot fixed during the scaling: for a size of 100 by 100 it
    // is (88.5, 48).
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.scale(3, 3);
    t.translate(-pivot.x(), -pivot.y());
    t.rotate(28);
    p.setTransform(t);
    p.drawImage(QPointF(0, 0), covered);
    // Transform and clip are dropped before the outline is drawn: it has to lie on the plain
    // circle, and the clip would cut off the outer half of its 1.5 wide pen. The inset of 1 in r
    // leaves room for that half.
    p.resetTransform();
    p.setClipping(false);
    p.setPen(QPen(ThemeConfig::lightPrimary, 1.5));
    p.drawEllipse(r);
    return out;
}

void EdgeItem::paintEvent(QPaintEvent*) {
    paintChoiceTile(
        this, _selected, [this](QSize size) { return preview(size); }, _name, ThemeConfig::lightPrimary);
}

// ---- craft and edge choice

DesignBottomPlateSelectionDialog::DesignBottomPlateSelectionDialog(BottomPlateValues values, PanelClose close,
                                                                   QWidget* parent)
    : QWidget(parent), _values(std::move(values)), _close(std::move(close)), _craft(_values.initialCraft),
      _edge(_values.initialEdge) {
    // _craft and _edge are read from _values, since the parameter has already been moved from;
    // _values therefore has to be declared before them.
    setObjectName(QStringLiteral("designPlateDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* surface = new DialogSurface(colors.container, DialogMetrics::sheetRadius, 0, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, 8, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin);
    auto* header = new QHBoxLayout;
    header->addWidget(
        dialogLabel(_values.title, colors.baseTitleColor, dialogFont(DialogMetrics::textL, true)), 1);
    auto* cross = roundClose();
    header->addWidget(cross);
    column->addLayout(header);
    auto* scroll = dialogScrollArea();
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* middle = new QVBoxLayout(body);
    middle->setContentsMargins(0, 8, 0, 8);
    middle->setSpacing(10);
    const QFont sectionFont = dialogFont(DialogMetrics::textM, true);
    // Without an initial edge there is no edge section at all. An initial edge without a list of
    // edges shows the heading alone.
    if (_edge) {
        _edgeLabel = dialogLabel(QStringLiteral("选择边框"), colors.baseTitleColor, sectionFont);
        middle->addWidget(_edgeLabel);
        if (_values.edges) {
            QList<QAbstractButton*> cells;
            for (const QString& name : *_values.edges) {
                auto* cell = new EdgeItem(
                    [this, name] {
                        _edge = name;
                        refresh();
                    },
                    name == *_edge, name);
                _edgeCells.append(cell);
                cells.append(cell);
            }
            middle->addWidget(cellGrid(cells));
        }
    }
    _craftLabel = dialogLabel(_values.flashBase ? QStringLiteral("选择闪底") : QStringLiteral("选择覆膜"),
                              colors.baseTitleColor, sectionFont);
    middle->addWidget(_craftLabel);
    for (const QString& name : std::as_const(_values.crafts)) {
        auto* cell = new CraftCell(name, [this, name](QSize size) { return craftPreview(name, size); });
        connect(cell, &QAbstractButton::clicked, this, [this, name] {
            _craft = name;
            refresh();
        });
        _craftCells.append(cell);
    }
    middle->addWidget(cellGrid(_craftCells));
    middle->addStretch(1);
    scroll->setWidget(body);
    // QScrollArea::setWidget turns the widget's background fill on, so it has to be switched off
    // again after that call.
    body->setAutoFillBackground(false); // the sheet's surface shows through
    column->addWidget(scroll, 1);
    auto* start = new DialogTextButton(QStringLiteral("开始设计"), DialogColors::white,
                                       dialogFont(DialogMetrics::textM));
    start->setObjectName(QStringLiteral("designStart"));
    start->setFill(ThemeConfig::lightPrimary, 18);
    start->setFixedHeight(36);
    _start = start;
    column->addWidget(start);
    // The cross and the start button ask the same gate, and a click on either does nothing when
    // pass() returns false.
    connect(cross, &QAbstractButton::clicked, this, [this] {
        if (_gate.pass())
            closeOrBack(_close);
    });
    connect(start, &QAbstractButton::clicked, this, [this] {
        if (!_gate.pass())
            return;
        // What is needed later is copied out first: closing may destroy this dialog, and nothing
        // after the close touches a member. An absent edge is passed on as an empty string.
        const QString craft = _craft;
        const QString edge = _edge.value_or(QString());
        const auto onCraft = _values.onCraft;
        const auto onEdge = _values.onEdge;
        closeOrBack(_close);
        // Both callbacks run if both are set, onCraft first; onEdge gets the craft as well.
        if (onCraft)
            onCraft(craft);
        if (onEdge)
            onEdge(edge, craft);
    });
    refresh();
}

QImage DesignBottomPlateSelectionDialog::craftPreview(const QString& craftName, QSize size) const {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(DialogColors::white);
    QPainter p(&out);
    const DesignCraftExtension shape(_values.shape);
    // From back to front: white, the shape's base, then the craft cut to the line mask. With
    // flashBase set the base picture is left out and the craft lies directly on white.
    if (!_values.flashBase)
        p.drawImage(out.rect(), designPicture(shape.base(), _values.shape, size));
    const QImage craft =
        designPicture(getCraft(_values.productType, craftName, _values.shape), _values.shape, size);
    p.drawImage(out.rect(), maskedLayer(craft, designPicture(shape.lineMask(), _values.shape, size), size));
    return out;
}

// Matches by name, so two cells of the same name are marked together and a name not in the list
// marks none. setChecked does not emit clicked, so this cannot call itself through the craft
// cells.
void DesignBottomPlateSelectionDialog::refresh() {
    for (QAbstractButton* cell : std::as_const(_craftCells))
        cell->setChecked(cell->text() == _craft);
    for (EdgeItem* cell : std::as_const(_edgeCells))
        cell->setSelected(_edge && cell->edgeName() == *_edge);
}

// ---- artwork requirements

QList<std::pair<QString, QString>> DesignDescriptionDialog::cells(const std::optional<Makedes>& d) {
    // Both branches give four pairs in the same order. The fixed texts are used only when the
    // whole description is missing; a description with one blank field does not fall back to them
    // for that field.
    if (!d)
        return {{QStringLiteral("图片尺寸"), QStringLiteral("732×732像素")},
                {QStringLiteral("图片大小"), QStringLiteral("最大不能超过20MB")},
                {QStringLiteral("图片格式"), QStringLiteral("PNG")},
                {QStringLiteral("图片分辨率及色域"), QStringLiteral("300DPI、RGB模式")}};
    return {{QStringLiteral("图片尺寸"), ValueUtil::orEmpty(d->DesignRemarkSize)},
            {QStringLiteral("图片大小"), ValueUtil::orEmpty(d->DesignRemarkMB)},
            {QStringLiteral("图片格式"), ValueUtil::orEmpty(d->DesignRemarkFormat)},
            {QStringLiteral("图片分辨率及色域"), ValueUtil::orEmpty(d->DesignRemarkRes)}};
}

DesignDescriptionDialog::DesignDescriptionDialog(std::optional<Makedes> description,
                                                 QStringList standardPictures, PanelClose close,
                                                 QWidget* parent)
    : QWidget(parent) {
    QWidget* card = nullptr;
    QVBoxLayout* column = bottomCard(this, &card);
    card->setObjectName(QStringLiteral("designDescription"));
    column->setSpacing(12);
    auto* cross = roundClose();
    _closeButton = cross;
    column->addLayout(centredHeader(QStringLiteral("设计说明"), cross));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const auto all = cells(description);
    for (int i = 0; i < all.size(); ++i) {
        auto* cell = new DialogSurface(DialogColors::lightGreyFill, 10, 10);
        cell->setObjectName(QStringLiteral("designRemark"));
        cell->setMinimumHeight(59);
        auto* l = new QVBoxLayout(cell);
        l->setContentsMargins(10, 8, 10, 8);
        l->addWidget(dialogLabel(all.at(i).first + QStringLiteral(":"), DialogColors::grey,
                                 dialogFont(DialogMetrics::textXs)));
        // The stretch keeps the caption at the top and the value at the bottom when a neighbour
        // makes the cell higher.
        l->addStretch(1);
        auto* value =
            dialogLabel(all.at(i).second, ThemeConfig::lightPrimary, dialogFont(DialogMetrics::textM, true));
        value->setObjectName(QStringLiteral("designRemarkValue"));
        value->setWordWrap(true);
        l->addWidget(value);
        grid->addWidget(cell, i / 2, i % 2);
    }
    column->addLayout(grid);
    const MyColorsTheme& colors = dialogThemeColors();
    column->addWidget(dialogLabel(QStringLiteral("注意："), colors.baseTitleColor,
                                  dialogFont(DialogMetrics::textXs, true)));
    auto* note = dialogLabel(QStringLiteral("该商品实物出血会上下左右裁剪2mm，红色圆圈区域为最终成品，需注意"
                                            "作品创作元素排布，以保证裁剪切割后不影响主题画面"),
                             colors.baseTextColor, dialogFont(DialogMetrics::textXs));
    note->setWordWrap(true);
    // QLabel has no setting for line height, so the note becomes a paragraph with 200%. The plain
    // text is escaped first so that none of it is read as markup.
    note->setText(QStringLiteral("<p style=\"line-height:200%\">") + note->text().toHtmlEscaped() +
                  QStringLiteral("</p>"));
    column->addWidget(note);
    auto* detail = new DialogTextButton(QStringLiteral("查看详细说明"), ThemeConfig::lightPrimary,
                                        dialogFont(DialogMetrics::textM, true));
    detail->setObjectName(QStringLiteral("designDetail"));
    _detail = detail;
    column->addWidget(detail, 0, Qt::AlignHCenter);
    connect(cross, &QAbstractButton::clicked, this, [close] { closeOrBack(close); });
    connect(detail, &QAbstractButton::clicked, this, [this, standardPictures] {
        // The sheet opens from this dialog but gets a close callback of its own, so its cross does
        // not use this dialog's.
        WindowSheet::show(this, [standardPictures](PanelClose closeSheet) -> QWidget* {
            return new DesignImageTransmissionStandardDialog(QStringLiteral("传图规格"), standardPictures,
                                                             std::move(closeSheet));
        });
    });
}

// ---- offset disclaimer

DesignDisclaimerDialog::DesignDisclaimerDialog(QString picture, QStringList standardPictures,
                                               PanelClose close, QWidget* parent)
    : QWidget(parent), _close(std::move(close)) {
    QVBoxLayout* column = bottomCard(this, &_card);
    _card->setObjectName(QStringLiteral("designDisclaimer"));
    column->setSpacing(10);
    const MyColorsTheme& colors = dialogThemeColors();
    auto* title = dialogLabel(QStringLiteral("实物偏移为正常现象"), colors.baseTitleColor,
                              dialogFont(DialogMetrics::textL, true));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* warnRow = new QHBoxLayout;
    warnRow->addStretch(1);
    auto* warn =
        dialogLabel(QStringLiteral("⚠"), ThemeConfig::buttonSpecial, dialogFont(DialogMetrics::textXs));
    warn->setFixedSize(15, 17);
    warnRow->addWidget(warn);
    warnRow->addWidget(dialogLabel(QStringLiteral("均不在售后范围！"), colors.baseTextColor,
                                   dialogFont(DialogMetrics::textXs)));
    warnRow->addStretch(1);
    column->addLayout(warnRow);
    // The product's picture in a frame 0.8 times as wide as high.
    auto* frame = new QWidget;
    frame->setFixedSize(160, 200);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(ImageHelper::loadWHCirImage(picture, 160, 200, 12));
    column->addWidget(frame, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    _buttons = new QWidget;
    _buttons->setFixedHeight(kDisclaimerButtonHeight);
    // _buttons has no layout; its two buttons are placed by hand when this filter sees it resize.
    // _detail and _start must be set before such an event arrives.
    _buttons->installEventFilter(this);
    auto* detail = new DialogTextButton(QStringLiteral("详细说明"), DialogColors::grey,
                                        dialogFont(DialogMetrics::textM), _buttons);
    detail->setObjectName(QStringLiteral("disclaimerDetail"));
    detail->setOutline(DialogColors::inactiveButton, kDisclaimerButtonHeight / 2);
    auto* start = new DialogTextButton(QStringLiteral("开始设计"), DialogColors::white,
                                       dialogFont(DialogMetrics::textM), _buttons);
    start->setObjectName(QStringLiteral("disclaimerStart"));
    start->setFill(ThemeConfig::lightFourthContainerColor, kDisclaimerButtonHeight / 2);
    _detail = detail;
    _start = start;
    column->addWidget(_buttons);
    connect(detail, &QAbstractButton::clicked, this,
            [this, standardPictures] { showStandardSheet(this, standardPictures); });
    connect(start, &QAbstractButton::clicked, this, [this] {
        if (_gate.pass())
            closeOrBack(_close);
    });
}

bool DesignDisclaimerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _buttons && event->type() == QEvent::Resize)
        placeButtons();
    return false;
}

void DesignDisclaimerDialog::placeButtons() {
    // At least 288 pixels inside: both keep their size, spread evenly; narrower, they share the width.
    const int inner = _buttons->width();
    if (inner >= kSpreadWidth) {
        // The spare width is split in three: 318 inside gives gaps of 14, with the buttons at 14
        // and 166. At exactly 288 the gaps are 4.
        const int gap = (inner - 2 * kDisclaimerButtonWidth) / 3;
        _detail->setGeometry(gap, 0, kDisclaimerButtonWidth, kDisclaimerButtonHeight);
        _start->setGeometry(2 * gap + kDisclaimerButtonWidth, 0, kDisclaimerButtonWidth,
                            kDisclaimerButtonHeight);
    } else {
        // Each button gets half of what the 12 pixels between them leave: 200 gives two of 94, the
        // second at 106. The floor of 0 covers a row narrower than 12.
        const int w = std::max(0, (inner - 12) / 2);
        _detail->setGeometry(0, 0, w, kDisclaimerButtonHeight);
        _start->setGeometry(w + 12, 0, w, kDisclaimerButtonHeight);
    }
}

// ---- upload standard

DesignImageTransmissionStandardDialog::DesignImageTransmissionStandardDialog(QString title,
                                                                             QStringList pictures,
                                                                             PanelClose close,
                                                                             QWidget* parent)
    : QWidget(parent), _count(int(pictures.size())) {
    setObjectName(QStringLiteral("designStandardSheet"));
    auto* surface = new DialogSurface(dialogThemeColors().container, kCardRadius, 0, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin, 0);
    column->setSpacing(DialogMetrics::sideMargin);
    auto* cross = roundClose();
    _closeButton = cross;
    column->addLayout(centredHeader(title, cross));
    auto* scroll = dialogScrollArea();
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 0, DialogMetrics::sideMargin);
    list->setSpacing(0);
    for (const QString& url : std::as_const(pictures)) {
        WHImageOptions options;
        options.fit = ImageFit::fitWidth;
        QWidget* image = ImageHelper::loadWHImage(url, 288, 400, options);
        image->setObjectName(QStringLiteral("standardPicture"));
        // The minimum height stops the column from squeezing the pictures to fit, so a long list
        // scrolls.
        image->setMinimumHeight(400);
        list->addWidget(image);
    }
    list->addStretch(1);
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // the sheet's surface shows through
    column->addWidget(scroll, 1);
    connect(cross, &QAbstractButton::clicked, this, [close] { closeOrBack(close); });
}

QSize DesignImageTransmissionStandardDialog::sizeHint() const {
    // window() is the dialog itself while it has no parent, and then 800 is used, giving 712. The
    // multiplication comes first because 89 / 100 in integers would be 0; a window 900 high gives
    // 801.
    const QWidget* host = window();
    const int h = host && host != this ? host->height() : 800;
    return {DialogMetrics::widthCap, h * 89 / 100};
}

// ---- showing them

void showDesignBottomPlateSelectionDialog(QWidget* context, const BottomPlateValues& values) {
    // The builder holds its own copy of the values, callbacks included, so it does not refer to
    // the caller's object.
    showSheetFor(context, [values](PanelClose close) -> QWidget* {
        return new DesignBottomPlateSelectionDialog(values, std::move(close));
    });
}

void showDesignDescriptionDialog(QWidget* context, const std::optional<Makedes>& description,
                                 const QStringList& standardPictures) {
    showDialogFor(context, [=](PanelClose close) -> QWidget* {
        return new DesignDescriptionDialog(description, standardPictures, std::move(close));
    });
}

void showDesignDisclaimerDialog(QWidget* context, const QString& picture,
                                const QStringList& standardPictures) {
    showDialogFor(context, [=](PanelClose close) -> QWidget* {
        return desktopDialogWidthCap(new DesignDisclaimerDialog(picture, standardPictures, std::move(close)));
    });
}

void showDesignImageTransmissionStandardDialog(QWidget* context, const QString& title,
                                               const QStringList& pictures) {
    showSheetFor(context, [=](PanelClose close) -> QWidget* {
        return new DesignImageTransmissionStandardDialog(title, pictures, std::move(close));
    });
}

} // namespace kavri

#include "moc_design_dialogs.cpp"
