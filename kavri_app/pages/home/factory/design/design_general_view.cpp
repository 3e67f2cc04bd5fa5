/*
 * Shows the general design tool as a page whose body is one screen at a time, chosen from the
 * controller's step. Taps call the controller; the page follows it, and rebuild then either
 * refreshes the current screen or swaps in a new one. Saving runs from designSaveOnTap, which
 * first asks for a missing required layer, to a bottom sheet that renders a composite from a
 * snapshot on a worker, and on confirmation to the controller's confirmSave. Callbacks hold the
 * controller through QPointer, because dialogs, sheets and running tasks can outlive it.
 */
#include "kavri_app/pages/home/factory/design/design_general_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/state_words.h"
#include "kavri_app/pages/home/factory/design/design_checkout_link.h"
#include "kavri_app/pages/home/factory/design/design_edit/design_edit_panels.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/design_style.h"
#include "kavri_app/utils/image/background_worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The colour passes through color.name(), which is plain #rrggbb, so an alpha in the given colour
// is lost. A later setStyleSheet on the label replaces this colour as well.
QLabel* generalLabel(const QString& text, const QColor& color, int pixels, bool bold = false) {
    auto* l = new Label(text);
    QFont f = l->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QString(QStringLiteral("color:") + color.name() + QStringLiteral(";")));
    return l;
}

// The header row above a screen's canvas: "保存" at the right, active or greyed.
QWidget* generalHeader(QPushButton** saveOut, bool active) {
    auto* row = new QWidget;
    row->setFixedHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin - 6, 0);
    layout->addStretch(1);
    // A null saveOut gives the same 40 pixel row without a button, so a screen with nothing to
    // save keeps the header's height. Otherwise the caller gets the button back and has to connect
    // it.
    if (saveOut) {
        auto* save = designTextButton(QStringLiteral("保存"),
                                      active ? design_style::highlight : design_style::dim, 15);
        save->setObjectName(QStringLiteral("designSave"));
        // A disabled button emits no clicked, so a caller that passes active as false has nothing
        // to connect.
        save->setEnabled(active);
        layout->addWidget(save);
        *saveOut = save;
    }
    return row;
}

// With spread the stretches sit between the buttons, so two of them end up at the left and right
// edges. Without it one leading stretch pushes the whole group to the right, in list order.
QWidget* generalBottomBar(const QList<QWidget*>& buttons, bool spread) {
    auto* bar = new QWidget;
    bar->setFixedHeight(design_style::barHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin, 0);
    row->setSpacing(12);
    if (!spread)
        row->addStretch(1);
    for (int i = 0; i < buttons.size(); ++i) {
        if (spread && i > 0)
            row->addStretch(1);
        row->addWidget(buttons.at(i));
    }
    return bar;
}

QString generalNoteFor(const QString& designType) {
    // Kinds without a note of their own leave the switch and get the text after it. With no
    // default label, a compiler that checks enum switches can point out a newly added kind.
    switch (designKind(designType)) {
    case DesignKind::AcrylicStamp:
        return QStringLiteral("亚克力无法制作白色彩窗，样机仅供参考。");
    case DesignKind::StickerSheet:
        return QStringLiteral("单张模切数量小于等于30枚，每枚贴纸间距要求大于等于5mm，样机仅供参考。");
    case DesignKind::OutlineStandee:
    case DesignKind::Other:
        break;
    }
    return QStringLiteral("红色虚线区域包含吧唧的侧面及背面包边，请务必填满图片！！请务必填满图片！！"
                          "无图案部分实物为透明，因此产生的问题不在售后范围内！");
}

// ---- initial

class DesignGeneralInitial final : public DesignScreen {
public:
    explicit DesignGeneralInitial(DesignGeneralLogic* logic) : _logic(logic) {
        setObjectName(QStringLiteral("designGeneralInitial"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QPushButton* save = nullptr;
        column->addWidget(generalHeader(&save, false));
        auto* area = new DesignUploadArea(QStringLiteral("上传图片"),
                                          {QStringLiteral("图片只能上传png格式（建议300dpi)")});
        column->addWidget(area, 1);
        column->addSpacing(design_style::bandHeight);
        auto* describe = designPillButton(QStringLiteral("设计说明"), false);
        describe->setObjectName(QStringLiteral("designDescription"));
        auto* upload = designPillButton(QStringLiteral("上传图片"), true);
        upload->setObjectName(QStringLiteral("designUploadPicture"));
        column->addWidget(generalBottomBar({describe, upload}, true));
        // The weak pointer is copied into each tap handler and tested when the tap comes, since
        // the controller's lifetime is not tied to this screen.
        QPointer<DesignGeneralLogic> l = logic;
        const auto pick = [l] {
            if (l)
                spawn(l->pickPicture());
        };
        connect(area, &QAbstractButton::clicked, this, pick);
        connect(upload, &QPushButton::clicked, this, pick);
        // The details and standard pictures are read at the tap, not when the screen is built, so
        // the dialog shows what the controller holds by then.
        connect(describe, &QPushButton::clicked, this, [this, l] {
            if (l)
                showDesignDescriptionDialog(this, l->state().makedes,
                                            design_checkout::uploadStandardPictures(l->arguments()));
        });
    }

private:
    QPointer<DesignGeneralLogic> _logic;
};

// ---- upload

// The upload canvas's content: the artwork, or in guided mode the layer of the current progress.
void paintUploadCanvas(QPainter& p, QSizeF box, const DesignGeneralLogic& l) {
    const DesignGeneralState& s = l.state();
    // Outside guided mode the progress is ignored and the artwork is painted. With editProgress at
    // 3, guided mode paints the knife line, while free mode still gives stage 0.
    const int stage = s.isEditStep ? s.editProgress : 0;
    switch (stage) {
    case 1:
        paintPrintArea(p, box, l.layerOverArtwork(s.whiteInk.committed), l.assets());
        return;
    case 3:
        paintPrintArea(p, box, l.layerOverArtwork(s.knifeLine.committed), l.assets());
        return;
    case 4:
        paintPrintArea(p, box, l.committedBackground(), l.assets());
        return;
    // Stage 0 ends here, and so would 2, the bronzing number, which has no case of its own.
    default:
        paintPrintArea(p, box, l.committedArtwork(), l.assets());
        return;
    }
}

// A toolbar button painted by hand: an icon above its label, where highlighting changes the
// label's colour and nothing else.
class DesignToolbarTab final : public QAbstractButton {
public:
    DesignToolbarTab(const QString& label, const QString& icon) : _icon(designIcon(icon, 26)) {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(72, 58);
    }
    void setHighlighted(bool on) {
        _on = on;
        update();
    }
    bool highlighted() const { return _on; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 26 has to match the size given to designIcon for the icon to sit in the middle. In a
        // tab 72 wide it starts at x = 23 and spans y 4 to 30, which leaves the label its band
        // from 34 to 54.
        p.drawPixmap(QPointF((width() - 26) / 2.0, 4), _icon);
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(_on ? design_style::highlight : design_style::muted());
        p.drawText(QRectF(0, 34, width(), 20), Qt::AlignCenter, text());
    }

private:
    QPixmap _icon;
    bool _on = false;
};

// The toolbar is laid out once, from the product flags at construction. refresh changes highlights
// and repaints the canvas but adds or removes no tab, so the flags must be set before the step
// becomes upload.
class DesignGeneralAfterUpload final : public DesignScreen {
public:
    explicit DesignGeneralAfterUpload(DesignGeneralLogic* logic) : _logic(logic) {
        setObjectName(QStringLiteral("designGeneralAfterUpload"));
        const DesignGeneralState& s = logic->state();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QPushButton* save = nullptr;
        column->addWidget(generalHeader(&save, true));
        QPointer<DesignGeneralLogic> l = logic;
        // The painter asks the controller for its layers at each paint, so after a state change a
        // plain update of the canvas is enough.
        _canvas = new DesignCanvas(s.aspectRatio, [l](QPainter& p, QSizeF box) {
            if (l)
                paintUploadCanvas(p, box, *l);
        });
        _canvas->setObjectName(QStringLiteral("designUploadCanvas"));
        // The controller learns the canvas size from here. Captures depend on it: a layer whose
        // canvas has no size renders to an empty result.
        _canvas->onBoxSize = [l](QSizeF box) {
            if (l)
                l->setCanvasSize(box);
        };
        _canvas->onTap = [l] {
            if (!l)
                return;
            // A tap on the canvas means the artwork, so it counts in free mode at any progress but
            // in guided mode just at progress 0. At guided progress 1, 3 or 4 the canvas shows
            // another layer and the tap does nothing.
            if (l->state().editProgress == 0 || !l->state().isEditStep) {
                // The temporary set is begun before the edit layer is chosen, so that a panel
                // built in answer to setEdit finds it filled from the committed artwork.
                l->initTempPicture();
                l->setEdit(DesignEdit::picture);
            }
        };
        column->addWidget(_canvas, 1);
        auto* note = generalLabel(generalNoteFor(s.designType), design_style::note, 12);
        note->setObjectName(QStringLiteral("designNote"));
        note->setWordWrap(true);
        note->setContentsMargins(design_style::sideMargin, 6, design_style::sideMargin, 0);
        // Caps the note at three lines; the extra 8 pixels cover the top margin of 6. With a line
        // spacing of 16 the limit is 56 pixels, and text beyond it is cut off.
        note->setMaximumHeight(note->fontMetrics().lineSpacing() * 3 + 8);
        column->addWidget(note);
        auto* toolbar = new QWidget;
        toolbar->setObjectName(QStringLiteral("designToolbar"));
        toolbar->setFixedHeight(design_style::barHeight);
        auto* row = new QHBoxLayout(toolbar);
        row->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin, 0);
        // Adds one tab with a stretch before it; the single stretch after the last tab then
        // completes even gaps. The stage property is what refresh compares with editProgress, so
        // the number passed must be that layer's progress value. The lambda borrows the
        // constructor's locals, but the connection keeps its own copy of tap.
        const auto tab = [&](const QString& label, const QString& icon, int stage,
                             std::function<void()> tap) {
            auto* t = new DesignToolbarTab(label, icon);
            t->setObjectName(QStringLiteral("designTab"));
            t->setProperty("stage", stage);
            connect(t, &QAbstractButton::clicked, this, [tap] { tap(); });
            row->addStretch(1);
            row->addWidget(t);
            _tabs.append(t);
        };
        tab(QStringLiteral("编辑图片"), QStringLiteral("assets/images/factory_design_edit_picture.png"), 0,
            [l] {
                if (!l)
                    return;
                l->initTempPicture();
                l->setEdit(DesignEdit::picture);
            });
        // White ink and the knife line are drawn at the artwork's place and size, so their tabs
        // choose the layer without beginning a temporary placement, unlike the artwork and
        // background tabs.
        if (s.isWhiteInk)
            tab(QStringLiteral("调整白墨"),
                QStringLiteral("assets/images/factory_design_adjust_white_ink.png"), 1, [l] {
                    if (l)
                        l->setEdit(DesignEdit::whiteInk);
                });
        if (s.isKnifeLine)
            tab(QStringLiteral("调整刀线"),
                QStringLiteral("assets/images/factory_design_adjust_knife_line.png"), 3, [l] {
                    if (l)
                        l->setEdit(DesignEdit::knifeLine);
                });
        // Below progress 3 the tab is present but its tap is ignored: at progress 1 nothing
        // happens, at 3 or 4 the background panel's set is begun and the layer chosen.
        if (s.isBackground)
            tab(QStringLiteral("编辑背景"),
                QStringLiteral("assets/images/factory_design_adjust_background.png"), 4, [l] {
                    // The background comes after the knife line, in either mode.
                    if (!l || l->state().editProgress < 3)
                        return;
                    l->initTempBg();
                    l->setEdit(DesignEdit::background);
                });
        row->addStretch(1);
        column->addWidget(toolbar);
        connect(save, &QPushButton::clicked, this, [this, l] {
            if (l)
                designSaveOnTap(this, l);
        });
        // rebuild does not refresh a screen it has just built, so the first highlights are set
        // here. The class is final, so the virtual call in the constructor reaches the refresh
        // below.
        refresh();
    }

    void refresh() override {
        if (!_logic)
            return;
        const DesignGeneralState& s = _logic->state();
        // Free mode lights all tabs. Guided mode lights the one whose stage equals the progress:
        // at 3 the knife line is lit and the others are muted.
        for (DesignToolbarTab* t : _tabs)
            t->setHighlighted(!s.isEditStep || t->property("stage").toInt() == s.editProgress);
        _canvas->update();
    }

private:
    QPointer<DesignGeneralLogic> _logic;
    DesignCanvas* _canvas;
    QList<DesignToolbarTab*> _tabs;
};

// ---- preview

class DesignPreviewPicture final : public QWidget {
public:
    // The PNG is decoded once, here. Empty or unreadable bytes leave a null image, for which
    // paintEvent draws nothing.
    explicit DesignPreviewPicture(QByteArray png) {
        _image.loadFromData(png, "PNG");
        setObjectName(QStringLiteral("designPreviewPicture"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    const QImage& image() const { return _image; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Captures are at pixel ratio 2: their logical size is half their pixels.
        QSizeF logical = QSizeF(_image.size()) / 2;
        const QSizeF room = QSizeF(size()) - QSizeF(2 * design_style::sideMargin, 0);
        // The picture is shrunk to fit but never enlarged. A capture of 1200 by 800 pixels is 600
        // by 400 logical; in a room of 300 by 500 it becomes 300 by 200.
        if (logical.width() > room.width() || logical.height() > room.height())
            logical = logical.scaled(room, Qt::KeepAspectRatio);
        const QRectF target((width() - logical.width()) / 2, (height() - logical.height()) / 2,
                            logical.width(), logical.height());
        p.drawImage(target, _image);
    }

private:
    QImage _image;
};

// The preview bytes and isNew are read while the screen is built and it has no refresh of its own,
// so the preview capture must be in the state before the step turns to preview.
class DesignGeneralPreview final : public DesignScreen {
public:
    explicit DesignGeneralPreview(DesignGeneralLogic* logic) : _logic(logic) {
        setObjectName(QStringLiteral("designGeneralPreview"));
        const DesignGeneralState& s = logic->state();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(generalHeader(nullptr, false));
        auto* success = new QHBoxLayout;
        success->addStretch(1);
        auto* icon = new Label;
        icon->setPixmap(designIcon(QStringLiteral("assets/images/factory_design_success.png"), 20));
        success->addWidget(icon);
        auto* saved = generalLabel(QStringLiteral("保存成功"), design_style::success, 15, true);
        saved->setObjectName(QStringLiteral("designSaved"));
        success->addWidget(saved);
        success->addStretch(1);
        column->addLayout(success);
        _picture = new DesignPreviewPicture(s.preview.value_or(QByteArray()));
        column->addWidget(_picture, 1);
        QList<QWidget*> buttons;
        QPointer<DesignGeneralLogic> l = logic;
        // A design that is not new can be cleared and uploaded again, after a confirmation because
        // that empties it. A new one offers the preview's download in the same place.
        if (!s.isNew) {
            auto* again = designPillButton(QStringLiteral("重新上传"), false);
            again->setObjectName(QStringLiteral("designUploadAgain"));
            connect(again, &QPushButton::clicked, this, [this, l] {
                // The controller is tested again inside the confirmation, since it may have gone
                // while the dialog was open.
                showConfirmDialog(this, QStringLiteral("重新上传之前的设计将会清空，确认重新上传吗！"), [l] {
                    if (l)
                        l->cleanDesign();
                });
            });
            buttons.append(again);
        } else {
            auto* download = designPillButton(QStringLiteral("下载预览图"), false);
            download->setObjectName(QStringLiteral("designDownloadPreview"));
            connect(download, &QPushButton::clicked, this, [l] {
                if (l)
                    spawn(l->savePreview());
            });
            buttons.append(download);
        }
        auto* order = designPillButton(QStringLiteral("现在下单"), true);
        order->setObjectName(QStringLiteral("designOrderNow"));
        connect(order, &QPushButton::clicked, this, [this, l] {
            if (l)
                design_checkout::backToCheckout(this, l->arguments());
        });
        buttons.append(order);
        column->addWidget(generalBottomBar(buttons, false));
    }
    DesignPreviewPicture* picture() const { return _picture; }

private:
    QPointer<DesignGeneralLogic> _logic;
    DesignPreviewPicture* _picture;
};

// ---- edit

class DesignGeneralEdit final : public DesignScreen {
public:
    // The panel is fixed to the layer chosen at construction. Moving to another layer needs a new
    // screen, which is why rebuild counts the layer in its key.
    explicit DesignGeneralEdit(DesignGeneralLogic* logic) {
        setObjectName(QStringLiteral("designGeneralEdit"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        _panel = makeDesignEditPanel(logic, logic->state().edit);
        column->addWidget(_panel);
    }
    void refresh() override { _panel->refresh(); }

private:
    DesignEditPanel* _panel;
};

// The screen comes back without a parent; the caller's layout takes it over. The return after the
// switch serves a value outside the enum.
DesignScreen* generalScreenFor(DesignGeneralLogic* logic) {
    switch (logic->state().step) {
    case DesignStep::initial:
        return new DesignGeneralInitial(logic);
    case DesignStep::upload:
        return new DesignGeneralAfterUpload(logic);
    case DesignStep::edit:
        return new DesignGeneralEdit(logic);
    case DesignStep::preview:
        return new DesignGeneralPreview(logic);
    }
    return new DesignGeneralInitial(logic);
}

// Tells the customer that a layer is missing and leads to its panel. The sole button both closes
// the dialog and chooses the layer.
void generalRequiredLayerDialog(QWidget* context, const QString& message, DesignGeneralLogic* logic,
                                DesignEdit edit) {
    QPointer<DesignGeneralLogic> l = logic;
    showDialogFor(context, [message, l, edit](PanelClose close) -> QWidget* {
        auto* card = new DialogSurface(design_style::canvas, 12, 12);
        card->setObjectName(QStringLiteral("designRequiredLayer"));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(24, 24, 24, 20);
        column->setSpacing(18);
        auto* text = generalLabel(message, design_style::ink(), 16, true);
        text->setObjectName(QStringLiteral("designRequiredLayerText"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        auto* go = designPillButton(QStringLiteral("去上传"), true);
        go->setObjectName(QStringLiteral("designRequiredLayerGo"));
        QObject::connect(go, &QPushButton::clicked, card, [close, l, edit] {
            // The dialog closes before the layer changes, because setEdit can make the page
            // replace the screen the dialog was opened from.
            if (close)
                close();
            if (l)
                l->setEdit(edit);
        });
        column->addWidget(go);
        return desktopDialogWidthCap(card);
    });
}

} // namespace

// The checks stop at the first missing layer. If the product demands white ink and a knife line
// and both are missing, the first tap asks for white ink, and a tap after that upload asks for the
// knife line. The state is held by reference, so the checks see what the calls before them
// changed.
void designSaveOnTap(QWidget* context, DesignGeneralLogic* logic) {
    const DesignGeneralState& s = logic->state();
    // Outside guided mode the artwork's line capture is started at this point, ahead of the layer
    // checks.
    if (!s.isEditStep)
        logic->saveLineImage();
    // The height is taken before the sheet opens, because the sheet's constructor reads
    // canvasHeight as the upper bound of its preview box.
    logic->getHeight();
    // White ink blocks saving when the product has the layer and also demands it; the knife line
    // below blocks whenever the product has it. A missing background stops nothing here.
    if (s.isWhiteInk && s.isMustWhite && !s.whiteInk.committed) {
        generalRequiredLayerDialog(context, QStringLiteral("需要上传白墨层！"), logic, DesignEdit::whiteInk);
        return;
    }
    if (s.isKnifeLine && !s.knifeLine.committed) {
        generalRequiredLayerDialog(context, QStringLiteral("需要上传刀线层！"), logic, DesignEdit::knifeLine);
        return;
    }
    QPointer<DesignGeneralLogic> l = logic;
    showSheetFor(context, [l](PanelClose close) -> QWidget* {
        // The builder has to return a widget even if the controller has gone by the time it runs,
        // hence the empty one.
        if (!l)
            return new QWidget;
        return new DesignGeneralPreviewBottomSheet(l, std::move(close));
    });
}

// ---- the sheet

DesignGeneralPreviewBottomSheet::DesignGeneralPreviewBottomSheet(DesignGeneralLogic* logic,
                                                                 std::function<void()> close, QWidget* parent)
    : QWidget(parent), _logic(logic), _close(std::move(close)) {
    setObjectName(QStringLiteral("designPreviewSheet"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, design_style::stage);
    setPalette(pal);
    const DesignGeneralState& s = logic->state();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 12, 0, 16);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin - 6, 0);
    header->addSpacing(28);
    auto* title = generalLabel(QStringLiteral("保存并预览"), design_style::ink(), 17, true);
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title, 1);
    auto* closeButton = designTextButton(QStringLiteral("✕"), design_style::muted(), 16);
    closeButton->setObjectName(QStringLiteral("designPreviewClose"));
    header->addWidget(closeButton);
    outer->addLayout(header);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(14);
    QPointer<DesignGeneralPreviewBottomSheet> self(this);
    // The canvas paints the last finished picture stretched to the present box, so after a resize
    // the old picture stays visible until the new one is rendered. Before the first result it
    // paints nothing.
    _box = new DesignCanvas(s.aspectRatio, [self](QPainter& p, QSizeF box) {
        if (!self || self->_shown.isNull())
            return;
        p.drawImage(QRectF(QPointF(0, 0), box), self->_shown);
    });
    _box->setObjectName(QStringLiteral("designPreviewBox"));
    _box->setMaximumBoxHeight(s.canvasHeight);
    // Rendering starts from the reported box size rather than from the constructor, where the
    // layout has not yet given the box its size.
    _box->onBoxSize = [self](QSizeF) {
        if (self)
            spawn(self->render());
    };
    column->addWidget(_box);
    _label = generalLabel(s.specs.value_or(QString()) + s.designName, design_style::ink(), 13);
    _label->setObjectName(QStringLiteral("designPreviewLabel"));
    // A new style sheet replaces the one set by generalLabel, so the text colour has to be named
    // again beside the border.
    _label->setStyleSheet(QString(QStringLiteral("color:") + design_style::ink().name() +
                                  QStringLiteral(";border:1px solid ") + design_style::dim.name() +
                                  QStringLiteral(";border-radius:4px;padding:4px 10px;")));
    column->addWidget(_label, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    _confirm = designPillButton(QStringLiteral("确认保存"), true);
    _confirm->setObjectName(QStringLiteral("designConfirmSave"));
    _confirm->setMinimumHeight(44);
    auto* confirmRow = new QHBoxLayout;
    confirmRow->setContentsMargins(design_style::sideMargin, 0, design_style::sideMargin, 0);
    confirmRow->addWidget(_confirm);
    outer->addLayout(confirmRow);
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (!callCopy(_close))
            closePanelOverlay();
    });
}

QCoro::Task<void> DesignGeneralPreviewBottomSheet::render() {
    QPointer<DesignGeneralPreviewBottomSheet> self(this);
    if (!_logic)
        co_return;
    const QSizeF box = _box->box().size();
    // An empty box has nothing to render, and a size already handled is skipped. The size is noted
    // before the wait, so the same size reported again meanwhile starts no second job.
    if (box.isEmpty() || box == _renderedFor)
        co_return;
    _renderedFor = box;
    // The snapshot and the pixel ratio are taken here, on the widget's thread, and copied into the
    // job, so the worker touches neither the controller nor the sheet. The ratio is the screen's
    // own, unlike the fixed 2 of the stored captures.
    const DesignSnapshot shot = _logic->snapshot(box);
    const double ratio = devicePixelRatioF();
    // Named: g++ 12 destroys a temporary inside a co_await twice.
    auto compositeJob = [shot, ratio] {
        // The painting function borrows shot from the job by reference, so it has to run before
        // the job returns.
        return renderDesignImage(
            shot.previewBox, [&](QPainter& p) { paintDesignCapture(p, shot, DesignCapture::preview); },
            ratio);
    };
    QImage image = co_await inWorker(compositeJob);
    // The sheet may have been closed during the wait; after it no member may be used until this
    // test has passed.
    if (!self)
        co_return;
    _shown = std::move(image);
    _box->update();
}

// A second tap during a save is dropped. QCoro tasks start running at once, so _busy is already
// set when spawn is called with the task.
void DesignGeneralPreviewBottomSheet::confirm() {
    if (_busy)
        return;
    spawn(runConfirm());
}

QCoro::Task<void> DesignGeneralPreviewBottomSheet::runConfirm() {
    QPointer<DesignGeneralPreviewBottomSheet> self(this);
    if (!_logic)
        co_return;
    _busy = true;
    _confirm->setEnabled(false);
    QPointer<DesignGeneralLogic> logic = _logic;
    const QSizeF box = _box->box().size();
    // Copied before the wait: closing can destroy the sheet, and with it the member function
    // object while it is still being called.
    const std::function<void()> close = _close;
    // The captures are rendered at full size: the wait shows.
    feedback().showLoading();
    const bool handed = co_await logic->confirmSave(box);
    // The loading display does not belong to the sheet, so it is dismissed before the test of
    // self; after that test it would stay up whenever the sheet had gone.
    feedback().dismissLoading();
    Q_UNUSED(handed);
    if (!self)
        co_return;
    // The sheet is made usable again before it is closed, because after the close it may no longer
    // exist. It closes whether or not confirmSave handed the design over.
    _busy = false;
    _confirm->setEnabled(true);
    if (close)
        close();
    else
        closePanelOverlay();
}

// ---- the page

DesignGeneralView::DesignGeneralView(DesignGeneralLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("designGeneralView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, design_style::stage);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("商品设计"), this, [this] { back(); }));
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("designGeneralBody"));
    auto* bodyLayout = new QVBoxLayout(_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_body, 1);
    // Without a controller the page keeps its title bar and an empty body, and back still closes
    // it.
    if (!logic)
        return;
    follow(logic, this, [this] { rebuild(); });
    // The disclaimer once per opening, after the first frame, and only before anything is placed.
    if (logic->state().step == DesignStep::initial)
        QTimer::singleShot(0, this, [this] {
            // The step is tested again when the timer fires, since it may have moved on since
            // construction. With the page as the timer's context, the call is dropped if the page
            // is destroyed first.
            if (_logic && _logic->state().step == DesignStep::initial)
                design_checkout::showDisclaimer(this, _logic->arguments());
        });
}

void DesignGeneralView::rebuild() {
    if (!_logic)
        return;
    const DesignGeneralState& s = _logic->state();
    // One number for what is on screen: step times 16, plus the layer in the edit step. Upload
    // gives 16, and editing the knife line gives 2 * 16 + 3 = 35. The layer counts in the edit
    // step alone, so elsewhere a change of layer just refreshes. More than 16 layers would make
    // keys collide.
    const int key = int(s.step) * 16 + (s.step == DesignStep::edit ? int(s.edit) : 0);
    // The same key keeps the widgets and refreshes them, so a change made by a drag inside a panel
    // does not destroy the panel under the pointer.
    if (key == _builtFor && _screen) {
        _screen->refresh();
        return;
    }
    _builtFor = key;
    if (_screen) {
        _body->layout()->removeWidget(_screen);
        _screen->hide();
        // Deletion waits for the event loop, because this can run inside a tap handler of the very
        // screen being replaced. It is hidden at once so that the two are not seen together.
        _screen->deleteLater();
    }
    _screen = generalScreenFor(_logic);
    _body->layout()->addWidget(_screen);
    // A child added to a parent already on screen is not visible immediately, so it is shown here.
    // While the page itself is hidden this is not needed, as showing the page shows its children.
    if (_screen->isHidden() && isVisible())
        _screen->show();
}

void DesignGeneralView::back() {
    // The controller is told first, while it and its step still exist, because the step decides
    // whether the designs are cleaned.
    if (_logic)
        _logic->leave();
    closePanelPage(this);
}

namespace {

std::unique_ptr<DesignGeneralLogic> makeDesignGeneralLogic(const RouteInfo& route) {
    return std::make_unique<DesignGeneralLogic>(DesignOpening::fromRoute(route.arguments));
}

// The initialiser of this constant registers the page as the program loads, tying the view to the
// factory above, which reads the opening from the route's arguments.
const PageRegistered kDesignGeneralPage = registerPage<DesignGeneralView, DesignGeneralLogic>(
    PageName::DesignGeneralView, BindingName::DesignGeneralBinding, &makeDesignGeneralLogic);

} // namespace

} // namespace kavri

#include "moc_design_general_view.cpp"
