/*
 * Lets the user frame a picture at a chosen ratio and hands the cut bytes back through a signal.
 * The choice lives in _ratio and _ownChosen: choose and reset change them, pass the ratio to the
 * crop view and call refresh, which derives the button states from selectedLabels. When the user
 * is done, the frame is read from the view and a coroutine cuts it and emits cropped. Closing the
 * widget is left to whoever listens to the signals.
 */
#include "kavri_app/component/widgets/my_image_editor/image_cropper.h"

#include "kavri_app/component/crop_view.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_util.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kResetPauseMs = 100;
constexpr int kRatioRowHeight = 80;
constexpr int kActionRowHeight = 49;
constexpr int kLabelSize = 10;

// An outline of the ratio over its label, white when chosen and grey otherwise.
class RatioButton final : public QAbstractButton {
public:
    RatioButton(ImageCropper::RatioChoice choice, QWidget* parent)
        : QAbstractButton(parent), _choice(std::move(choice)) {
        // The label doubles as the button's key: refresh looks it up among the selected labels.
        setText(_choice.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isChecked() ? viewer::editorText() : viewer::editorMuted();
        p.setPen(QPen(ink, 1.5));
        const double r = _choice.ratio.value_or(1);
        // The longer side is 24 pixels: 16:9 gives 24 by 13.5 and 9:16 gives 13.5 by 24. The free
        // choice has no ratio and is drawn as a square.
        QSizeF icon = r >= 1 ? QSizeF(24, 24 / r) : QSizeF(24 * r, 24);
        QRectF box(QPointF(), icon);
        box.moveCenter(QPointF(width() / 2.0, 14));
        if (_choice.ratio || _choice.own) {
            p.drawRect(box);
        } else {
            // Free: a rounded outline with a diagonal.
            p.drawRoundedRect(box, 3, 3);
            p.drawLine(box.topLeft() + QPointF(4, 4), box.bottomRight() - QPointF(4, 4));
        }
        QFont font = p.font();
        font.setPixelSize(kLabelSize);
        p.setFont(font);
        p.drawText(QRectF(0, 31, width(), 16), Qt::AlignCenter, text());
    }

private:
    ImageCropper::RatioChoice _choice;
};

// "重置": a replay arrow and the word on a dark grey pill.
class ResetPill final : public QAbstractButton {
public:
    explicit ResetPill(QWidget* parent) : QAbstractButton(parent) {
        setText(QStringLiteral("重置"));
        setObjectName(QStringLiteral("cropReset"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(76, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(viewer::editorPill());
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(QPen(viewer::editorText(), 1.6, Qt::SolidLine, Qt::RoundCap));
        const QRectF arc(12, 8, 14, 14);
        // Qt counts arc angles in sixteenths of a degree: this starts at twelve o'clock and runs
        // three quarters of a turn counter-clockwise.
        p.drawArc(arc, 90 * 16, 270 * 16);
        p.drawLine(arc.center() + QPointF(0, -7), arc.center() + QPointF(4, -10));
        QFont font = p.font();
        font.setPixelSize(14);
        p.setFont(font);
        p.drawText(QRectF(30, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// Two empty ratios match and an empty one never matches a number. Numbers are compared with a
// tolerance because some of them come from divisions.
bool sameRatio(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return !a && !b;
    return std::abs(*a - *b) < 1e-9;
}

// A free function holding a QPointer, because the widget may be deleted while the cut is running.
// After the co_await the pointer has to be checked before it is used.
QCoro::Task<void> cutFor(QPointer<ImageCropper> self, CropRequest request) {
    auto cutting = ImageUtil::crop(std::move(request));
    const std::optional<QByteArray> bytes = co_await std::move(cutting);
    if (!self)
        co_return;
    // The editor ignores an empty answer; the page closes with whatever came back.
    Q_EMIT self->cropped(bytes.value_or(QByteArray()));
}

} // namespace

QList<ImageCropper::RatioChoice> ImageCropper::choices(double ownRatio) {
    return {{QStringLiteral("原始"), ownRatio, true},   {QStringLiteral("自由"), std::nullopt, false},
            {QStringLiteral("1:1"), 1.0, false},        {QStringLiteral("3:4"), 0.75, false},
            {QStringLiteral("4:3"), 4.0 / 3.0, false},  {QStringLiteral("9:16"), 0.5625, false},
            {QStringLiteral("16:9"), 16.0 / 9.0, false}};
}

ImageCropper::ImageCropper(QByteArray image, std::optional<QByteArray> resetImage, double ownRatio,
                           QWidget* parent)
    : QWidget(parent), _resetImage(std::move(resetImage)), _ownRatio(ownRatio) {
    setObjectName(QStringLiteral("ImageCropper"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::background());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _view = new CropView(this);
    _view->setImageBytes(std::move(image));
    column->addWidget(_view, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("cropPanel"));
    panel->setAutoFillBackground(true);
    QPalette panelPal = panel->palette();
    panelPal.setColor(QPalette::Window, viewer::editorPanel());
    panel->setPalette(panelPal);
    panel->setFixedHeight(viewer::editorPanelHeight);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(16, 8, 16, 8);
    auto* ratios = new QHBoxLayout;
    for (const RatioChoice& choice : choices(ownRatio)) {
        auto* button = new RatioButton(choice, panel);
        // Only the label is captured: choice refers to an element of a temporary list that is gone
        // after the loop.
        const QString label = choice.label;
        connect(button, &QAbstractButton::clicked, this, [this, label] { choose(label); });
        ratios->addWidget(button);
        _ratioButtons.append(button);
    }
    auto* ratioRow = new QWidget(panel);
    ratioRow->setFixedHeight(kRatioRowHeight - 16);
    ratioRow->setLayout(ratios);
    panelColumn->addWidget(ratioRow);
    auto* actions = new QHBoxLayout;
    auto* close = new CropperGlyphButton(CropperGlyphButton::Glyph::close, panel);
    connect(close, &QAbstractButton::clicked, this, [this] { Q_EMIT cancelled(); });
    _resetPill = new ResetPill(panel);
    connect(_resetPill, &QAbstractButton::clicked, this, &ImageCropper::reset);
    auto* doneButton = new CropperGlyphButton(CropperGlyphButton::Glyph::check, panel);
    connect(doneButton, &QAbstractButton::clicked, this, &ImageCropper::done);
    actions->addWidget(close);
    actions->addStretch();
    actions->addWidget(_resetPill);
    actions->addStretch();
    actions->addWidget(doneButton);
    auto* actionRow = new QWidget(panel);
    actionRow->setFixedHeight(kActionRowHeight);
    actionRow->setLayout(actions);
    panelColumn->addWidget(actionRow);
    panelColumn->addStretch();
    column->addWidget(panel);
    // Sets the first checks: _ratio is empty and _ownChosen is false, so "自由" starts as the chosen
    // one.
    refresh();
}

QStringList ImageCropper::selectedLabels() const {
    QStringList out;
    for (const RatioChoice& c : choices(_ownRatio)) {
        // The own entry goes by its flag alone, not by its ratio. For a square picture, choosing
        // "原始" therefore lights "1:1" as well, while choosing "1:1" lights only itself.
        const bool chosen = c.own ? _ownChosen : sameRatio(c.ratio, _ratio);
        if (chosen)
            out << c.label;
    }
    return out;
}

bool ImageCropper::resetOffered() const {
    return _resetImage.has_value() && !_resetUsed;
}

// A label that is not in the list leaves the choice as it was. The fields must be set before
// refresh, which reads them to check the buttons.
void ImageCropper::choose(const QString& label) {
    for (const RatioChoice& c : choices(_ownRatio)) {
        if (c.label != label)
            continue;
        _ownChosen = c.own;
        _ratio = c.ratio;
        _view->setRatio(_ratio);
    }
    refresh();
}

void ImageCropper::reset() {
    if (!resetOffered())
        return;
    // Set before refresh so that the pill disappears at once. The flag is not cleared again, so
    // one cropper resets at most once.
    _resetUsed = true;
    _view->setImageBytes(*_resetImage);
    // The frame is held at 1:1 for the length of the pause, then the timer frees it and the choice
    // ends on "自由".
    _ratio = 1.0;
    _view->setRatio(_ratio);
    refresh();
    QPointer<ImageCropper> self(this);
    QTimer::singleShot(kResetPauseMs, this, [self] {
        if (!self)
            return;
        self->_ownChosen = false;
        self->_ratio.reset();
        self->_view->setRatio(std::nullopt);
        self->refresh();
    });
}

void ImageCropper::done() {
    // Without a picture no signal is sent, so the cropper stays open until the user cancels.
    if (!_view->hasImage())
        return;
    CropRequest request;
    request.bytes = _view->rawBytes();
    // When no cut is needed the four frame fields keep their defaults, and the bytes still go
    // through ImageUtil::crop.
    if (_view->needsCrop()) {
        const QRectF r = _view->cropRect();
        request.left = r.left();
        request.top = r.top();
        request.width = r.width();
        request.height = r.height();
    }
    request.png = false; // JPEG, quality 95
    spawn(cutFor(QPointer<ImageCropper>(this), std::move(request)));
}

void ImageCropper::refresh() {
    const QStringList chosen = selectedLabels();
    // A checkable button toggles itself on a click, so the checks are rewritten here from the
    // stored choice. Clicking the chosen ratio a second time thus leaves it checked.
    for (QAbstractButton* b : _ratioButtons)
        b->setChecked(chosen.contains(b->text()));
    _resetPill->setVisible(resetOffered());
    update();
}

} // namespace kavri

#include "moc_image_cropper.cpp"
