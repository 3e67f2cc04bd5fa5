#include "kavri_app/pages/home/message/chat/chat_input_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/call_copy.h"

#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/message_rules.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/utils/chat/emoji_panel_layout.h"
#include "kavri_app/utils/value_util.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

using cards::CardPictures;
using cards::paintCircleAvatar;
using cards::paintCountLabel;
using cards::paintPicture;

namespace colors = chat_colors;

// ---- tools button ---------------------------------------------------------------------------

ChatToolsButton::ChatToolsButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chatToolsButton"));
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
}

// Callers may repeat the same state freely: showState() calls this on every refresh, and without
// the early return each call would start another animation.
void ChatToolsButton::setOpen(bool open) {
    if (open == _open)
        return;
    _open = open;
    auto* a = new QPropertyAnimation(this, "turn", this);
    a->setDuration(500);
    a->setEasingCurve(QEasingCurve::InOutCubic);
    // Starts from the angle reached so far, not from 0 or 135, so a button tapped again in
    // mid-turn goes back from where it is without a jump.
    a->setStartValue(_turn);
    a->setEndValue(open ? 135.0 : 0.0);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChatToolsButton::setTurn(double t) {
    _turn = t;
    update();
}

void ChatToolsButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the button's centre first, so the rotation turns the icon about its own
    // middle; that is why the image is drawn from -12 to 12 on both axes.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(_turn);
    const QColor tint = colors::text();
    // The button keeps its own copy and looks it up again only when the theme's text colour or the
    // screen's pixel ratio has changed, for instance after the window moved to another display.
    if (_icon.isNull() || tint != _iconTint || devicePixelRatioF() != _iconRatio) {
        _iconTint = tint;
        _iconRatio = devicePixelRatioF();
        // Every chat has one such button; the icon is drawn from its vector file once per colour
        // and ratio for all of them. The tint takes the place of every colour of the drawing, so
        // nothing else of the theme shows in it.
        static QHash<QString, QImage> drawn;
        // Colour with alpha plus ratio, such as "#ff202020@2". Entries are not removed, so the
        // table grows by one image for each pair that has been painted.
        const QString key = tint.name(QColor::HexArgb) + QLatin1Char('@') + QString::number(_iconRatio);
        auto it = drawn.find(key);
        if (it == drawn.end())
            it = drawn.insert(key, AssetIcon::render(UtilsHelper::iconAsset(UtilsHelper::Icon::ChatAdd),
                                                     QSize(24, 24), _iconRatio, tint));
        _icon = *it;
    }
    p.drawImage(QRectF(-12, -12, 24, 24), _icon);
}

// A press that is dragged off the button and released outside does not count as a tap; such a
// release, like one of another mouse button, goes to the base class.
void ChatToolsButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) {
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- input bar ------------------------------------------------------------------------------

namespace {

// Qt hands out an event number no other registered type uses, so ChatInputBar::event() can tell
// this request from all other events by its type alone.
const QEvent::Type kMakeField = QEvent::Type(QEvent::registerEventType());

// The height an empty field's document takes in `font`, measured once per font.
double emptyFieldHeight(const QFont& font) {
    static QHash<QString, double> measured;
    const QString key = font.key();
    auto it = measured.constFind(key);
    // An empty document still holds one empty block, so its height is one line of the font plus
    // the document's margin above and below. That equals what the real field reports while empty.
    if (it == measured.constEnd()) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        it = measured.insert(key, doc.size().height());
    }
    return *it;
}

} // namespace

// The field's place until the field is made: its placeholder where the field draws it (the
// document's margin in, the palette's placeholder colour). Its first paint asks the bar for the
// field after that frame; a tap makes it at once and counts as a tap on the field.
class ChatInputBar::FieldStandIn final : public QWidget {
public:
    FieldStandIn(ChatInputBar* bar, QWidget* parent) : QWidget(parent), _bar(bar) {
        setObjectName(QStringLiteral("chatFieldStandIn"));
        setFont(chatFieldFont(font()));
        setCursor(Qt::IBeamCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().placeholderText().color());
        const int margin = 4;
        p.drawText(rect().adjusted(margin, margin, -margin, -margin), Qt::AlignTop | Qt::TextWordWrap,
                   chatFieldPlaceholder());
        // A widget can paint many times before the field exists, and one request is enough. The
        // low priority lets events already waiting go first; if the bar is destroyed before the
        // event arrives, Qt drops it.
        if (!_asked) {
            _asked = true;
            QCoreApplication::postEvent(_bar, new QEvent(kMakeField), Qt::LowEventPriority);
        }
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        _bar->makeField();
        if (_bar->onFieldTap)
            callCopy(_bar->onFieldTap);
    }

private:
    ChatInputBar* _bar;
    bool _asked = false;
};

ChatInputBar::ChatInputBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chatInputBar"));
    fillBackground(this, colors::surface());
    setMinimumHeight(49);
    setMaximumHeight(116);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);

    // Each part is made in its place, not moved into it by a layout: a widget made without a parent
    // is a window of its own until a layout takes it in, and asks for its screen as it is made.
    _tools = new ChatToolsButton(this);
    // The lambda looks up onTools when the tap comes, not now, so the owner can set or replace the
    // bar's callbacks after construction. The cancel and send buttons below work the same way.
    _tools->onTap = [this] {
        if (onTools)
            onTools();
    };
    row->addWidget(_tools, 0, Qt::AlignBottom);

    auto* box = new ChatTapBox(this);
    box->setObjectName(QStringLiteral("chatFieldBox"));
    box->setFill(colors::page(), 8);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 2, 4, 2);
    boxLayout->setSpacing(0);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(4);
    // The field itself is made after the bar's first frame (makeField): a stand-in draws its
    // placeholder there until then.
    _fieldStandIn = new FieldStandIn(this, box);
    fieldRow->addWidget(_fieldStandIn, 1);
    // Kept so that makeField() can put the field into this very place in the row.
    _fieldRow = fieldRow;

    _emoji = new QWidget(box);
    _emoji->setObjectName(QStringLiteral("chatEmojiToggle"));
    _emoji->setCursor(Qt::PointingHandCursor);
    auto* emojiLayout = new QHBoxLayout(_emoji);
    emojiLayout->setContentsMargins(0, 0, 0, 0);
    _emojiIcon = UtilsHelper::buildChatEmoji(colors::text(), _emoji);
    _keyboardIcon = UtilsHelper::buildChatKb(24, 24, colors::text(), _emoji);
    // Both icons let the mouse through, so a release lands on _emoji itself, where the bar's event
    // filter turns it into onEmojiToggle. Without this the icon would be the watched widget's
    // child and the filter would not see it as _emoji.
    _emojiIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _keyboardIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    emojiLayout->addWidget(_emojiIcon);
    emojiLayout->addWidget(_keyboardIcon);
    _keyboardIcon->hide();
    _emoji->installEventFilter(this);
    fieldRow->addWidget(_emoji, 0, Qt::AlignBottom);
    boxLayout->addLayout(fieldRow);

    _quote = new QWidget(box);
    _quote->setObjectName(QStringLiteral("chatQuotePreview"));
    auto* quoteRow = new QHBoxLayout(_quote);
    quoteRow->setContentsMargins(0, 2, 0, 4);
    _quoteLabel = plainTextLabel(QString(), 12, colors::secondaryText(), false, _quote);
    // The label's text has no say in the width: a long quote is cut to the room the row gives it
    // instead of pushing the bar wider.
    _quoteLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    quoteRow->addWidget(_quoteLabel, 1);
    auto* cancel = new ChatTapBox(_quote);
    cancel->setObjectName(QStringLiteral("chatQuoteCancel"));
    cancel->setFixedSize(18, 18);
    auto* cancelLayout = new QHBoxLayout(cancel);
    cancelLayout->setContentsMargins(0, 0, 0, 0);
    cancelLayout->addWidget(plainTextLabel(QStringLiteral("✕"), 12, colors::secondaryText(), false, cancel),
                            0, Qt::AlignCenter);
    cancel->onTap = [this] {
        if (onCancelQuote)
            onCancelQuote();
    };
    quoteRow->addWidget(cancel);
    _quote->hide();
    boxLayout->addWidget(_quote);
    row->addWidget(box, 1);

    _send = new ChatTapBox(this);
    _send->setObjectName(QStringLiteral("chatSendButton"));
    _send->setFill(colors::accent, 16);
    _send->setFixedSize(60, 32);
    _send->setCursor(Qt::PointingHandCursor);
    auto* sendLayout = new QHBoxLayout(_send);
    sendLayout->setContentsMargins(0, 0, 0, 0);
    sendLayout->addWidget(plainTextLabel(QStringLiteral("发送"), 14, colors::white, false, _send), 0,
                          Qt::AlignCenter);
    _send->onTap = [this] {
        if (onSend)
            onSend();
    };
    row->addWidget(_send, 0, Qt::AlignBottom);
    fitHeight();
}

// A text field is the most costly part of the bar to make and a chat is mostly read before it is
// answered: the field is made on the turn after the bar first painted, or at once when something
// needs it first (a draft put back, a key, a tap on its place).
void ChatInputBar::makeField() {
    // Several paths lead here and can overlap, as when a tap makes the field while the posted
    // request is still waiting. The later call finds the field and does nothing.
    if (_field)
        return;
    _field = buildChatField(QStringLiteral("chatField"));
    _field->setCursorWidth(2);
    _field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Two filters, because a scrolling text widget gets its mouse events on the viewport and its
    // key events on itself. eventFilter() needs the first for onFieldTap and the second for Enter.
    _field->viewport()->installEventFilter(this);
    _field->installEventFilter(this);
    connect(_field, &RichInput::actualTextChanged, this, [this](const QString& t) {
        // At most 300 characters: of an edit that goes past them, what fits is taken (the start
        // of a long paste) and the text around it stays; the rest is not, and the field says so.
        if (t.size() > kMaxLength) {
            // _accepted still holds the text from before this edit, which is what lets fitEdit()
            // find where the new characters went in.
            const Fitted fitted = fitEdit(_accepted, t, ZorvConfig::localEmojiUrls());
            {
                // Putting the shortened text back would raise actualTextChanged again and run this
                // handler inside itself, so the field's signals are held for just this call.
                const QSignalBlocker block(_field);
                _field->setTextAndSelection(fitted.text, fitted.caret, fitted.caret);
            }
            // _accepted has to match what the field now shows; otherwise the next edit would be
            // compared with a text that is no longer there and the wrong part would be cut.
            _accepted = fitted.text;
            feedback().toast(kLimitText, ToastKind::Info);
        } else {
            _accepted = t;
        }
        fitHeight();
    });
    _fieldRow->replaceWidget(_fieldStandIn, _field);
    // Its tap may be what asked for the field: it goes once that event is done with it.
    _fieldStandIn->hide();
    _fieldStandIn->deleteLater();
    _fieldStandIn = nullptr;
    fitHeight();
}

// Makes the field if it does not exist yet, so a caller gets a usable field even before the bar
// has painted. The const_cast allows that from a const getter. takeText() reads _field directly
// instead, so that asking for the text does not build a field.
RichInput* ChatInputBar::field() const {
    const_cast<ChatInputBar*>(this)->makeField();
    return _field;
}

bool ChatInputBar::event(QEvent* event) {
    if (event->type() != kMakeField)
        return QWidget::event(event);
    makeField();
    return true;
}

// Watches three objects: the field for keys, its viewport for taps, and the emoji toggle.
// Returning true swallows the event; returning the base result lets the watched widget handle it
// as usual.
bool ChatInputBar::eventFilter(QObject* watched, QEvent* event) {
    // Enter sends what was typed; Shift+Enter breaks the line (a paragraph of the field, as Enter
    // alone would give), so a message can hold several lines.
    if (watched == _field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier. With it masked out, both Enter keys
        // act alike, while Ctrl+Enter and other combinations match neither case and go on to the
        // field.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && mods == Qt::ShiftModifier) {
            _field->textCursor().insertBlock();
            return true;
        }
        if (enter && mods == Qt::NoModifier) {
            // With nothing but blanks in the field, Enter sends nothing, yet it is still consumed,
            // so it cannot add an empty line either.
            if (!_field->text().trimmed().isEmpty() && onSend)
                onSend();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == _emoji) {
            if (onEmojiToggle)
                onEmojiToggle();
            return true;
        }
        // Only reported, not consumed: the field still gets the release it needs to finish its own
        // click or selection.
        if (_field && watched == _field->viewport() && onFieldTap)
            onFieldTap();
    }
    return QWidget::eventFilter(watched, event);
}

void ChatInputBar::fitHeight() {
    // The field grows with its lines; the bar's cap then makes it scroll. Its stand-in takes the
    // height of the empty field, so the bar keeps its height when the field comes.
    const double lines =
        _field ? _field->document()->size().height() : emptyFieldHeight(_fieldStandIn->font());
    const int doc = int(std::ceil(lines)) + 4;
    QWidget* shown = _field ? static_cast<QWidget*>(_field) : _fieldStandIn;
    shown->setFixedHeight(std::clamp(doc, 32, 116 - 12 - (_quote->isVisible() ? 22 : 0)));
}

// Reads the label only while the preview is showing. showState() hides the row without clearing
// the label, so the label alone could still hold a quote that was cancelled.
QString ChatInputBar::quoteText() const {
    return _quote->isVisible() ? _quoteLabel->text() : QString();
}

void ChatInputBar::showState(const MessageChatController& c) {
    const bool emojiOpen = c.keyboardType() == ChatPanelType::emoji;
    _emojiIcon->setVisible(!emojiOpen);
    _keyboardIcon->setVisible(emojiOpen);
    _tools->setOpen(c.keyboardType() == ChatPanelType::tool);
    if (c.cites()) {
        _quoteLabel->setText(chat_rules::quotePreview(*c.cites()));
        _quote->show();
    } else {
        _quote->hide();
    }
    // Comes after the quote row was shown or hidden, because the height limit depends on it.
    fitHeight();
}

// Shortens an edit that went past the limit by cutting the inserted part only, so text before and
// after the caret survives. With a limit of 300, 298 accepted characters and 5 unlike ones pasted
// at position 100: head is 100, tail 198, kept 298, room 2. Two of the five are taken, the text
// ends at 300 and the caret at 102.
ChatInputBar::Fitted ChatInputBar::fitEdit(const QString& before, const QString& after,
                                           const QHash<QString, QString>& customEmoji) {
    // The edit is what lies between the texts' common start and common end.
    const qsizetype most = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The bound most - head stops the two ends from claiming the same characters. Going from "aa"
    // to "aaa", head is already 2, so tail must stay 0 and one "a" counts as inserted; unbounded,
    // tail would reach 2 and the inserted length would be -1.
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString inserted = after.mid(head, after.size() - head - tail);
    const qsizetype kept = after.size() - inserted.size();
    // Never below zero, even if the text that was kept already fills the limit or exceeds it.
    const qsizetype room = std::max<qsizetype>(0, kMaxLength - kept);
    qsizetype cut = std::min(room, inserted.size());
    // Never half of an emoji code, a mention or a surrogate pair.
    for (const SpecialSpan& span : buildSpecialSpans(inserted, customEmoji, std::nullopt))
        if (span.atomic() && span.start < cut && cut < span.start + span.actualText.size()) {
            // The cut fell inside a piece that must stay whole, so the whole piece goes. If "[12]"
            // is a known code, inserting "ab[12]" with room for 4 cuts at 2 and keeps "ab"; with
            // room for 6 the code ends exactly at the cut and stays.
            cut = span.start;
            break;
        }
    // A character outside the basic plane takes two QChars. If the last one kept is the first half
    // of such a pair, it is dropped too, so the result can be one shorter than the limit.
    if (cut > 0 && inserted[cut - 1].isHighSurrogate())
        --cut;
    Fitted out;
    out.text = QString(after.left(head) + inserted.left(cut) + after.right(tail));
    out.caret = int(head + cut);
    return out;
}

// Hands over the text as typed, untrimmed, and leaves the field empty. A field that was never made
// has no text, so the answer is an empty string.
QString ChatInputBar::takeText() {
    if (!_field)
        return QString();
    const QString t = _field->text();
    _field->setText(QString());
    // The next edit must be compared with an empty text, not with the message just taken.
    _accepted.clear();
    return t;
}

// All or nothing: a name that does not fit is left out whole, without a notice, since part of an
// emoji code would be plain text. At 296 characters a four-character code just fits in 300; at 297
// it is refused.
void ChatInputBar::insertAtCaret(const QString& name) {
    RichInput* f = field();
    if (f->text().size() + name.size() > kMaxLength)
        return;
    f->insertText(name);
}

// ---- mute banner ----------------------------------------------------------------------------

QWidget* buildMuteBanner(qint64 endTimeMs, std::function<void()> onEnd) {
    // Returned without a parent, so the caller has to place it in a layout or delete it. The
    // labels and the countdown become its children through the layout.
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("chatMuteBanner"));
    band->setFixedHeight(30);
    fillBackground(band, colors::accent);
    auto* l = new QHBoxLayout(band);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // This stretch and the one at the end share the spare width equally, which keeps the sentence
    // centred while the countdown's text changes width.
    l->addStretch(1);
    l->addWidget(plainTextLabel(QStringLiteral("还剩 "), 12, colors::white));
    auto* count = new TimerCountDown(endTimeMs, std::move(onEnd), colors::white, false, 12.0);
    count->setObjectName(QStringLiteral("chatMuteCountdown"));
    l->addWidget(count);
    l->addWidget(plainTextLabel(QStringLiteral(" 将解除禁言"), 12, colors::white));
    l->addStretch(1);
    return band;
}

// ---- emoji panel ----------------------------------------------------------------------------

namespace {

// The grid of one set, painted: square cells, the panel layout's columns and spacing.
class EmojiGrid final : public QWidget {
public:
    // Only pictures from outside the app are requested here. Built-in ones are recognised by their
    // "assets/" path and fetched while painting.
    EmojiGrid(QList<Emoji> emojis, std::function<void(const QString&)> onPick)
        : _emojis(std::move(emojis)), _onPick(std::move(onPick)), _pictures(new CardPictures(this)) {
        setObjectName(QStringLiteral("chatEmojiGrid"));
        for (const Emoji& e : _emojis)
            if (!isBuiltIn(e))
                _pictures->request(ValueUtil::shownText(e.url), 200);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        const int cols = EmojiPanelLayout::columnsFor(w);
        const double cell = cellSize(w);
        // Rounds up so that a partly filled last row counts: 20 emojis in 7 columns give 26 / 7 =
        // 3 rows. An empty set gives 0 rows, and the max() below then keeps the row gaps from
        // going negative.
        const int rows = (int(_emojis.size()) + cols - 1) / cols;
        return int(EmojiPanelLayout::sideMargin + rows * cell +
                   std::max(0, rows - 1) * EmojiPanelLayout::rowSpacing(w) +
                   EmojiPanelLayout::bottomMargin(w));
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    // Both painting and hit testing take their cells from here, so a tap always matches what is
    // drawn. With 7 columns, index 9 falls in row 1, column 2, both counted from 0.
    QRectF cellRect(int i, int w) const {
        const int cols = EmojiPanelLayout::columnsFor(w);
        const double cell = cellSize(w);
        const int r = i / cols;
        const int c = i % cols;
        return {EmojiPanelLayout::sideMargin + c * (cell + EmojiPanelLayout::columnSpacing),
                EmojiPanelLayout::sideMargin + r * (cell + EmojiPanelLayout::rowSpacing(w)), cell, cell};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < _emojis.size(); ++i) {
            const QRectF r = cellRect(i, width());
            const QImage builtIn =
                isBuiltIn(_emojis[i]) ? builtInEmojiImage(ValueUtil::shownText(_emojis[i].url)) : QImage();
            // Points either at the picture store's image or at the local builtIn, which therefore
            // has to live until the drawing below. A picture that is missing or not loaded yet is
            // drawn as a plain rounded tile.
            const QImage* img =
                builtIn.isNull() ? _pictures->picture(ValueUtil::shownText(_emojis[i].url)) : &builtIn;
            if (img && !img->isNull()) {
                // Fits the picture into the cell without distortion and centres it: 200 by 100 in
                // a cell of 50 becomes 50 by 25, with equal space above and below.
                const QSizeF s = QSizeF(img->size()).scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), *img);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(colors::tabIdle());
                p.drawRoundedRect(r, 8, 8);
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        for (int i = 0; i < _emojis.size(); ++i)
            if (cellRect(i, width()).contains(e->position())) {
                // Passes on the emoji's name, which is what goes into the text, and an empty
                // string if it has none. A release in the gaps between cells picks nothing.
                callCopy(_onPick, _emojis[i].name.value_or(QString()));
                return;
            }
    }

private:
    static bool isBuiltIn(const Emoji& e) {
        return ValueUtil::shownText(e.url).startsWith(QLatin1String("assets/"));
    }
    // Divides what is left of the width after both side margins and the gaps between columns. The
    // floor of 1 keeps cells from vanishing or turning negative when the panel is very narrow, as
    // it can be before its first layout.
    double cellSize(int w) const {
        const int cols = EmojiPanelLayout::columnsFor(w);
        return std::max(
            1.0,
            (w - 2.0 * EmojiPanelLayout::sideMargin - (cols - 1) * EmojiPanelLayout::columnSpacing) / cols);
    }
    QList<Emoji> _emojis;
    std::function<void(const QString&)> _onPick;
    CardPictures* _pictures;
};

} // namespace

QList<Emoji> builtInEmojis() {
    QList<Emoji> all;
    const QHash<QString, QString>& table = EmojiUtil::instance().emojiMap();
    // Counts through the codes "[1]", "[2]" and so on instead of iterating, because a QHash has no
    // fixed order and the panel needs one. This relies on the table's codes running from 1 to its
    // size without gaps; a missing number would give an entry with an empty url.
    for (int n = 1; n <= table.size(); ++n) {
        const QString code = QStringLiteral("[%1]").arg(n);
        Emoji e;
        e.name = code;
        e.url = table.value(code);
        all.append(e);
    }
    return all;
}

ChatEmojiPanel::ChatEmojiPanel(MessageChatController* controller, std::function<void(const QString&)> onPick,
                               QWidget* parent)
    : QWidget(parent), _controller(controller), _onPick(std::move(onPick)) {
    setObjectName(QStringLiteral("chatEmojiPanel"));
    setFixedHeight(300); // the desktop has no on-screen keyboard to measure
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    _gridArea = new QScrollArea;
    _gridArea->setFrameShape(QFrame::NoFrame);
    _gridArea->setWidgetResizable(true);
    _gridArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gridArea->viewport()->setAutoFillBackground(false);
    l->addWidget(_gridArea, 1);
    _strip = new QWidget;
    _strip->setFixedHeight(49);
    l->addWidget(_strip);
    rebuild();
}

// Builds the grid and the tab strip anew from the controller's present state. It also works when
// the controller is gone: the sets are then empty, the strip has no tabs and the built-in emojis
// fill the grid.
void ChatEmojiPanel::rebuild() {
    MessageChatController* c = _controller.data();
    const QList<EmojiSettingModel> sets =
        c && c->emojiSettings() ? *c->emojiSettings() : QList<EmojiSettingModel>();
    const int tab = c ? c->emojiTab() : 0;
    // No sets yet, none at all, or a tab past them: the built-in pictures, whose codes every
    // input and display knows.
    const QList<Emoji> emojis =
        tab >= 0 && tab < sets.size() && sets[tab].emojis ? *sets[tab].emojis : builtInEmojis();
    // The fallback covers a set whose list is absent; a list that is present but empty gives an
    // empty grid.
    _grid = new EmojiGrid(emojis, _onPick);
    // The scroll area owns its widget and deletes the previous grid here, so no pointer to the old
    // one may be kept across a rebuild.
    _gridArea->setWidget(_grid);

    // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
    // widgets alive, so the old tabs are deleted separately; otherwise they would stay in the
    // strip beneath the new ones. On the first run there is neither, and both steps do nothing.
    delete _strip->layout();
    qDeleteAll(_strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* sl = new QHBoxLayout(_strip);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    for (int i = 0; i < sets.size(); ++i) {
        auto* t = new ChatTapBox;
        t->setObjectName(QStringLiteral("chatEmojiTab"));
        t->setFixedSize(49, 49);
        t->setFill(i == tab ? colors::bar() : colors::tabIdle(), 0);
        auto* tl = new QHBoxLayout(t);
        tl->setContentsMargins(7, 7, 7, 7);
        QWidget* icon = nullptr;
        if (ValueUtil::shownText(sets[i].id) == QLatin1String("ss")) {
            icon = UtilsHelper::buildIco(QStringLiteral("assets/images/icon_emoji_stickers.png"), 34, 34);
        } else {
            QString banner = ValueUtil::shownText(sets[i].banner);
            // A set without a banner is shown by its first emoji's picture; if it has no emojis
            // either, the banner stays empty.
            if (banner.isEmpty() && sets[i].emojis && !sets[i].emojis->isEmpty())
                banner = ValueUtil::shownText(sets[i].emojis->first().url);
            auto* pic = new ChatPicture(QSize(34, 34), 4);
            pic->setPicture(banner);
            icon = pic;
        }
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(icon);
        QPointer<MessageChatController> controller = _controller;
        // The guarded pointer is captured instead of the panel, so a tap after the controller's
        // end does nothing. The tap only tells the controller the tab; grid and highlight change
        // when rebuild() runs again.
        t->onTap = [controller, i] {
            if (controller)
                controller->setEmojiTab(i);
        };
        sl->addWidget(t);
    }
    sl->addStretch(1);
}

// ---- tool panel -----------------------------------------------------------------------------

QWidget* buildToolPanel(std::function<void(int tool)> onTool) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("chatToolPanel"));
    panel->setFixedHeight(152);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(16, 16, 16, 16);
    struct Item {
        QWidget* (*icon)(std::optional<QColor>, QWidget*);
        const char* label;
    };
    // The position in this table is the number onTool receives: 0 picture, 1 character profile, 2
    // own works, 3 project recruitment. Reordering the entries changes what the handler is told,
    // and the loop's count of 4 has to follow the table's length.
    static const Item items[] = {{&UtilsHelper::buildChatImage, "选择图片"},
                                 {&UtilsHelper::buildChatOC, "角色档案"},
                                 {&UtilsHelper::buildChatPhoto, "我的作品"},
                                 {&UtilsHelper::buildChatPlan, "企划招募"}};
    for (int i = 0; i < 4; ++i) {
        auto* item = new ChatTapBox;
        item->setObjectName(QStringLiteral("chatTool"));
        auto* il = new QVBoxLayout(item);
        il->setSpacing(6);
        auto* tile = new ChatTapBox;
        tile->setFill(colors::surface(), 12);
        tile->setFixedSize(56, 56);
        // The tile is a tap box used just for its rounded fill. Letting the mouse through sends
        // the tap to the surrounding item, which carries the handler, so icon and label react as
        // one.
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* tl = new QHBoxLayout(tile);
        tl->addWidget(items[i].icon(colors::text(), nullptr), 0, Qt::AlignCenter);
        il->addWidget(tile, 0, Qt::AlignHCenter);
        QLabel* label = plainTextLabel(QString::fromUtf8(items[i].label), 12, colors::secondaryText());
        label->setAlignment(Qt::AlignCenter);
        il->addWidget(label);
        // Each item holds its own copy of the callback and its index, so nothing here refers to
        // the function's arguments after it returns.
        item->onTap = [onTool, i] { onTool(i); };
        l->addWidget(item, 1);
    }
    return panel;
}

} // namespace kavri

#include "moc_chat_input_bar.cpp"
