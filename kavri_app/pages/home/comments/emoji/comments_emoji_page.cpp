/*
 * Runs the comment input sheet as a view over two pieces of shared state, the controller and the
 * process-wide CommentInputBuffer. The constructor builds the widgets once; after that a
 * controller change leads to rebuild(), which copies the state into them and hides what does not
 * apply. Typing goes the other way: the field writes its text and selection into the buffer, and
 * pullBuffer() brings buffer changes back under the _syncing flag so the two directions do not
 * echo. Mentions, emoji and recordings are passed to the controller, and publish() takes the
 * collected result from it once. The registrations at the end need the controller to be in the
 * container before the page is created.
 */
#include "kavri_app/pages/home/comments/emoji/comments_emoji_page.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/comments/emoji/comments_emoji_controller.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_launcher.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/utils/chat/emoji_panel_layout.h"
#include "kavri_app/utils/value_util.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kSheetPad = 16;
constexpr int kChipHeight = 26;
constexpr int kChipGap = 8;
constexpr int kEmojiRowGap = 24;
constexpr int kEmojiColumnGap = 16;
constexpr int kEmojiBottom = 45;

// A widget that runs its action on a left click; its children let clicks through.
class SheetTap : public QWidget {
public:
    explicit SheetTap(std::function<void()> onTap, QWidget* parent = nullptr)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }
    // A tap that never gets a fill keeps the default invalid colour and paints nothing, so the
    // plain icon buttons stay transparent.
    void setFill(QColor fill, int radius) {
        _fill = fill;
        _radius = radius;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_fill.isValid())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }
    // Accepting the press keeps it from travelling on to the parent, which is what QWidget does
    // with a press by default.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        // Letting go outside the widget cancels the tap. The action comes last and nothing of this
        // widget is used after it, because tapping a pack tab can lead to the whole strip, with
        // that tab in it, being replaced.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
    QColor _fill;
    int _radius = 0;
};

// Wraps an icon in a SheetTap with 4 px of extra room on each side, so a 20 px icon gives a 28 px
// target. The icon must ignore the mouse, or it would be the widget under the cursor instead of
// the tap. The result has no parent until the caller puts it in a layout.
QWidget* iconTap(QWidget* icon, std::function<void()> onTap, const QString& name) {
    auto* tap = new SheetTap(std::move(onTap));
    tap->setObjectName(name);
    auto* l = new QHBoxLayout(tap);
    l->setContentsMargins(4, 4, 4, 4);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(icon);
    return tap;
}

// "@name ×" for every mentioned member, wrapping onto further lines; a tap removes that one.
class MentionChips final : public QWidget {
public:
    explicit MentionChips(std::function<void(int)> onRemove) : _onRemove(std::move(onRemove)) {
        // Without this flag in the size policy a box layout would not ask for heightForWidth(),
        // and wrapped lines of chips would get no room.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setCursor(Qt::PointingHandCursor);
    }
    void setNames(QStringList names) {
        _names = std::move(names);
        // New names can change the number of lines, so the parent layout has to measure again; a
        // repaint alone would keep the old height.
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // Boxes are laid out from top to bottom, so the last one carries the lowest edge. Two lines
    // give 26 + 8 + 26 = 60, and no names give 0.
    int heightForWidth(int w) const override {
        const QList<QRectF> boxes = layout(w);
        return boxes.isEmpty() ? 0 : int(std::ceil(boxes.last().bottom()));
    }
    QSize sizeHint() const override { return {300, heightForWidth(width() > 0 ? width() : 300)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QList<QRectF> boxes = layout(width());
        p.setFont(font());
        for (int i = 0; i < boxes.size(); ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(comment_style::chipFill);
            p.drawRoundedRect(boxes[i], kChipHeight / 2.0, kChipHeight / 2.0);
            p.setPen(comment_style::mention);
            // The text keeps 10 px free on the left and 22 on the right for the cross. Together
            // they are the 32 px that layout() adds to the text width, so the numbers must change
            // together.
            p.drawText(boxes[i].adjusted(10, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter, label(i));
            // The small close mark.
            const QPointF c(boxes[i].right() - 13, boxes[i].center().y());
            p.setPen(QPen(comment_style::muted(), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
            p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
        }
    }
    // Hit testing repeats the layout used for painting. The index passed on is the position in the
    // name list, which rebuild() fills in the order of the controller's members, so it can go
    // straight to removeMembers(). The loop stops at the hit, since the callback may change the
    // names.
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QList<QRectF> boxes = layout(width());
        for (int i = 0; i < boxes.size(); ++i)
            if (boxes[i].contains(e->position())) {
                callCopy(_onRemove, i);
                return;
            }
    }

private:
    QString label(int i) const { return u"@"_s + _names.value(i); }
    // Places the chips from left to right; painting, measuring and hit testing share it so that
    // they agree. At width 300, three chips of 100 start at x 0 and 108, and the third would end
    // at 216 + 100 = 316, so it moves to x 0, y 34.
    QList<QRectF> layout(int w) const {
        QList<QRectF> out;
        const QFontMetricsF fm(font());
        double x = 0, y = 0;
        for (int i = 0; i < _names.size(); ++i) {
            // A long name is cut down to the full width of the widget, but a chip may still be 60
            // wide when the widget is narrower than that.
            const double cw = std::min<double>(fm.horizontalAdvance(label(i)) + 32, std::max(60, w));
            // The x > 0 test keeps the first chip of a line where it is, even if it is too wide;
            // otherwise it would leave an empty line above it.
            if (x > 0 && x + cw > w) {
                x = 0;
                y += kChipHeight + kChipGap;
            }
            out.append(QRectF(x, y, cw, kChipHeight));
            x += cw + kChipGap;
        }
        return out;
    }
    QStringList _names;
    std::function<void(int)> _onRemove;
};

// The play or pause mark of the voice preview.
class PlayMark final : public QWidget {
public:
    PlayMark() { setFixedSize(16, 16); }
    void setPlaying(bool playing) {
        _playing = playing;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(comment_style::publishText);
        if (_playing) {
            p.drawRect(QRectF(3, 2, 3.5, 12));
            p.drawRect(QRectF(9.5, 2, 3.5, 12));
        } else {
            QPainterPath path;
            path.moveTo(4, 2);
            path.lineTo(14, 8);
            path.lineTo(4, 14);
            path.closeSubpath();
            p.drawPath(path);
        }
    }

private:
    bool _playing = false;
};

// One pack's emoji, painted: the column rule of the emoji grids, 24 between rows, 16 between
// columns, 45 free below the last row; each picture decoded at 200 x 200.
class CommentEmojiGrid final : public QWidget {
public:
    // Asks for the pictures of the whole pack up front, so painting only looks them up. The
    // picture store is a child of the grid and goes away with it.
    CommentEmojiGrid(QList<Emoji> emojis, std::function<void(const QString&)> onPick)
        : _emojis(std::move(emojis)), _onPick(std::move(onPick)), _pictures(new cards::CardPictures(this)) {
        setObjectName(u"commentEmojiGrid"_s);
        setCursor(Qt::PointingHandCursor);
        for (const Emoji& e : _emojis)
            _pictures->request(ValueUtil::shownText(e.url), comment_style::emojiDecode);
    }
    int count() const { return int(_emojis.size()); }
    bool hasHeightForWidth() const override { return true; }
    // Rows are counted by rounding up: 10 emoji in 4 columns give (10 + 3) / 4 = 3 rows and two
    // gaps of 24. An empty pack has no rows, and the max() keeps its gap count from going to -1.
    // columnsFor() must return at least 1, since it is the divisor.
    int heightForWidth(int w) const override {
        const int cols = EmojiPanelLayout::columnsFor(w);
        const int rows = (count() + cols - 1) / cols;
        return int(EmojiPanelLayout::sideMargin + rows * cell(w) + std::max(0, rows - 1) * kEmojiRowGap +
                   kEmojiBottom);
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    // Cells are numbered row by row. With 4 columns, index 6 is column 6 % 4 = 2 in row 6 / 4 = 1,
    // so it lies two cell steps to the right and one down. Painting and tapping both use this.
    QRectF cellRect(int i, int w) const {
        const int cols = EmojiPanelLayout::columnsFor(w);
        const double c = cell(w);
        return {EmojiPanelLayout::sideMargin + (i % cols) * (c + kEmojiColumnGap),
                EmojiPanelLayout::sideMargin + (i / cols) * (c + kEmojiRowGap), c, c};
    }
    // Passes on the emoji's name, which is the code the text uses for it, not its picture address.
    // An index outside the pack is ignored.
    void tapCell(int i) {
        if (i >= 0 && i < count() && _onPick)
            callCopy(_onPick, ValueUtil::shownText(_emojis[i].name));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < count(); ++i) {
            const QRectF r = cellRect(i, width());
            // Cells outside the area to repaint are skipped, so scrolling a big pack does not draw
            // every picture again.
            if (!r.intersects(event->rect()))
                continue;
            // A cell whose picture is not there stays blank, but it can still be tapped, because
            // taps go by the cell's rectangle.
            if (const QImage* img = _pictures->picture(ValueUtil::shownText(_emojis[i].url));
                img && !img->isNull()) {
                // Fits the picture into the cell without distorting it and centres it: 200 x 100
                // in a cell of 40 becomes 40 x 20, with 10 free above and below.
                const QSizeF s = QSizeF(img->size()).scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), *img);
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        for (int i = 0; i < count(); ++i)
            if (cellRect(i, width()).contains(e->position())) {
                tapCell(i);
                return;
            }
    }

private:
    // Shares out what is left after both side margins and the gaps between columns; 4 columns have
    // 3 gaps, which take 48. The floor of 1 keeps the side positive when the widget is narrower
    // than its margins and gaps.
    double cell(int w) const {
        const int cols = EmojiPanelLayout::columnsFor(w);
        return std::max(1.0, (w - 2.0 * EmojiPanelLayout::sideMargin - (cols - 1) * kEmojiColumnGap) / cols);
    }
    QList<Emoji> _emojis;
    std::function<void(const QString&)> _onPick;
    cards::CardPictures* _pictures;
};

// A pack's tab: the stickers mark for the "ss" pack, else the pack's first emoji.
class PackTab final : public SheetTap {
public:
    // The tab ends up with either a child icon or a picture address that paintEvent draws. A pack
    // that has neither leaves the tab blank but still tappable.
    PackTab(const EmojiSettingModel& pack, bool chosen, std::function<void()> onTap)
        : SheetTap(std::move(onTap)), _pictures(new cards::CardPictures(this)) {
        setObjectName(u"commentEmojiTab"_s);
        setFixedSize(comment_style::emojiStrip, comment_style::emojiStrip);
        if (chosen)
            setFill(comment_style::highlight, 0);
        if (ValueUtil::shownText(pack.id) == u"ss"_s)
            _icon = UtilsHelper::buildIco(u"assets/images/icon_emoji_stickers.png"_s,
                                          comment_style::emojiStripIcon, comment_style::emojiStripIcon,
                                          std::nullopt, this);
        else if (pack.emojis && !pack.emojis->isEmpty())
            _url = ValueUtil::shownText(pack.emojis->first().url);
        if (_icon) {
            _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            const int inset = (comment_style::emojiStrip - comment_style::emojiStripIcon) / 2;
            _icon->move(inset, inset);
        }
        if (!_url.isEmpty())
            _pictures->request(_url, comment_style::emojiStripIcon * 3);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // The base class paints the highlight of the chosen tab, so it has to run before the
        // picture is drawn over it.
        SheetTap::paintEvent(e);
        if (_url.isEmpty())
            return;
        if (const QImage* img = _pictures->picture(_url); img && !img->isNull()) {
            QPainter p(this);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const double side = comment_style::emojiStripIcon;
            const QSizeF s = QSizeF(img->size()).scaled(QSizeF(side, side), Qt::KeepAspectRatio);
            p.drawImage(QRectF(QPointF(width() - s.width(), height() - s.height()) / 2, s), *img);
        }
    }

private:
    cards::CardPictures* _pictures;
    QWidget* _icon = nullptr;
    QString _url;
};

// In a vertical area the content is resized along with the viewport. In a horizontal one it keeps
// the size it was given, so the caller must size it by hand, as rebuildPanel() does for the strip.
QScrollArea* plainScrollArea(Qt::Orientation orientation) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(orientation == Qt::Vertical);
    area->setHorizontalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAlwaysOff
                                                                   : Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    return area;
}

} // namespace

CommentsEmojiPage::CommentsEmojiPage(CommentsEmojiController* controller,
                                     std::function<void(const QVariantList&)> onSend, QWidget* parent)
    : QWidget(parent), _c(controller), _onSend(std::move(onSend)) {
    setObjectName(u"commentsEmojiPage"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, comment_style::sheet());
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _body = new QWidget;
    outer->addWidget(_body);
    auto* column = new QVBoxLayout(_body);
    column->setContentsMargins(kSheetPad, 12, kSheetPad, 0);
    column->setSpacing(8);

    buildMentionChips(column);
    buildReplyLine(column);
    buildField(column);
    buildVoiceRow(column);
    buildToolRow(column);
    // The panel goes into the outer layout rather than the padded column, so it reaches both edges
    // of the sheet.
    buildEmojiPanel(outer);

    // rebuild() pulls the buffer too, but it returns early without a controller; this call fills
    // the field in that case as well. Both need the widgets built above, so they come after the
    // build steps.
    pullBuffer();
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

void CommentsEmojiPage::buildMentionChips(QVBoxLayout* column) {
    const QPointer<CommentsEmojiController> c = _c;
    _chips = new MentionChips([c](int index) {
        if (c)
            c->removeMembers(index);
    });
    _chips->setObjectName(u"mentionChips"_s);
    _chips->setFont(pixelFont(13));
    column->addWidget(_chips);
}

// The name is read once, while the line is built. Later on rebuild() only shows or hides the line,
// depending on whether the controller has a name.
void CommentsEmojiPage::buildReplyLine(QVBoxLayout* column) {
    _reply = new QWidget;
    _reply->setObjectName(u"replyLine"_s);
    auto* replyRow = new QHBoxLayout(_reply);
    replyRow->setContentsMargins(0, 0, 0, 0);
    replyRow->setSpacing(0);
    replyRow->addWidget(textLabel(u"回复 "_s, 13, comment_style::muted()));
    replyRow->addWidget(textLabel(_c ? _c->replyMemberName : QString(), 13, comment_style::mention));
    replyRow->addWidget(textLabel(u" :"_s, 13, comment_style::muted()));
    replyRow->addStretch(1);
    column->addWidget(_reply);
}

void CommentsEmojiPage::buildField(QVBoxLayout* column) {
    _field = new RichInput;
    _field->setObjectName(u"commentField"_s);
    _field->setPlaceholderText(u"发表一下意见吧~"_s);
    _field->setFont(pixelFont(14));
    _field->setFrameShape(QFrame::NoFrame);
    _field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _field->setCustomEmoji(ZorvConfig::localEmojiUrls());
    QPalette fieldPal = _field->palette();
    fieldPal.setColor(QPalette::Base, controls::chipFill());
    fieldPal.setColor(QPalette::Text, comment_style::ink());
    _field->setPalette(fieldPal);
    // QTextEdit receives its mouse presses on the viewport, so a filter on the field itself would
    // miss them.
    _field->viewport()->installEventFilter(this);
    column->addWidget(_field);
    connect(_field, &RichInput::actualTextChanged, this, [this](const QString& text) {
        // Changes the page makes itself are not written back; a half-finished update would
        // otherwise overwrite the buffer it was read from.
        if (!_syncing)
            CommentInputBuffer::instance().text = text;
    });
    // One line at least, up to 100 px; beyond that the field scrolls. The height follows the
    // laid-out document, not the text: a text taken over from the last sheet is laid out only
    // once the field has its width, and an emoji line is taller than a line of text.
    connect(_field->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                // The 6 px are added before the limits apply: a document of 17.2 gives 18 + 6 = 24
                // and is raised to 36, while one of 80 gives 86 and is used as it is.
                const int doc = int(std::ceil(size.height())) + 6;
                _field->setFixedHeight(std::clamp(doc, 36, comment_style::fieldMaxHeight));
            });
    connect(_field, &QTextEdit::cursorPositionChanged, this, [this] {
        if (_syncing)
            return;
        CommentInputBuffer& buffer = CommentInputBuffer::instance();
        // Anchor and caret are stored separately so that pullBuffer() can restore a selection with
        // its direction, not just a caret position.
        buffer.anchor = _field->anchorPosition();
        buffer.position = _field->caretPosition();
    });
}

void CommentsEmojiPage::buildVoiceRow(QVBoxLayout* column) {
    const QPointer<CommentsEmojiController> c = _c;
    _voice = new QWidget;
    _voice->setObjectName(u"voiceRow"_s);
    auto* voiceRow = new QHBoxLayout(_voice);
    voiceRow->setContentsMargins(0, 0, 0, 0);
    voiceRow->setSpacing(6);
    auto* pill = new SheetTap([c] {
        if (c)
            spawn(c->playPause());
    });
    pill->setObjectName(u"voicePill"_s);
    pill->setFill(comment_style::mention, 14);
    pill->setFixedHeight(28);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 0, 12, 0);
    pillRow->setSpacing(6);
    auto* mark = new PlayMark;
    mark->setObjectName(u"voiceMark"_s);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    pillRow->addWidget(mark);
    _wave = new CenterWave;
    _wave->setColour(comment_style::publishText);
    _wave->setAttribute(Qt::WA_TransparentForMouseEvents);
    pillRow->addWidget(_wave);
    QLabel* seconds = textLabel(QString(), 12, comment_style::publishText);
    seconds->setObjectName(u"voiceSeconds"_s);
    seconds->setAttribute(Qt::WA_TransparentForMouseEvents);
    _voiceLabel = seconds;
    pillRow->addWidget(seconds);
    voiceRow->addWidget(pill);
    // The clear button sits beside the pill and not inside it, so clearing the clip does not also
    // start or pause it.
    _voiceClear = iconTap(
        UtilsHelper::buildCloseBt(),
        [c] {
            if (c)
                c->clearAudio();
        },
        u"voiceClear"_s);
    voiceRow->addWidget(_voiceClear);
    voiceRow->addStretch(1);
    column->addWidget(_voice);
}

void CommentsEmojiPage::buildToolRow(QVBoxLayout* column) {
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(12);
    _mention = iconTap(
        UtilsHelper::buildPlanAt(), [this] { openMentions(); }, u"mentionButton"_s);
    tools->addWidget(_mention);
    _toggle = new SheetTap([this] { toggleEmoji(); });
    _toggle->setObjectName(u"emojiToggle"_s);
    auto* toggleRow = new QHBoxLayout(_toggle);
    toggleRow->setContentsMargins(4, 4, 4, 4);
    _toggleEmoji = UtilsHelper::buildPlanEmoji();
    _toggleKeyboard = UtilsHelper::buildPlanKb();
    // Both icons stay in the button, and rebuild() shows one of them at a time: the keyboard while
    // the emoji panel is chosen, the emoji otherwise.
    for (QWidget* icon : {_toggleEmoji, _toggleKeyboard}) {
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        toggleRow->addWidget(icon);
    }
    tools->addWidget(_toggle);
    // Whether recording is offered is settled here, at construction. Without it _mic stays null,
    // so users of micButton() have to check for that.
    if (_c && _c->isAudio) {
        _mic = iconTap(
            UtilsHelper::buildPlanMic(), [this] { startRecording(); }, u"micButton"_s);
        tools->addWidget(_mic);
    }
    tools->addStretch(1);
    _publish = buildPublishButton();
    tools->addWidget(_publish);
    auto* toolBox = new QWidget;
    toolBox->setFixedHeight(comment_style::toolRow);
    toolBox->setLayout(tools);
    column->addWidget(toolBox);
}

// Creates just the two scroll areas; rebuildPanel() puts the content in. _grid and _strip hold
// these areas, not the grid and the row of tabs, and the casts in rebuildPanel() rely on that.
void CommentsEmojiPage::buildEmojiPanel(QVBoxLayout* outer) {
    _panel = new QWidget;
    _panel->setObjectName(u"commentEmojiPanel"_s);
    _panel->setFixedHeight(comment_style::emojiPanel);
    auto* panelColumn = new QVBoxLayout(_panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    outer->addWidget(_panel);
    auto* gridArea = plainScrollArea(Qt::Vertical);
    gridArea->setObjectName(u"commentEmojiGridArea"_s);
    panelColumn->addWidget(gridArea, 1);
    auto* stripArea = plainScrollArea(Qt::Horizontal);
    stripArea->setObjectName(u"commentEmojiStripArea"_s);
    stripArea->setFixedHeight(comment_style::emojiStrip);
    panelColumn->addWidget(stripArea);
    _grid = gridArea;
    _strip = stripArea;
}

QWidget* CommentsEmojiPage::buildPublishButton() {
    auto* publishButton = new SheetTap([this] { publish(); });
    publishButton->setObjectName(u"publishButton"_s);
    // A radius of half the height gives the button fully round ends.
    publishButton->setFill(comment_style::publish, comment_style::publishHeight / 2);
    publishButton->setFixedSize(comment_style::publishWidth, comment_style::publishHeight);
    auto* publishRow = new QHBoxLayout(publishButton);
    publishRow->setContentsMargins(0, 0, 0, 0);
    QLabel* publishLabel = textLabel(u"发布"_s, 14, comment_style::publishText);
    publishLabel->setAlignment(Qt::AlignCenter);
    publishLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    publishRow->addWidget(publishLabel);
    return publishButton;
}

CommentsEmojiPage::~CommentsEmojiPage() = default;

QString CommentsEmojiPage::voiceText() const {
    // The cast holds because buildVoiceRow() stores a QLabel in this QWidget pointer.
    return static_cast<QLabel*>(_voiceLabel)->text();
}

// Makes the field match the buffer. Negative positions in the buffer count as 0, both when
// comparing and when setting. After ordinary typing the two already agree and it returns early, so
// the document is not replaced on every controller change, which would disturb the user's editing.
void CommentsEmojiPage::pullBuffer() {
    const CommentInputBuffer& buffer = CommentInputBuffer::instance();
    if (_field->text() == buffer.text && _field->anchorPosition() == std::max(0, buffer.anchor) &&
        _field->caretPosition() == std::max(0, buffer.position))
        return;
    _syncing = true;
    _field->setTextAndSelection(buffer.text, std::max(0, buffer.anchor), std::max(0, buffer.position));
    _syncing = false;
}

// Brings every part of the sheet in line with the controller. It can run at any change, so
// repeating it must do no harm; the costly steps below remember what they handled last.
void CommentsEmojiPage::rebuild() {
    CommentsEmojiController* c = _c.data();
    if (!c)
        return;
    pullBuffer();
    // While the recorder is open the sheet shows nothing; it comes back when the recorder goes.
    const bool shown = !c->record();
    _body->setVisible(shown);

    QStringList names;
    // Each member gets an entry, even one without a first name, which shows as a bare "@". Leaving
    // it out would shift the indexes that the chips report for removal.
    for (const QVariant& m : c->members())
        names << m.toMap().value(u"firstName"_s).toString();
    static_cast<MentionChips*>(_chips)->setNames(names);
    // A hidden widget takes no room or spacing in the layout, so the sheet closes up when nobody
    // is mentioned.
    _chips->setVisible(!names.isEmpty());
    _reply->setVisible(!c->replyMemberName.isEmpty());

    _voice->setVisible(c->audio().has_value());
    _wave->setPlaying(c->isPlaying());
    if (auto* mark = _voice->findChild<QWidget*>(u"voiceMark"_s))
        static_cast<PlayMark*>(mark)->setPlaying(c->isPlaying());
    // The seconds mark is added here: a duration of "12" shows as 12″.
    static_cast<QLabel*>(_voiceLabel)->setText(c->getDuration() + u"″"_s);

    if (c->emojiSettings() && _mergedPacks != &*c->emojiSettings()) {
        // The packs' codes show as their pictures in the field, also before the app knew them.
        _mergedPacks = &*c->emojiSettings();
        // Starts from the emoji known locally and lets the packs add to them. If a code is in
        // both, the address from the pack replaces the local one; an emoji without a name has no
        // code to match and is skipped.
        QHash<QString, QString> known = ZorvConfig::localEmojiUrls();
        for (const EmojiSettingModel& pack : *c->emojiSettings())
            for (const Emoji& e : pack.emojis.value_or(QList<Emoji>()))
                if (!ValueUtil::shownText(e.name).isEmpty())
                    known.insert(ValueUtil::shownText(e.name), ValueUtil::shownText(e.url));
        // Setting the emoji may alter the document, and that must not be taken for typing.
        _syncing = true;
        _field->setCustomEmoji(known);
        _syncing = false;
    }

    const bool emoji = c->keyboardType() == u"emoji"_s;
    _toggleEmoji->setVisible(!emoji);
    _toggleKeyboard->setVisible(emoji);
    // Until the packs arrived there is no panel at all.
    _panel->setVisible(shown && emoji && c->emojiSettings().has_value());
    // isVisibleTo() asks whether the panel would show together with the page. Plain isVisible() is
    // false while the page itself is not on screen, as during the constructor, and the panel would
    // then stay empty.
    if (_panel->isVisibleTo(this))
        rebuildPanel();

    // While the mention picker is open atOpen() is "1", which keeps the field from taking the
    // focus back from it.
    if (shown && c->keyboardType() == u"system"_s && c->atOpen() == u"0"_s)
        focusField();
    // sizeHint() depends on whether the recorder is open, so the parent has to ask again.
    updateGeometry();
}

void CommentsEmojiPage::rebuildPanel() {
    CommentsEmojiController* c = _c.data();
    if (!c || !c->emojiSettings())
        return;
    const QList<EmojiSettingModel>& packs = *c->emojiSettings();
    // With the same tab and the same list nothing is rebuilt, so unrelated changes, such as the
    // voice clip playing, leave the grid and its scroll position alone.
    if (_shownTab == c->emojiTab() && _shownPacks == &packs)
        return;
    _shownTab = c->emojiTab();
    _shownPacks = &packs;
    // A tab index out of range, or a pack without emoji, gives an empty grid instead of reading
    // past the list.
    const QList<Emoji> emojis =
        c->emojiTab() >= 0 && c->emojiTab() < packs.size() && packs[c->emojiTab()].emojis
            ? *packs[c->emojiTab()].emojis
            : QList<Emoji>();
    const QPointer<CommentsEmojiPage> self(this);
    auto* grid = new CommentEmojiGrid(emojis, [self](const QString& code) {
        if (self)
            self->pickEmoji(code);
    });
    // QScrollArea takes ownership of the new grid and deletes the one before it, so no pointer to
    // an old grid may be kept.
    static_cast<QScrollArea*>(_grid)->setWidget(grid);

    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QPointer<CommentsEmojiController> controller = _c;
    for (int i = 0; i < packs.size(); ++i)
        row->addWidget(new PackTab(packs[i], i == c->emojiTab(), [controller, i] {
            if (controller)
                controller->setEmojiTab(i);
        }));
    row->addStretch(1);
    // The strip must have its size before it is handed over, because its area does not resize it.
    // It is as wide as all tabs together, or as the area if that is wider; the stretch then keeps
    // the tabs on the left.
    strip->resize(std::max(_strip->width(), int(packs.size()) * comment_style::emojiStrip),
                  comment_style::emojiStrip);
    static_cast<QScrollArea*>(_strip)->setWidget(strip);
}

// Does nothing while the page is not visible, so the rebuild() in the constructor takes no focus.
void CommentsEmojiPage::focusField() {
    if (isVisible() && !_field->hasFocus())
        _field->setFocus(Qt::OtherFocusReason);
}

// A press into the field while another input type is active switches back to the system keyboard,
// which also closes the emoji panel. The event is passed on rather than consumed, so the same
// press still places the caret.
bool CommentsEmojiPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field->viewport() && event->type() == QEvent::MouseButtonPress && _c &&
        _c->keyboardType() != u"system"_s)
        _c->setKeyboardType(u"system"_s);
    return QWidget::eventFilter(watched, event);
}

void CommentsEmojiPage::openMentions() {
    if (!_c)
        return;
    // Set before the focus is dropped and the picker opens, so that a rebuild() in between does
    // not focus the field again.
    _c->setAtOpen(u"1"_s);
    _field->clearFocus();
    const QPointer<CommentsEmojiController> c = _c;
    const QPointer<CommentsEmojiPage> self(this);
    // Returns the sheet to typing. Controller and page are checked separately because either may
    // be gone by the time the picker calls back. atOpen goes to "0" first, so the rebuild() that
    // follows the keyboard change may focus the field.
    auto back = [c, self] {
        if (!c)
            return;
        c->setAtOpen(u"0"_s);
        if (c->keyboardType() != u"system"_s)
            c->setKeyboardType(u"system"_s);
        if (self)
            self->focusField();
    };
    openMentionPicker(
        this,
        [c, back](const QString& name, const QString& id) {
            // The member is stored before back() runs, so the mention is already in place when the
            // focus returns.
            if (c)
                c->setMembers(name, id);
            back();
        },
        back);
}

// Anything other than "emoji" switches to the panel. The field gives up the focus before the panel
// is chosen; on the way back it is focused after the type has changed.
void CommentsEmojiPage::toggleEmoji() {
    if (!_c)
        return;
    if (_c->keyboardType() == u"emoji"_s) {
        _c->setKeyboardType(u"system"_s);
        focusField();
    } else {
        _field->clearFocus();
        _c->setKeyboardType(u"emoji"_s);
    }
}

// Leaves the field alone; what the controller puts into the buffer gets there through pullBuffer()
// at the next rebuild().
void CommentsEmojiPage::pickEmoji(const QString& code) {
    if (_c)
        _c->insertEmoji(code);
}

void CommentsEmojiPage::startRecording() {
    spawn(record(this));
}

// Static and given a QPointer because the page can be destroyed while the coroutine waits. After
// each co_await both the page and its controller must be checked again before they are used.
QCoro::Task<void> CommentsEmojiPage::record(QPointer<CommentsEmojiPage> self) {
    if (!self || !self->_c || !self->_c->isAudio)
        co_return;
    // The sheet holds one clip at a time. Answering no to the question ends here and keeps the
    // existing clip.
    if (self->_c->audio()) {
        const bool again = co_await askConfirm(self, u"清空当前语音并重新添加 "_s);
        if (!self || !self->_c || !again)
            co_return;
        self->_c->clearAudio();
    }
    // The first pair of parentheses fetches the access function and the second calls it.
    const bool granted = co_await CommentsEmojiController::microphoneAccess()();
    if (!self || !self->_c)
        co_return;
    if (!granted) {
        feedback().toast(u"需要麦克风权限才能录音"_s, ToastKind::Success);
        co_return;
    }
    const QPointer<CommentsEmojiController> c = self->_c;
    self->_field->clearFocus();
    // "non" is neither "emoji" nor "system", so rebuild() shows no panel and does not focus the
    // field while the recorder opens.
    c->setKeyboardType(u"non"_s);
    c->setRecord(true);
    DialogUtil::showAudioRecordBottomSheet(
        [c](const QVariantList& values) {
            // The first value is the clip's path. value(0) on an empty list yields an empty string
            // instead of failing.
            if (c)
                c->setAudio(values.value(0).toString());
        },
        true,
        [c, self] {
            if (!c)
                return;
            // The keyboard type is restored before the record flag is cleared, so the sheet
            // already has its typing state when its body shows again.
            c->setKeyboardType(u"system"_s);
            c->setRecord(false);
            if (self)
                self->focusField();
        });
}

// Sends at most once for each page: _sent is never set back, so a second tap while the sheet is
// closing does nothing.
void CommentsEmojiPage::publish() {
    if (!_c || _sent)
        return;
    // Set before anything else runs, so a call that comes back in through the result or the
    // callback stops at the check above.
    _sent = true;
    const QVariantList values = _c->takeResult();
    // Shows in the field whatever the buffer holds once the result has been taken. This happens
    // before the callback, which closes the sheet and therefore comes last.
    pullBuffer();
    if (_onSend)
        _onSend(values);
}

// With the recorder open the sheet asks for no height at all, matching the hidden body and panel;
// otherwise the layout decides.
QSize CommentsEmojiPage::sizeHint() const {
    if (_c && _c->record())
        return {375, 0};
    return QWidget::sizeHint();
}

namespace {

// Pairs the creation of the controller with its removal from the container. A missing "isAudio"
// counts as true, so recording is offered unless the opener turns it off; a missing
// "replyMemberName" is empty and hides the reply line.
const SheetControllerRegistration kCommentsEmojiController(
    "CommentsEmojiController",
    {[](const QVariantMap& values) {
         di().put(std::make_unique<CommentsEmojiController>(values.value(u"isAudio"_s, true).toBool(),
                                                            values.value(u"replyMemberName"_s).toString()));
     },
     [] { di().remove<CommentsEmojiController>(); }});

// Builds the page on the controller registered above and yields no sheet if it is not in the
// container. The request's result function becomes the page's onSend.
const SheetRegistration kCommentsEmojiSheet("CommentsEmojiPage", [](const SheetRequest& request) -> QWidget* {
    auto* controller = di().find<CommentsEmojiController>();
    if (!controller)
        return nullptr;
    return new CommentsEmojiPage(controller, request.result);
});

} // namespace

} // namespace kavri

#include "moc_comments_emoji_page.cpp"
