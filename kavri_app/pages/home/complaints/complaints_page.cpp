/*
 * Shows the report form and passes the user's input to its controller. The constructor builds the
 * fixed frame: title bar, scroll area, description box and submit button. rebuild() fills in what
 * depends on the controller's state, the reason rows, the picture count and the tiles, and remakes
 * all of it on each update. Taps go the other way, into the controller, whose update() leads back
 * to rebuild(). A successful report comes back as the reported() signal, which closes the page.
 */
#include "kavri_app/pages/home/complaints/complaints_page.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/call_copy.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/complaints/complaints_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/utils/image/background_worker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kFormPad = 16;
constexpr int kTileGap = 8;
constexpr int kDescriptionLimit = 200;

// A picked picture, decoded off the UI thread at the tile's size and cropped to fill it, with
// the small black clear mark at its top right.
class PickedTile final : public QWidget {
public:
    PickedTile(const QString& file, std::function<void()> onClear) : _onClear(std::move(onClear)) {
        setObjectName(u"pickedTile"_s);
        setMinimumSize(60, 60);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Together with heightForWidth() this keeps the tile square: a column 110 wide gives a
        // tile 110 high.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Loading starts at once but finishes later; until then paintEvent() fills the tile with
        // the field colour.
        spawn(load(this, file));
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }
    // Both the painting and the hit test use this rectangle, so the mark and its tap area move
    // together. In a tile 100 wide it spans 78 to 98, two pixels from the top and right edges.
    QRect clearRect() const { return QRect(width() - 22, 2, 20, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        if (_image.isNull()) {
            p.fillRect(rect(), comment_style::field());
        } else {
            // The picture is scaled to cover the tile and centred, and the clip cuts off the rest.
            // A 400x200 picture in a 100x100 tile becomes 200x100 and is drawn from x = -50,
            // losing 50 on each side.
            const QSizeF s = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), _image);
        }
        // The clear mark is drawn without the clip, so the rounded corner cannot cut into it.
        p.setClipping(false);
        const QRectF mark = clearRect();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 160));
        p.drawEllipse(mark);
        p.setPen(QPen(comment_style::publishText, 1.4, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = mark.center();
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap area reaches 6 pixels beyond the mark on each side, 32x32 in all before the
        // tile's edge limits it. A release elsewhere on the picture does nothing.
        if (clearRect().adjusted(-6, -6, 6, 6).contains(e->position().toPoint()) && _onClear)
            callCopy(_onClear);
    }

private:
    // Static, with a guarded pointer and its own copy of the path, because a rebuild can remove
    // the tile while the decode is still running.
    static QCoro::Task<void> load(QPointer<PickedTile> self, QString file) {
        // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
        auto decode = [file] {
            QImageReader reader(file);
            // Applies the orientation stored in the file, so photos taken with a turned camera
            // appear upright.
            reader.setAutoTransform(true);
            const QSize full = reader.size();
            // Wide pictures are reduced while being read, which saves memory. The target covers
            // 360x360: 4000x3000 becomes 480x360, so both sides still reach 360. Pictures at most
            // 360 wide, or whose size the reader cannot tell, are read as they are.
            if (full.isValid() && full.width() > 360)
                reader.setScaledSize(full.scaled(360, 360, Qt::KeepAspectRatioByExpanding));
            return reader.read();
        };
        const QImage image = co_await inWorker(decode);
        if (!self)
            co_return;
        // A file that could not be read gives a null image, so the tile keeps its plain fill.
        // "decoded" then means the attempt is over, not that a picture is there.
        self->_image = image;
        self->setProperty("decoded", true);
        self->update();
    }
    QImage _image;
    std::function<void()> _onClear;
};

// The dashed "添加图片" tile.
class AddTile final : public TapArea {
public:
    explicit AddTile(std::function<void()> onTap) : TapArea(std::move(onTap)) {
        setObjectName(u"addImageTile"_s);
        setMinimumSize(60, 60);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // The same square rule as the picked tiles, so both kinds line up in one grid row.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen dash(comment_style::muted(), 1, Qt::DashLine);
        p.setPen(dash);
        // The half-pixel inset puts the one-pixel line wholly inside the widget, where its outer
        // half would otherwise be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // The cross sits 10 pixels above the middle to leave room for the caption. In a tile 100
        // high its centre is at 40 and the text runs from 54 to 72.
        const QPointF c(width() / 2.0, height() / 2.0 - 10);
        p.setPen(QPen(comment_style::muted(), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-9, 0), c + QPointF(9, 0));
        p.drawLine(c + QPointF(0, -9), c + QPointF(0, 9));
        QFont f;
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(QRectF(0, c.y() + 14, width(), 18), Qt::AlignCenter, u"添加图片"_s);
    }
};

QWidget* formCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setAutoFillBackground(true);
    QPalette pal = card->palette();
    pal.setColor(QPalette::Window, controls::containerBackground());
    card->setPalette(pal);
    return card;
}

} // namespace

ComplaintsController* ComplaintsPage::controller() const {
    return _c.data();
}

ComplaintsPage::ComplaintsPage(ComplaintsController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(u"complaintsPage"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, comment_style::page());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(u"举报"_s, this));

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the scroll area, which the square tiles need to work out their
    // height.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(12, 12, 12, 12);
    bodyColumn->setSpacing(12);
    QWidget* card = formCard(body);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(kFormPad, kFormPad, kFormPad, kFormPad);
    cardColumn->setSpacing(10);
    cardColumn->addWidget(textLabel(u"举报理由"_s, 15, comment_style::ink(), true));
    _reasons = new QWidget;
    auto* reasonsColumn = new QVBoxLayout(_reasons);
    reasonsColumn->setContentsMargins(0, 0, 0, 0);
    reasonsColumn->setSpacing(2);
    cardColumn->addWidget(_reasons);
    _heading = textLabel(QString(), 15, comment_style::ink(), true);
    _heading->setObjectName(u"imagesHeading"_s);
    cardColumn->addWidget(_heading);
    _grid = new QWidget;
    auto* grid = new QGridLayout(_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kTileGap);
    // Three equal columns, so a single tile takes a third of the row and does not stretch across
    // it.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    cardColumn->addWidget(_grid);
    cardColumn->addWidget(textLabel(u"举报说明"_s, 15, comment_style::ink(), true));
    // The box is created here and left alone by rebuild(), so the text and cursor survive when a
    // reason is chosen or a picture is added.
    _description = new EmojiPlainEdit;
    _description->setObjectName(u"complaintDescription"_s);
    _description->setPlaceholderText(u"提供更多信息有助于快速处理！"_s);
    _description->setFixedHeight(110);
    _description->setFrameShape(QFrame::NoFrame);
    QPalette boxPal = _description->palette();
    boxPal.setColor(QPalette::Base, comment_style::field());
    boxPal.setColor(QPalette::Text, comment_style::ink());
    _description->setPalette(boxPal);
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _description->text();
        if (characterCount(text) > kDescriptionLimit) {
            // What goes past the limit is not taken.
            text = firstCharacters(text, kDescriptionLimit);
            // setText() would emit textChanged and enter this handler again. The block ends with
            // this branch, so the next edit is seen as usual.
            const QSignalBlocker block(_description);
            _description->setText(text);
            // Setting the text puts the cursor back at the start; without this, typing at the
            // limit would continue in front of the text.
            _description->moveCursor(QTextCursor::End);
        }
        // The controller gets the shortened text, so what is sent matches what the box shows.
        if (_c)
            _c->setDescription(text);
    });
    cardColumn->addWidget(_description);
    bodyColumn->addWidget(card);

    auto* submit = new TapArea([this] { this->submit(); });
    submit->setObjectName(u"submitComplaint"_s);
    submit->setFixedHeight(44);
    submit->setAutoFillBackground(true);
    QPalette sp = submit->palette();
    sp.setColor(QPalette::Window, comment_style::publish);
    submit->setPalette(sp);
    auto* submitRow = new QHBoxLayout(submit);
    QLabel* submitLabel = textLabel(u"提交举报"_s, 15, comment_style::publishText, true);
    submitLabel->setAlignment(Qt::AlignCenter);
    submitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    submitRow->addWidget(submitLabel);
    _submit = submit;
    bodyColumn->addWidget(_submit);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // A page without a controller still gets its frame, but there is no signal to connect, and
    // rebuild() returns before it adds reasons or tiles.
    if (controller) {
        const QPointer<ComplaintsPage> self(this);
        connect(controller, &ComplaintsController::reported, this, [self] {
            if (self)
                closePanelPage(self);
        });
    }
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

QString ComplaintsPage::shownExplanation() const {
    // rebuild() makes a chip for the chosen reason alone, and none if that reason has no
    // explanation; the answer is then an empty string.
    const auto chips = _reasons->findChildren<QLabel*>(u"reasonExplanation"_s);
    for (QLabel* chip : chips)
        if (!chip->isHidden())
            return chip->text();
    return {};
}

void ComplaintsPage::chooseReason(int index) {
    const auto& all = ComplaintsController::reasons();
    // An index outside the table is ignored. The controller is given the title, not the index,
    // since the title is what it stores and sends.
    if (_c && index >= 0 && index < all.size())
        _c->setReason(all[index].first);
}

void ComplaintsPage::submit() {
    // Outside the description box the focus goes, as a tap there does.
    _description->clearFocus();
    // The result is not needed here: success arrives as reported(), and a missing reason or
    // picture is announced by the controller's own toast.
    if (_c)
        spawn(_c->doSaveComplaints());
}

void ComplaintsPage::rebuild() {
    // The controller can go before the page does; what is on screen then stays as it is.
    if (!_c)
        return;
    auto* reasons = static_cast<QVBoxLayout*>(_reasons->layout());
    clearLayout(reasons);
    const auto& all = ComplaintsController::reasons();
    for (int i = 0; i < all.size(); ++i) {
        // Before a choice the stored reason is empty and matches no title, so no row is marked.
        const bool chosen = all[i].first == _c->reason();
        auto* row = new TapArea([this, i] { chooseReason(i); });
        row->setObjectName(u"reasonRow"_s);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 6, 0, 6);
        rowColumn->setSpacing(4);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* mark = new CustomizeSelectionIcon(chosen, 16, 10, comment_style::publish);
        // The mark, the title and the chip let the mouse through, so a tap anywhere on the row
        // chooses its reason.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(mark);
        QLabel* title = textLabel(all[i].first, 14, comment_style::ink());
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(title, 1);
        rowColumn->addLayout(line);
        if (chosen && !all[i].second.isEmpty()) {
            QLabel* chip = textLabel(all[i].second, 12, comment_style::muted());
            chip->setObjectName(u"reasonExplanation"_s);
            chip->setWordWrap(true);
            chip->setContentsMargins(8, 4, 8, 4);
            chip->setAutoFillBackground(true);
            QPalette cp = chip->palette();
            cp.setColor(QPalette::Window, comment_style::field());
            chip->setPalette(cp);
            chip->setAttribute(Qt::WA_TransparentForMouseEvents);
            rowColumn->addWidget(chip);
        }
        reasons->addWidget(row);
    }

    // The 4 is part of the text and has to change together with ComplaintsController::maxImages.
    _heading->setText(u"必要举报内容图片("_s + QString::number(_c->pickedFiles().size()) + u"/4)"_s);
    auto* grid = static_cast<QGridLayout*>(_grid->layout());
    clearLayout(grid);
    // The old add tile went with the grid's contents. With four pictures no new one is made, so
    // the pointer must not keep the old address.
    _add = nullptr;
    const QPointer<ComplaintsController> c = _c;
    // Each tile remembers its position in the list. That stays right because adding or removing a
    // picture calls update(), which brings new tiles with new positions. Three go in a row: index
    // 2 lands in row 0, column 2, and index 3 in row 1, column 0.
    for (int i = 0; i < _c->pickedFiles().size(); ++i)
        grid->addWidget(new PickedTile(_c->pickedFiles()[i],
                                       [c, i] {
                                           if (c)
                                               c->removeImage(i);
                                       }),
                        i / 3, i % 3);
    // The add tile takes the cell after the last picture: with two pictures, row 0, column 2. At
    // the maximum it is left out, so the grid never holds more than four tiles.
    if (_c->pickedFiles().size() < ComplaintsController::maxImages) {
        _add = new AddTile([c] {
            if (c)
                spawn(c->pickMultiImage());
        });
        const int at = int(_c->pickedFiles().size());
        grid->addWidget(_add, at / 3, at % 3);
    }
}

namespace {

std::unique_ptr<ComplaintsController> makeComplaints(const RouteInfo& route) {
    return std::make_unique<ComplaintsController>(route);
}

// Initialising this constant registers the page along with the factory that builds its controller
// from the route.
const PageRegistered kComplaintsRegistered = registerPage<ComplaintsPage, ComplaintsController>(
    PageName::ComplaintsPage, BindingName::ComplaintsBinding, &makeComplaints, ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_complaints_page.cpp"
