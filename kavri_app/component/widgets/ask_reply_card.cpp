/*
 * Paints three cards about asks put to OCs and turns taps into pages, sheets, dialogs and
 * callbacks. bind stores a record and drops what was derived from the last one; the text is broken
 * into lines again when a height or a paint needs it. Taps are looked up by hit in a list of named
 * rectangles, which AskReplyCard fills in layoutHeight and the two message cards in paintEvent.
 * Heights are added up apart from the painting, so a gap or line height has to be changed in both
 * places.
 */
#include "kavri_app/component/widgets/ask_reply_card.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/show_image_widget.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

const QColor ocRed{QRgb(0xFFFF3355)};
const QColor replyGrey{QRgb(0xFF9A9A9A)};
const QColor nestedFill{QRgb(0xFFEEEDF3)};
const QColor askTimeGrey{QRgb(0xFF707070)};
// The inner margin: on all four sides of an answer card, and left and right inside the frame of
// the message cards.
constexpr int kReplyPad = 15;

void openOc(const QString& id) {
    // The page is opened by a coroutine; handing it to spawn lets plain void code, such as the tap
    // handlers, call this.
    spawn(InterceptPage::toOCDetail(id, currentTimeTag()));
}

QTextCharFormat replyFormat(const QColor& fg, const QString& anchor = {}) {
    QTextCharFormat f;
    f.setForeground(fg);
    f.setProperty(QTextFormat::FontPixelSize, 14);
    // An anchor marks the characters as a link. eventFilter relies on that to tell a tap on a name
    // from a tap on the rest of the line.
    if (!anchor.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(anchor);
    }
    return f;
}

bool mayDelete(const QString& writer, const AskReplyCardOptions& o, const QString& answerWriter) {
    const QString me = cards::signedInUid();
    // Without a signed-in id the comparisons below cannot be used: an empty id would equal the
    // empty writer of a record that names none, and the reply would look like one's own.
    if (me.isEmpty())
        return o.isOcOwner;
    return writer == me || o.askerMemberId == me || answerWriter == me || o.isOcOwner;
}

QString reportRoute(const QString& id, const QString& memberId) {
    return routeText(u"/complaints"_s, {{u"type"_s, u"askReplys"_s}, {u"id"_s, id}, {u"toUid"_s, memberId}});
}

// The ask mark: a small red speech bubble with a question mark.
void paintAskIcon(QPainter& p, const QRectF& box) {
    // The font, pen and brush change below, so the painter's state is saved and given back to the
    // caller as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cards::accentRed);
    // The bottom 3 pixels stay free: in a box 22 high the bubble is 19 high, and its question mark
    // is 13 pixels.
    p.drawRoundedRect(box.adjusted(0, 0, 0, -3), 5, 5);
    QFont f;
    f.setPixelSize(int(box.height() * 0.6));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box.adjusted(0, 0, 0, -3), Qt::AlignCenter, u"?"_s);
    p.restore();
}

// The like handler is a plain lambda that returns a task, so its branch without a callback needs a
// task to return as well.
QCoro::Task<bool> answerNo() {
    co_return false;
}

// The first region that contains the point wins. The result points into the caller's list, so it
// holds just until that list is filled again.
const CardRegion* hit(const QList<CardRegion>& regions, QPoint at) {
    for (const CardRegion& r : regions)
        if (r.box.contains(at))
            return &r;
    return nullptr;
}

} // namespace

const std::vector<cards::InlineLine>& CardTextLines::at(const QString& text, const QFont& font,
                                                        int width) const {
    // Measuring and painting must ask with the same text, font and width; otherwise the lines
    // counted for the height are not the lines drawn.
    return _lines.at(text, ZorvConfig::localEmojiUrls(), font, width, 0, width);
}

// ---- answer card

AskReplyCard::AskReplyCard(AskReplyCardOptions options, QWidget* parent)
    : BoundRow<OcReplyModel>(parent), _options(std::move(options)), _pictures(new cards::CardPictures(this)),
      _like(new cards::LikeControl(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The text folds to the width, so a layout has to ask heightForWidth for the height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The control moves once the page's command went through; the record stays as it is until
    // the page rebuilds the card from its list.
    _like->setHandler([this](bool) -> QCoro::Task<bool> {
        if (!_options.onLike)
            return answerNo();
        return _options.onLike(ValueUtil::shownText(_answer.id));
    });
    // Its text was broken with the custom emoji known then: laid out again with the new ones.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        // The old lines go first, because layoutHeight counts lines to place what stands below the
        // text.
        _text.clear();
        layoutHeight(width(), true);
        updateGeometry();
        update();
    });
}

AskReplyCard::~AskReplyCard() = default;

// Fills the card from a record and can run again on the same widget. The record, the pictures, the
// like state and the nested views all come before layoutHeight at the end, which reads each of
// them.
void AskReplyCard::bind(const OcReplyModel& answer, int) {
    _answer = answer;
    _text.clear();
    _pictures->reset();
    _pictures->request(ValueUtil::shownText(answer.reOCFace), 78);
    // The pictures are the ask's own grid: laid out by count, a tap opens the viewer at that one.
    delete _images;
    // The new record may have no pictures, and layoutHeight tests this pointer, so it must not
    // keep the deleted widget's address.
    _images = nullptr;
    if (const QStringList urls = answer.replyImages.value_or(QStringList()); !urls.isEmpty()) {
        _images = new ShowImageWidget(urls, this);
        // A child added to a card that is already visible stays hidden until it is shown.
        _images->show();
    }
    // A count that is empty or no number becomes 0.
    _like->setState(ValueUtil::shownText(answer.isUpReview) == u"1"_s,
                    ValueUtil::shownText(answer.upNum).toLongLong());
    // _nested, _lines and the record's reReplys share one index. They are rebuilt together so that
    // index i means the same reply in each.
    qDeleteAll(_nested);
    _nested.clear();
    _lines.clear();
    const QPointer<AskReplyCard> self(this);
    for (const OcReplyModel& n : answer.reReplys.value_or(std::vector<OcReplyModel>())) {
        auto doc = std::make_unique<RichTextDocument>();
        QTextCursor cursor(doc.get());
        // The ids are copied into the tap actions, which therefore do not depend on _answer
        // staying the same.
        const QString from = ValueUtil::shownText(n.reOCid), to = ValueUtil::shownText(n.toOCid);
        emoji::insertText(cursor, ValueUtil::shownText(n.reOCName),
                          replyFormat(ocRed, doc->addTapAction([from] { openOc(from); })));
        // With a target name the line reads "A 回复 B：text", without one "A：text". Both names are
        // links; the words between them and the contents are not.
        if (!ValueUtil::isEmptyString(n.toOCName)) {
            cursor.insertText(u" 回复"_s, replyFormat(replyGrey));
            emoji::insertText(cursor, ValueUtil::shownText(n.toOCName),
                              replyFormat(ocRed, doc->addTapAction([to] { openOc(to); })));
        }
        cursor.insertText(u"："_s, replyFormat(ocRed));
        emoji::insertText(cursor, ValueUtil::shownText(n.contents), replyFormat(QColor(Qt::black)));
        // Read before the document is moved into the view, after which doc is null.
        _lines << emoji::plainText(*doc);
        auto* view = new DisposableRichText(this);
        view->setDocument(std::move(doc));
        // Puts the view's mouse and menu events through eventFilter before the view itself gets
        // them.
        view->installEventFilter(this);
        view->show();
        _nested << view;
    }
    layoutHeight(width(), true);
    updateGeometry();
    update();
}

QString AskReplyCard::nestedText(int i) const {
    // An index out of range gives an empty string.
    return _lines.value(i);
}

// One walk down the card serves both measuring and placing. With apply false it returns the height
// and leaves the regions, child positions and nested box alone, so a layout may try other widths;
// with apply true it sets them. At width 375 the column starts at 64 and is 296 wide; three lines
// of text without pictures or nested replies give 60 + 66 + 6 + 24 + 15 = 171.
int AskReplyCard::layoutHeight(int width, bool apply) const {
    auto* self = const_cast<AskReplyCard*>(this);
    // Before the first layout there is no width yet, so 375 stands in.
    if (width <= 0)
        width = 375;
    QList<CardRegion> regions;
    const int left = kReplyPad + 39 + 10;
    const int column = std::max(40, width - kReplyPad - left);
    regions.append({u"avatar"_s, QRect(kReplyPad, kReplyPad, 39, 39)});
    // The 30 keeps the name clear of the "more" button: at width 375 the name ends at 330 and the
    // button starts at 336.
    regions.append({u"name"_s, QRect(left, kReplyPad, std::max(0, column - 30), 20)});
    regions.append({u"more"_s, QRect(width - kReplyPad - 24, kReplyPad, 24, 24)});
    int y = kReplyPad + 39 + 6;
    // 22 pixels for each line, then a gap of 6. paintEvent draws the text from the same y with the
    // same line height.
    y += int(_text.at(ValueUtil::shownText(_answer.contents), cards::roleFont(cards::TextRole::body), column)
                 .size()) *
             22 +
         6;
    if (_images) {
        const int h = _images->heightForWidth(column);
        regions.append({u"images"_s, QRect(left, y, column, h)});
        if (apply)
            _images->setGeometry(left, y, column, h);
        y += h + 10;
    }
    if (!_nested.isEmpty()) {
        const int top = y;
        y += 8;
        for (DisposableRichText* v : _nested) {
            // The views are 10 pixels in from the grey box on both sides, which takes 20 off the
            // column.
            const int h = v->heightForWidth(column - 20);
            if (apply)
                v->setGeometry(left + 10, y, column - 20, h);
            y += h + 6;
        }
        // With the 6 added after the last view this makes 8, the same as the space above the
        // first.
        y += 2;
        if (apply)
            self->_nestedBox = QRect(left, top, column, y - top);
        y += 8;
    } else if (apply) {
        // A null box tells paintEvent to draw no grey background, which matters when the card
        // before had nested replies.
        self->_nestedBox = {};
    }
    const QSize like = _like->sizeHint();
    // The like control sits at the right edge and the reply row gets what is left, less 4. At
    // width 375 with a control 50 wide, the control starts at 310 and the row runs from 64 to 306.
    if (apply)
        _like->setGeometry(width - kReplyPad - like.width(), y, like.width(), 24);
    regions.append({u"replyRow"_s, QRect(left, y, std::max(0, column - like.width() - 4), 24)});
    y += 24 + kReplyPad;
    if (apply)
        self->_regions = regions;
    return y;
}

int AskReplyCard::heightForWidth(int width) const {
    return layoutHeight(width, false);
}

QSize AskReplyCard::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

void AskReplyCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutHeight(width(), true);
}

std::optional<QRect> AskReplyCard::regionRect(const QString& name) const {
    for (const CardRegion& r : _regions)
        if (r.name == name)
            return r.box;
    return std::nullopt;
}

void AskReplyCard::answer(const QString& name, std::optional<QString> answerId) const {
    // The callback is copied, so the dialog's handler does not reach back into a card that may be
    // gone by the time it is confirmed.
    auto onReply = _options.onReply;
    DialogUtil::showReplyAskDialog(
        [onReply, answerId](const QVariantList& values) {
            // Fewer than two values from the dialog are dropped without a call.
            if (onReply && values.size() >= 2)
                onReply(values[0].toString(), values[1].toString(), answerId);
        },
        name);
}

void AskReplyCard::tapAt(QPoint at) {
    const CardRegion* r = hit(_regions, at);
    const QString name = r ? r->name : QString();
    if (name == u"avatar"_s || name == u"name"_s)
        openOc(ValueUtil::shownText(_answer.reOCid));
    else if (name == u"more"_s)
        cards::showActionSheet(this, sheetEntries(_answer, _options, this));
    else if (name == u"images"_s)
        return; // between the pictures: they take their own taps
    else
        answer(ValueUtil::shownText(_answer.reOCName), ValueUtil::shownText(_answer.id));
}

void AskReplyCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
    event->accept();
}

bool AskReplyCard::eventFilter(QObject* watched, QEvent* event) {
    auto* view = qobject_cast<DisposableRichText*>(watched);
    // For an object that is no nested view the cast gives null, which the list does not contain,
    // so i is -1 and the event passes on.
    const int i = int(_nested.indexOf(view));
    if (i < 0)
        return false;
    // The menu's entries are built when it opens and not at the press, from the record as it is
    // then.
    auto openMenu = [this, view, i](QPoint at) { cards::showBubbleMenu(view, at, nestedMenu(i)); };
    switch (event->type()) {
    case QEvent::ContextMenu:
        openMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A new press ends the wait of an earlier one, so two timers do not run at once.
        scheduler().cancel(_pressTimer);
        _pressTimer = scheduler().singleShot(500, view, [openMenu, at] { openMenu(at); });
        // False lets the view have the press as well.
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // Let go before 500 ms, the press was a tap and the menu stays closed.
        scheduler().cancel(_pressTimer);
        _pressTimer = 0;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        // Away from a name, the tap answers this nested reply and ends here. On a name it goes on
        // to the view, whose document holds the action that opens the OC.
        if (view->anchorAt(me->position().toPoint()).isEmpty()) {
            const auto nested = _answer.reReplys.value_or(std::vector<OcReplyModel>());
            if (std::size_t(i) < nested.size())
                answer(ValueUtil::shownText(nested[std::size_t(i)].reOCName),
                       ValueUtil::shownText(nested[std::size_t(i)].id));
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Copy comes first, followed by either delete or report, not both. An index outside the record's
// replies gives an empty menu.
QList<cards::SheetEntry> AskReplyCard::nestedMenu(int i) const {
    const auto nested = _answer.reReplys.value_or(std::vector<OcReplyModel>());
    if (i < 0 || std::size_t(i) >= nested.size())
        return {};
    const OcReplyModel& n = nested[std::size_t(i)];
    const QString body = ValueUtil::shownText(n.contents);
    const QString id = ValueUtil::shownText(n.id), writer = ValueUtil::shownText(n.memberId);
    QList<cards::SheetEntry> entries{
        {u"复制"_s, {}, [body] { return !cards::copyWithoutEmoji(body, ZorvConfig::localEmojiUrls()); }, {}}};
    // The writer of the answer counts too, so that member may also remove the replies nested under
    // it.
    if (mayDelete(writer, _options, ValueUtil::shownText(_answer.memberId))) {
        auto onDelete = _options.onDelete;
        entries.append({u"删除"_s, {}, {}, [onDelete, id] {
                            if (onDelete)
                                onDelete(id);
                        }});
    } else {
        entries.append({u"举报"_s, {}, {}, [id, writer] { navigation().toNamed(reportRoute(id, writer)); }});
    }
    return entries;
}

QList<cards::SheetEntry> AskReplyCard::sheetEntries(const OcReplyModel& answer,
                                                    const AskReplyCardOptions& options, QWidget* context) {
    const QString id = ValueUtil::shownText(answer.id), writer = ValueUtil::shownText(answer.memberId);
    // Here the reply in question is the answer itself, so its writer fills both places.
    if (mayDelete(writer, options, writer)) {
        auto onDelete = options.onDelete;
        // The sheet can outlast the card. A QPointer turns null when its widget is destroyed,
        // where a plain pointer would dangle.
        QPointer<QWidget> where(context);
        return {{u"删除"_s, {}, {}, [onDelete, id, where] {
                     showConfirmDialog(where, u"确认删除此条OC的回复吗？"_s, [onDelete, id] {
                         if (onDelete)
                             onDelete(id);
                     });
                 }}};
    }
    return {{u"举报"_s, {}, {}, [id, writer] { navigation().toNamed(reportRoute(id, writer)); }}};
}

// Draws what is no child widget: avatar, name, time, text, the grey box and the comment count. The
// pictures, the nested replies and the like control lie on top and paint themselves.
void AskReplyCard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), controls::containerBackground());
    const int left = kReplyPad + 39 + 10;
    // The same column as in layoutHeight; with another width the lines would break differently
    // from the ones the height was counted for.
    const int column = std::max(40, width() - kReplyPad - left);
    cards::paintPicture(p, QRectF(kReplyPad, kReplyPad, 39, 39),
                        _pictures->picture(ValueUtil::shownText(_answer.reOCFace)), 8);
    QFont name = cards::roleFont(cards::TextRole::name);
    name.setPixelSize(14);
    p.setFont(name);
    p.setPen(cards::nameText());
    emoji::drawText(p, QRect(left, kReplyPad, column - 30, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    emoji::elidedText(QFontMetrics(name), name, ValueUtil::shownText(_answer.reOCName),
                                      Qt::ElideRight, column - 30));
    p.setFont(cards::roleFont(cards::TextRole::time));
    p.setPen(cards::timeText());
    p.drawText(QRect(left, kReplyPad + 21, column, 16), Qt::AlignLeft | Qt::AlignVCenter,
               ValueUtil::shownText(_answer.accTimeTitle));
    paintIcon(p, LineIcon::cardMore, QRectF(width() - kReplyPad - 24, kReplyPad, 24, 24), cards::timeText());
    int y = kReplyPad + 39 + 6;
    const QFont body = cards::roleFont(cards::TextRole::body);
    // The event's rectangle is handed on so that a small repaint need not draw the whole text.
    cards::paintInlineLines(p, *_pictures, _text.at(ValueUtil::shownText(_answer.contents), body, column),
                            body, cards::bodyText(), QRect(left, y, column, 22), event->rect());
    if (!_nestedBox.isNull()) {
        p.setPen(Qt::NoPen);
        p.setBrush(nestedFill);
        p.drawRoundedRect(QRectF(_nestedBox), 8, 8);
    }
    const QRect likeBox = _like->geometry();
    // A missing count is shown as 0.
    const QString count = ValueUtil::shownText(_answer.contactNum).isEmpty()
                              ? u"0"_s
                              : ValueUtil::shownText(_answer.contactNum);
    const QFont counter = cards::roleFont(cards::TextRole::counter);
    const int w = QFontMetrics(counter).horizontalAdvance(count);
    // Placed leftwards from the like control. With the control at 310 and a count 8 wide, the icon
    // runs from 260 to 284 and the count starts at 288.
    paintIcon(p, LineIcon::cardComment, QRectF(likeBox.left() - 16 - w - 26, likeBox.top(), 24, 24),
              replyGrey);
    p.setFont(counter);
    p.setPen(replyGrey);
    p.drawText(QRect(likeBox.left() - 14 - w, likeBox.top(), w + 2, 24), Qt::AlignLeft | Qt::AlignVCenter,
               count);
}

// ---- received ask

namespace {

// Used both for breaking the ask into lines and for drawing them, so the two agree.
QFont askFont() {
    QFont bold = cards::roleFont(cards::TextRole::body);
    bold.setBold(true);
    return bold;
}

// The lines of the ask itself in a message-centre card `width` wide.
const std::vector<cards::InlineLine>& askLines(const CardTextLines& text, const OcAskModel& ask, int width) {
    // From the widget's width come off the outer margins of 10 each, the inner ones of 15 each and
    // 30 for the ask icon: 375 leaves 295, the same width paintAskText draws in.
    return text.at(ValueUtil::shownText(ask.Contents), askFont(),
                   std::max(40, width - 20 - 2 * kReplyPad - 30));
}

// Both message-centre cards: avatar, name and time, a second line, then the ask itself.
int askCardHeight(const CardTextLines& text, const OcAskModel& ask, int width, bool buttons) {
    const int lines = int(askLines(text, ask, width).size());
    // Follows the paint from top to bottom; the last 10 are the outer margins of 5 above and
    // below. Two lines with buttons give 81 + 44 + 38 + 24 = 187, without buttons 149. An ask
    // without text still gets one line, for the icon.
    return 12 + 31 + 8 + 22 + 8 + std::max(1, lines) * 22 + (buttons ? 8 + 30 : 0) + 14 + 10;
}

void paintAskFrame(QPainter& p, const QRect& card) {
    // Antialiasing stays on for the rest of the card, since the painter is not restored here.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(controls::containerBackground());
    p.drawRoundedRect(QRectF(card), 14, 14);
}

// The ask's own lines from `y` in a card `cardWidth` wide: the ask icon and the bold text, of its
// lines those the repaint reaches.
int paintAskText(QPainter& p, cards::CardPictures& pictures, const CardTextLines& text, const OcAskModel& ask,
                 int cardWidth, int left, int width, int y, const QRect& exposed) {
    paintAskIcon(p, QRectF(left, y, 22, 22));
    // The y it returns is where the received card goes on with its buttons.
    return int(cards::paintInlineLines(p, pictures, askLines(text, ask, cardWidth), askFont(),
                                       cards::bodyText(), QRect(left + 30, y, std::max(40, width - 30), 22),
                                       exposed));
}

} // namespace

MessageReceiptAskCard::MessageReceiptAskCard(std::function<void(QString)> onIgnore, QWidget* parent)
    : BoundRow<OcAskModel>(parent), _onIgnore(std::move(onIgnore)), _pictures(new cards::CardPictures(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        // This card has no child widgets to place again: new lines may change its height, and the
        // repaint does the rest.
        _text.clear();
        updateGeometry();
        update();
    });
}

void MessageReceiptAskCard::bind(const OcAskModel& ask, int) {
    _ask = ask;
    _text.clear();
    _pictures->reset();
    _pictures->request(ValueUtil::shownText(ask.Face), 62);
    updateGeometry();
    update();
}

int MessageReceiptAskCard::heightForWidth(int width) const {
    // Room for the buttons is kept in each case, since the ignore button is there for an answered
    // ask too.
    return askCardHeight(_text, _ask, width, true);
}

QSize MessageReceiptAskCard::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

QStringList MessageReceiptAskCard::buttons() const {
    QStringList out{u"忽略"_s};
    // Just "0" counts as unanswered. With another value, or none, the reply button is left out and
    // paintEvent draws the answered stamp.
    if (ValueUtil::shownText(_ask.IsReply) == u"0"_s)
        out << u"回复"_s;
    return out;
}

QString MessageReceiptAskCard::replyRoute(const OcAskModel& ask) {
    return routeText(u"/oc/ask/reply"_s, {{u"askId"_s, ValueUtil::shownText(ask.id)},
                                          {u"content"_s, ValueUtil::shownText(ask.Contents)}});
}

std::optional<QRect> MessageReceiptAskCard::regionRect(const QString& name) const {
    for (const CardRegion& r : _regions)
        if (r.name == name)
            return r.box;
    return std::nullopt;
}

void MessageReceiptAskCard::tapAt(QPoint at) {
    const CardRegion* r = hit(_regions, at);
    if (!r)
        return;
    // The button's label is also its region's name, so a new label in buttons() has to be changed
    // here and in paintEvent as well.
    if (r->name == u"忽略"_s) {
        // The id is copied when the dialog opens, so binding another ask to this card meanwhile
        // does not change which one is ignored.
        const QString id = ValueUtil::shownText(_ask.id);
        auto onIgnore = _onIgnore;
        showConfirmContentDialog(this, u"确认忽略该 ask 吗？"_s,
                                 u"忽略后，此贴及所有互动回复、评论将一并移除且无法恢复"_s, [onIgnore, id] {
                                     if (onIgnore)
                                         onIgnore(id);
                                 });
    } else if (r->name == u"回复"_s) {
        navigation().toNamed(replyRoute(_ask));
    }
}

void MessageReceiptAskCard::mouseReleaseEvent(QMouseEvent* event) {
    const CardRegion* r = hit(_regions, event->position().toPoint());
    if (event->button() == Qt::LeftButton && r) {
        tapAt(event->position().toPoint());
        event->accept();
        return;
    }
    event->ignore(); // the list opens the ask's detail
}

void MessageReceiptAskCard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect card = rect().adjusted(10, 5, -10, -5);
    paintAskFrame(p, card);
    const int left = card.left() + kReplyPad, w = card.width() - 2 * kReplyPad;
    int y = card.top() + 12;
    cards::paintPicture(p, QRectF(left, y, 31, 31), _pictures->picture(ValueUtil::shownText(_ask.Face)),
                        15.5);
    p.setFont(cards::roleFont(cards::TextRole::name));
    p.setPen(cards::nameText());
    // The name stops 110 pixels short of the right edge, which leaves room for the time drawn in
    // the same row. With w at 325 it gets 176.
    p.drawText(QRect(left + 39, y, w - 39 - 110, 31), Qt::AlignLeft | Qt::AlignVCenter,
               ValueUtil::shownText(_ask.FirstName));
    p.setFont(cards::roleFont(cards::TextRole::time));
    p.setPen(askTimeGrey);
    p.drawText(QRect(left, y, w, 31), Qt::AlignRight | Qt::AlignVCenter,
               ValueUtil::shownText(_ask.AccTimeTitle));
    y += 31 + 8;
    QFont to = cards::roleFont(cards::TextRole::name);
    p.setFont(to);
    p.setPen(ocRed);
    // The 40 keeps a long name off the stamp, which takes the last 30 pixels of the row.
    p.drawText(QRect(left, y, w - 40, 22), Qt::AlignLeft | Qt::AlignVCenter,
               u"To:"_s + ValueUtil::shownText(_ask.OCName));
    if (ValueUtil::shownText(_ask.IsReply) != u"0"_s) {
        // The answered stamp.
        const QRectF stamp(left + w - 30, y - 4, 30, 30);
        p.setPen(QPen(cards::accentRed, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(stamp.adjusted(2, 2, -2, -2));
        QFont f;
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(stamp, Qt::AlignCenter, u"已回"_s);
    }
    y += 22 + 8;
    // Takes the widget's full width besides w, because askLines takes off the margins itself.
    y = paintAskText(p, *_pictures, _text, _ask, width(), left, w, y, event->rect());
    y += 8;
    // The buttons stand where the text ends, so their tap areas are set anew by each paint.
    _regions.clear();
    int right = left + w;
    const QStringList labels = buttons();
    // Goes from right to left so that the last label ends at the edge. In a card 375 wide the
    // reply button covers 286 to 350 and the ignore button 212 to 276.
    for (qsizetype i = labels.size() - 1; i >= 0; --i) {
        const QRect b(right - 64, y, 64, 30);
        right -= 64 + 10;
        _regions.append({labels[i], b});
        p.setPen(labels[i] == u"忽略"_s ? QPen(cards::accentRed, 1) : Qt::NoPen);
        p.setBrush(labels[i] == u"忽略"_s ? QBrush(Qt::NoBrush) : QBrush(cards::accentRed));
        // Half a pixel inwards, so the 1-pixel outline lies on whole pixels and inside the
        // button's rectangle.
        p.drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
        p.setFont(cards::roleFont(cards::TextRole::counter));
        p.setPen(labels[i] == u"忽略"_s ? cards::accentRed : QColor(Qt::white));
        p.drawText(b, Qt::AlignCenter, labels[i]);
    }
}

// ---- replied ask

MessageRepliedAskCard::MessageRepliedAskCard(QWidget* parent)
    : BoundRow<OcAskModel>(parent), _pictures(new cards::CardPictures(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        _text.clear();
        updateGeometry();
        update();
    });
}

void MessageRepliedAskCard::bind(const OcAskModel& ask, int) {
    _ask = ask;
    // The cached lines belong to the last ask and would otherwise give the new one a wrong height.
    _text.clear();
    _pictures->reset();
    _pictures->request(ValueUtil::shownText(ask.ReOCFace), 62);
    updateGeometry();
    update();
}

int MessageRepliedAskCard::heightForWidth(int width) const {
    // No buttons here, so the card is 38 pixels lower than a received ask of the same length.
    return askCardHeight(_text, _ask, width, false);
}

QSize MessageRepliedAskCard::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

void MessageRepliedAskCard::tapAt(QPoint at) {
    if (hit(_regions, at))
        openOc(ValueUtil::shownText(_ask.OCid)); // the asked OC, whichever of the two is tapped
}

void MessageRepliedAskCard::mouseReleaseEvent(QMouseEvent* event) {
    // Away from the avatar and the name the release is ignored and goes on to the parent.
    if (event->button() == Qt::LeftButton && hit(_regions, event->position().toPoint())) {
        tapAt(event->position().toPoint());
        event->accept();
        return;
    }
    event->ignore();
}

void MessageRepliedAskCard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect card = rect().adjusted(10, 5, -10, -5);
    paintAskFrame(p, card);
    const int left = card.left() + kReplyPad, w = card.width() - 2 * kReplyPad;
    int y = card.top() + 12;
    // The tap areas are the same rectangles the avatar and the name are drawn in below; moving one
    // means moving the other.
    _regions = {{u"avatar"_s, QRect(left, y, 31, 31)}, {u"name"_s, QRect(left + 39, y, w - 39 - 110, 31)}};
    cards::paintPicture(p, QRectF(left, y, 31, 31), _pictures->picture(ValueUtil::shownText(_ask.ReOCFace)),
                        15.5);
    p.setFont(cards::roleFont(cards::TextRole::name));
    p.setPen(ocRed);
    p.drawText(QRect(left + 39, y, w - 39 - 110, 31), Qt::AlignLeft | Qt::AlignVCenter,
               ValueUtil::shownText(_ask.ReOCName));
    p.setFont(cards::roleFont(cards::TextRole::time));
    p.setPen(askTimeGrey);
    p.drawText(QRect(left, y, w, 31), Qt::AlignRight | Qt::AlignVCenter,
               ValueUtil::shownText(_ask.AccTimeTitle));
    y += 31 + 8;
    p.setFont(cards::roleFont(cards::TextRole::body));
    p.setPen(cards::bodyText());
    p.drawText(QRect(left, y, w, 22), Qt::AlignLeft | Qt::AlignVCenter, u"回复了你的ask"_s);
    y += 22 + 8;
    paintAskText(p, *_pictures, _text, _ask, width(), left, w, y, event->rect());
}

} // namespace kavri

#include "moc_ask_reply_card.cpp"
