#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {
const QString kTapScheme = u"kavri-tap:"_s;
const QString kLinkScheme = u"kavri-link:"_s;
constexpr qreal kDefaultFontSize = 14;
constexpr qreal kCommentFontSize = 13;
constexpr qreal kEmojiLineHeight = 1.5; // times the text's size, the least a line with emoji is
constexpr int kDecodeSize = 200;
// A text longer than this (in characters, pictures counting one) is laid out in slices.
constexpr int kLongText = 1500;
// The most characters one slice holds: many lines at any width a window has, and little laid out
// in vain when its last line, which may run on past it, is laid out again with the next slice.
constexpr int kSlice = 1000;
// What a turn of the event loop lays out of what no paint asked for yet.
constexpr qint64 kTurn = 3000;

QTextCharFormat textFormat(const QColor& color, qreal size) {
    QTextCharFormat format;
    format.setForeground(color);
    format.setProperty(QTextFormat::FontPixelSize, qRound(size));
    return format;
}

QTextCharFormat linkFormat(qreal size, const QString& link) {
    QTextCharFormat format = textFormat(CommChatRichTextHelper::linkColor, size);
    format.setAnchor(true);
    format.setAnchorHref(kLinkScheme + link);
    return format;
}

constexpr int kEmojiObject = QTextFormat::UserObject + 23;
enum EmojiProperty { EmojiUrl = QTextFormat::UserProperty + 230, EmojiSize };

// How far the ink of the glyph before `position` reaches past its advance (an "f" or an italic's
// hook, a negative right bearing): a picture standing at the advance would cover it.
qreal overhangBefore(QTextDocument* document, int position) {
    if (!document)
        return 0;
    int at = position - 1;
    while (at >= 0 && document->characterAt(at) == QChar(0x200B))
        --at;
    if (at < 0)
        return 0;
    const QChar before = document->characterAt(at);
    if (before.isSpace() || before.isSurrogate() || before == QChar::ObjectReplacementCharacter)
        return 0;
    // The glyph's format from its fragment: a cursor would ask the layout being made for its place.
    const QTextBlock block = document->findBlock(at);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (at >= f.position() && at < f.position() + f.length()) {
            const QFont font = f.charFormat().font().resolve(document->defaultFont());
            return std::max<qreal>(0, -QFontMetricsF(font).rightBearing(before));
        }
    }
    return 0;
}

// Draws the emoji pictures of a rich text document (and of its shown copies). A picture stands
// past the ink of the glyph before it, on a whole pixel, so that it never covers that glyph.
class EmojiObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit EmojiObject(RichTextDocument* source, QObject* parent) : QObject(parent), m_source(source) {}
    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override {
        const qreal size = format.doubleProperty(EmojiSize);
        const qreal gap = std::ceil(overhangBefore(document, position));
        return {size + gap, size};
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override {
        if (!m_source)
            return;
        const QImage image = m_source->emojiImage(format.stringProperty(EmojiUrl));
        if (image.isNull())
            return;
        const qreal scale = painter->transform().m11() > 0 ? painter->transform().m11() : 1;
        const qreal device = painter->transform().map(rect.topLeft()).x();
        const qreal gap = std::ceil(overhangBefore(document, position));
        const QRectF box = rect.adjusted((std::ceil(device + gap * scale) - device) / scale, 0, 0, 0);
        QRectF target(QPointF(), QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio));
        target.moveCenter(box.center());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, image);
        painter->restore();
    }

private:
    QPointer<RichTextDocument> m_source;
};

// Whether every line of the document starts at its left edge whatever the width: left to right
// and aligned left. Then a wider page moves nothing that is not wrapped.
bool startsEveryLineAtTheLeft(const QTextDocument& doc) {
    const auto left = [](Qt::Alignment a) {
        return (a & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) == Qt::AlignLeft;
    };
    if (!left(doc.defaultTextOption().alignment()))
        return false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.textDirection() != Qt::LeftToRight || !left(b.blockFormat().alignment()))
            return false;
    return true;
}

// The width a text laid out at some width would take with one line per paragraph, without a
// second layout: for each paragraph its lines' advances (spaces at the breaks included) added up,
// the glyphs being the same wherever the lines break.
qreal unwrappedWidth(const QTextDocument& doc) {
    qreal widest = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const int lines = layout ? layout->lineCount() : 0;
        qreal sum = 0;
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = layout->lineAt(i);
            // The last line's own width: what trails it is not drawn.
            sum += i + 1 < lines ? line.horizontalAdvance() : line.naturalTextWidth();
        }
        widest = std::max(widest, sum);
    }
    return widest;
}

// The height the document laid out at some width would have with each paragraph on one line,
// where that is known from its lines: when every line of a broken paragraph stands as high as the
// others (the same glyphs and pictures' heights), the paragraph on one line is one such line.
std::optional<qreal> unwrappedHeight(const QTextDocument& doc) {
    qreal total = doc.size().height();
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* lines = b.layout();
        const int n = lines ? lines->lineCount() : 0;
        if (n < 2)
            continue;
        const qreal blockHeight = layout->blockBoundingRect(b).height();
        const qreal last = blockHeight - lines->lineAt(n - 1).y();
        for (int i = 0; i + 1 < n; ++i)
            if (qAbs(lines->lineAt(i + 1).y() - lines->lineAt(i).y() - last) > 0.01)
                return std::nullopt;
        total -= blockHeight - last;
    }
    return total;
}

// Whether the width broke a line of the document (a line that ends where its paragraph goes on
// and no line break of the text's own is there).
bool wrapsAnywhere(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const QString text = b.text();
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end <= 0 || end > text.size() || text.at(end - 1) != QChar::LineSeparator)
                return true;
        }
    }
    return false;
}

// Links keep their address for the log; spaced-out texts drop their zero-width spaces for it.
QString linkAddress(const QString& spaced) {
    return QString(spaced).remove(QChar(0x200B));
}

} // namespace

// The text of `source` before `cut` with an ellipsis in the format the text ends in, drawing the
// same pictures, laid out at `width` once. Only that part is copied: a clone of the whole text
// and a cut of the rest cost what the whole text holds (10,000 emoji for a one-line preview), at
// each trial and width.
std::unique_ptr<QTextDocument> DisposableRichText::elidedCopy(const RichTextDocument& source, int cut,
                                                              const QString& ellipsis, int width) {
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    copy->setDocumentMargin(source.documentMargin());
    copy->setDefaultFont(source.defaultFont());
    copy->setDefaultTextOption(source.defaultTextOption());
    // A null page size keeps it from laying itself out while it is made.
    copy->setPageSize(QSizeF(0, 0));
    auto& shown = const_cast<RichTextDocument&>(source);
    shown.registerPictures(copy.get());
    QTextCursor part(&shown);
    part.setPosition(std::clamp(cut, 0, source.characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCursor last(&shown);
    last.movePosition(QTextCursor::End);
    const QTextCharFormat format = last.charFormat();
    const QTextBlock first = source.begin();
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    // The first paragraph's format is the copy's own block's, which a fragment does not bring.
    cursor.setBlockFormat(first.blockFormat());
    cursor.setBlockCharFormat(first.charFormat());
    if (part.hasSelection())
        cursor.insertFragment(part.selection());
    if (!ellipsis.isEmpty()) {
        QTextCharFormat plain = format;
        plain.setAnchor(false);
        plain.setAnchorHref({});
        cursor.insertText(ellipsis, plain);
    }
    cursor.endEditBlock();
    // Painted again and again (a row in a scrolled list): its lines keep their shaped glyphs.
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
    copy->setTextWidth(width);
    return copy;
}

QString RichTextDocument::addTapAction(TapAction action) {
    m_taps.append(std::move(action));
    return kTapScheme + QString::number(m_taps.size() - 1);
}

bool RichTextDocument::runTap(const QString& anchor) const {
    if (anchor.startsWith(kLinkScheme)) {
        // A link in a text opens nothing: it is only noted.
        qDebug().noquote() << anchor.mid(kLinkScheme.size());
        return true;
    }
    if (!anchor.startsWith(kTapScheme))
        return false;
    bool ok = false;
    const int index = anchor.mid(kTapScheme.size()).toInt(&ok);
    if (!ok || index < 0 || index >= m_taps.size() || !m_taps[index])
        return false;
    m_taps[index]();
    return true;
}

RichTextDocument::RichTextDocument(QObject* parent) : QTextDocument(parent) {
    registerPictures(this);
}

RichTextDocument::~RichTextDocument() = default;

void RichTextDocument::registerPictures(QTextDocument* document) {
    document->documentLayout()->registerHandler(kEmojiObject, new EmojiObject(this, document));
    emoji::registerHandler(document);
}

void RichTextDocument::insertEmoji(QTextCursor& cursor, const QString& url, qreal size, const QString& anchor,
                                   qreal textPixelSize) {
    QTextCharFormat format;
    format.setObjectType(kEmojiObject);
    format.setProperty(EmojiUrl, url);
    format.setProperty(EmojiSize, size);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    if (!anchor.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(anchor);
    }
    // The line is one and a half times the text's size, or the emoji's own where it is taller: a
    // height in proportion to the line's would make a line of a 30-pixel emoji 45 high, the emoji
    // at its top.
    QTextBlockFormat block = cursor.blockFormat();
    const qreal least = textPixelSize * kEmojiLineHeight;
    if (block.lineHeightType() != QTextBlockFormat::MinimumHeight || block.lineHeight() < least) {
        block.setLineHeight(least, QTextBlockFormat::MinimumHeight);
        cursor.setBlockFormat(block);
    }
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

std::unique_ptr<QTextDocument> RichTextDocument::cloneShown() const {
    std::unique_ptr<QTextDocument> copy(clone());
    const_cast<RichTextDocument*>(this)->registerPictures(copy.get());
    return copy;
}

std::unique_ptr<QTextDocument> RichTextDocument::copyShown(int from, int to, qreal width) const {
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    copy->setDocumentMargin(documentMargin());
    copy->setDefaultFont(defaultFont());
    copy->setDefaultTextOption(defaultTextOption());
    // At its width before it has text: the text is laid out once, when the edit block closes.
    copy->setTextWidth(width);
    const_cast<RichTextDocument*>(this)->registerPictures(copy.get());
    QTextCursor source(const_cast<RichTextDocument*>(this));
    source.setPosition(from);
    source.setPosition(to, QTextCursor::KeepAnchor);
    const QTextBlock paragraph = findBlock(from);
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    cursor.insertFragment(source.selection());
    cursor.setBlockFormat(paragraph.blockFormat());
    cursor.setBlockCharFormat(paragraph.charFormat());
    copy->begin().layout()->setCacheEnabled(true);
    cursor.endEditBlock();
    return copy;
}

QImage RichTextDocument::emojiImage(const QString& url) {
    if (const auto it = m_images.constFind(url); it != m_images.cend())
        return *it;
    const QUrl address(url);
    if (address.isLocalFile() || url.startsWith(u":/"_s)) {
        const QImage local(address.isLocalFile() ? address.toLocalFile() : url);
        m_images.insert(url, local);
        return local;
    }
    if (!m_pending.contains(url)) {
        m_pending.insert(url);
        spawn(fetch(QPointer<RichTextDocument>(this), url));
    }
    return {};
}

QCoro::Task<void> RichTextDocument::fetch(QPointer<RichTextDocument> self, QString url) {
    std::optional<DecodedImage> image;
    try {
        // Custom emoji and stickers name their pictures by stored path; the host completes it.
        image = co_await ImageLoader::load(ImageSource(imageUrl(url), 1, kDecodeSize, kDecodeSize));
    } catch (const std::exception& e) {
        qDebug().noquote() << e.what();
    }
    if (!self)
        co_return;
    self->m_images.insert(url, image ? image->image : QImage());
    Q_EMIT self->imageArrived();
}

DisposableRichText::DisposableRichText(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    m_more.setSingleShot(true);
    m_more.setInterval(0);
    connect(&m_more, &QTimer::timeout, this, [this] { layOutMore(); });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

DisposableRichText::~DisposableRichText() = default;

void DisposableRichText::setDocument(std::unique_ptr<RichTextDocument> document,
                                     std::optional<int> maxLines) {
    m_build = {};
    install(std::move(document), maxLines);
}

void DisposableRichText::followEmojiMap(DocumentBuilder build, std::optional<int> maxLines) {
    m_build = std::move(build);
    install(m_build ? m_build() : nullptr, maxLines);
    if (m_followsMap)
        return;
    m_followsMap = true;
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        if (!m_build)
            return;
        install(m_build(), m_maxLines);
        // The parent's layout asks the new height; a row that places its text itself is told by
        // the geometry change.
        updateGeometry();
    });
}

void DisposableRichText::install(std::unique_ptr<RichTextDocument> document, std::optional<int> maxLines) {
    // The old document goes with its tap actions; nothing of it is reused.
    m_limited.clear();
    m_document = std::move(document);
    m_maxLines = maxLines;
    m_laidOutWidth = -1;
    m_heights.clear();
    m_kept.reset();
    m_keepsLines = false;
    m_intact = false;
    m_slices.clear();
    m_told.clear();
    m_more.stop();
    m_sliced = m_document && !m_maxLines && slices(*m_document);
    if (m_document) {
        // A null page size keeps the document from laying itself out (and drops the lines it has).
        if (m_sliced)
            m_document->setPageSize(QSizeF(0, 0));
        m_document->setDocumentMargin(0);
        // A picture takes the room its format gives it, arrived or not: only the paint changes.
        if (m_sliced || m_maxLines) {
            connect(m_document.get(), &RichTextDocument::imageArrived, this, [this] { update(); });
        } else if (!m_maxLines) {
            const qreal built = m_document->textWidth();
            const qreal height = m_document->size().height(); // laid out, if it was not yet
            const bool wrapped = built >= 0 && wrapsAnywhere(*m_document);
            Kept kept;
            kept.from = qCeil(m_document->idealWidth());
            kept.to = wrapped ? int(built) : std::numeric_limits<int>::max();
            kept.height = height;
            kept.wanted = wrapped ? std::max(int(built) + 1, qCeil(unwrappedWidth(*m_document))) : kept.from;
            kept.wantedHeight = wrapped ? unwrappedHeight(*m_document) : std::optional<qreal>(height);
            m_kept = kept;
            m_keepsLines = startsEveryLineAtTheLeft(*m_document);
            m_intact = true;
            m_handed += m_document->characterCount();
        }
        if (!m_sliced && !m_maxLines)
            connect(m_document.get(), &RichTextDocument::imageArrived, this, [this] {
                m_laidOutWidth = -1;
                m_heights.clear();
                updateGeometry();
                update();
            });
    }
    updateGeometry();
    update();
}

const QTextDocument* DisposableRichText::shownDocument() const {
    if (m_sliced)
        return m_document.get(); // its text; what is shown is laid out in slices
    if (m_document && m_maxLines)
        return limitedAt(width()).doc.get();
    relayout(width());
    return m_document.get();
}

bool DisposableRichText::elided() const {
    return m_document && m_maxLines && limitedAt(width()).elided;
}

namespace {
// The lines of a document, laid out whole if it was not yet.
int lineCount(const QTextDocument& doc) {
    doc.size();
    int lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines += b.layout() ? b.layout()->lineCount() : 0;
    return lines;
}
} // namespace

void DisposableRichText::relayout(int width) const {
    if (!m_document || m_sliced)
        return;
    if (m_maxLines) {
        limitedAt(width);
        return;
    }
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    // Where a layout at this width gives the lines the text was built with at the same places,
    // the one made when it was built stays (laying out shapes the whole text again).
    if (m_keepsLines && m_intact && m_kept && width >= m_kept->from && width <= m_kept->to)
        return;
    // Laid out anew: the document no longer holds the lines it was built with (their widths and
    // height stay known).
    m_intact = false;
    m_document->setTextWidth(width);
    m_handed += m_document->characterCount();
}

const DisposableRichText::Limited& DisposableRichText::limitedAt(int width) const {
    if (const Limited* kept = m_limited.find(width))
        return *kept;
    auto made = std::make_unique<Limited>();
    made->width = width;
    const int maxLines = *m_maxLines;
    // Only the start of the text is laid out, as much as its lines can hold: a one-line preview
    // of a few hundred characters was shaped whole at every width its row took. How much that
    // is, is guessed from the font (a character and the zero-width space after it to an average
    // advance, with room to spare) and doubled until a line follows the last one shown; all the
    // lines before the one the cut reaches are those of the whole text.
    const int end = m_document->characterCount() - 1;
    const QFont font = m_document->begin().charFormat().font().resolve(m_document->defaultFont());
    const qreal advance = std::max<qreal>(1, QFontMetricsF(font).averageCharWidth());
    qint64 reach = qint64(2 * (maxLines + 1) * std::max(width, 1) / advance) + 16;
    std::unique_ptr<QTextDocument> start;
    int lines = 0;
    for (;;) {
        int until = int(std::min<qint64>(reach, end));
        if (until < end && until > 0 && m_document->characterAt(until - 1).isHighSurrogate())
            --until;
        start = elidedCopy(*m_document, until, {}, width);
        m_handed += start->characterCount();
        lines = lineCount(*start);
        if (lines > maxLines || until >= end)
            break;
        reach *= 2;
    }
    if (lines <= maxLines) {
        made->doc = std::move(start);
        return m_limited.keep(std::move(made), this->width());
    }
    // The last line kept, and where on it the text and an ellipsis fill the width: the cut is
    // found from the line's own glyph positions, and only the text before it is laid out again,
    // once (trimmed a character at a time, each trial laid out anew, a line of joined emoji cost
    // a layout per UTF-16 unit).
    QTextBlock lastBlock;
    QTextLine lastLine;
    int seen = 0;
    for (QTextBlock b = start->begin(); b.isValid() && seen < maxLines; b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount() && seen < maxLines; ++i, ++seen) {
            lastBlock = b;
            lastLine = layout->lineAt(i);
        }
    }
    const QString ellipsis = QStringLiteral("…");
    const int lineStart = lastBlock.position() + lastLine.textStart();
    int cut = lastBlock.position() + lastLine.textStart() + lastLine.textLength();
    {
        QTextCursor at(m_document.get());
        at.setPosition(cut);
        const QFont cutFont = at.charFormat().font().resolve(m_document->defaultFont());
        const qreal room =
            lastLine.x() + lastLine.width() - QFontMetricsF(cutFont).horizontalAdvance(ellipsis);
        const QTextLayout* layout = lastBlock.layout();
        int fits = lastLine.xToCursor(room, QTextLine::CursorBetweenCharacters);
        while (fits > lastLine.textStart() && lastLine.cursorToX(fits) > room)
            fits = layout->previousCursorPosition(fits);
        // As far as it still fits (past marks of no width, which the nearest position may stop at).
        const int lineEnd = lastLine.textStart() + lastLine.textLength();
        for (int next = layout->nextCursorPosition(fits);
             next > fits && next <= lineEnd && lastLine.cursorToX(next) <= room;
             next = layout->nextCursorPosition(next))
            fits = next;
        cut = std::clamp(lastBlock.position() + fits, lineStart, cut);
    }
    made->elided = true;
    for (;;) {
        made->doc = elidedCopy(*m_document, cut, ellipsis, width);
        m_handed += made->doc->characterCount();
        if (lineCount(*made->doc) <= maxLines || cut <= 0)
            break;
        // Rarely (a right-to-left run, kerning across the cut) it still runs onto another line.
        QTextCursor back(m_document.get());
        back.setPosition(cut);
        back.movePosition(QTextCursor::PreviousCharacter);
        cut = back.position();
    }
    return m_limited.keep(std::move(made), this->width());
}

int DisposableRichText::heightForWidth(int width) const {
    if (m_sliced) {
        width = std::max(width, 1);
        const int height = slicedHeight(width);
        m_told.insert(width, height);
        return height;
    }
    if (m_document && m_maxLines)
        return qCeil(limitedAt(width).doc->size().height());
    // Layouts ask at several widths before the text gets its own; each full layout shapes the
    // whole text again.
    if (m_kept && width != m_laidOutWidth && width >= m_kept->from && width <= m_kept->to)
        return qCeil(m_kept->height);
    if (m_kept && m_kept->wantedHeight && width != m_laidOutWidth && width >= m_kept->wanted)
        return qCeil(*m_kept->wantedHeight);
    // A width laid out before keeps its height: layouts ask again and again at the few widths
    // they try (a scroll area with and without its bar), and a long text is shaped anew each time.
    for (const auto& [at, height] : m_heights)
        if (at == width && width != m_laidOutWidth)
            return height;
    relayout(width);
    const int height = m_document ? qCeil(m_document->size().height()) : 0;
    if (std::none_of(m_heights.begin(), m_heights.end(),
                     [width](const auto& h) { return h.first == width; })) {
        if (m_heights.size() >= 4)
            m_heights.erase(m_heights.begin());
        m_heights.emplace_back(width, height);
    }
    return height;
}

QSize DisposableRichText::sizeHint() const {
    if (!m_document)
        return {0, 0};
    if (m_sliced) {
        // As wide as it is given: it fills many lines at any width. Laid out at no width of its
        // own: its layouts ask for its height at the widths they give it.
        if (m_slices.find(width()))
            return {width(), slicedHeight(width())};
        const QFontMetrics fm(m_document->defaultFont());
        return {fm.averageCharWidth() * 30, fm.height()};
    }
    if (m_maxLines) {
        // As wide as its lines unwrapped, at most its own width. At its width, lines that all end
        // their paragraphs are the unwrapped ones; without a width, laid out as wide as a widget
        // may be, a text's lines are its paragraphs, cut to the limit.
        if (width() > 0) {
            const Limited& shown = limitedAt(width());
            const bool unwrapped = !shown.elided && lineCount(*shown.doc) == shown.doc->blockCount();
            const int w = unwrapped ? std::clamp(qCeil(shown.doc->idealWidth()), 1, width()) : width();
            return {w, heightForWidth(w)};
        }
        const int ideal = std::max(1, qCeil(limitedAt(QWIDGETSIZE_MAX).doc->idealWidth()));
        return {ideal, heightForWidth(ideal)};
    }
    // A text built at a width that broke its lines asks for about its unwrapped width: a wider
    // row gives it more room, as it would a text built unwrapped.
    const int ideal = m_kept ? m_kept->wanted : qCeil(m_document->idealWidth());
    const int w = width() > 0 ? std::min(width(), std::max(ideal, 1)) : std::max(ideal, 1);
    return {w, heightForWidth(w)};
}

QSize DisposableRichText::minimumSizeHint() const {
    return {0, 0};
}

void DisposableRichText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_sliced)
        followHeight();
    else
        relayout(width());
}

void DisposableRichText::paintEvent(QPaintEvent* event) {
    if (m_sliced)
        return paintSlices(event->rect());
    const QTextDocument* doc = shownDocument();
    if (!doc)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QAbstractTextDocumentLayout::PaintContext context;
    // Only the lines the repaint reaches: a long text in a scrolled list shows a strip of itself.
    context.clip = event->rect();
    doc->documentLayout()->draw(&painter, context);
}

QString DisposableRichText::anchorAt(QPoint pos) const {
    if (m_sliced)
        return slicedAnchorAt(pos);
    const QTextDocument* doc = shownDocument();
    return doc ? doc->documentLayout()->anchorAt(pos) : QString();
}

void DisposableRichText::mouseMoveEvent(QMouseEvent* event) {
    setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void DisposableRichText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_document &&
        m_document->runTap(anchorAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool DisposableRichText::slices(const QTextDocument& document) {
    // Where a slice's lines stand where the whole text's would: in one frame, each starting at
    // the left.
    return document.characterCount() > kLongText && document.rootFrame()->childFrames().isEmpty() &&
           startsEveryLineAtTheLeft(document);
}

struct DisposableRichText::Slices {
    // A run of a paragraph laid out alone; its first `lines` lines are the text's, its origin at
    // `top` of the widget.
    struct Slice {
        std::unique_ptr<QTextDocument> doc;
        int lines = 0;
        qreal top = 0;
        qreal bottom = 0;
    };
    int width = 0;
    std::vector<Slice> slices;
    // Where the text not laid out yet starts, and where the next slice's first line stands.
    int next = 0;
    qreal nextLine = 0;
    // Whether the next slice starts a paragraph (its origin is then `nextLine`).
    bool paragraphStart = true;
    bool done = false;
    qreal height = 0;
};

namespace {
// Where a line of a document laid out alone stands, from the document's top.
qreal lineTop(const QTextLayout* layout, int line) {
    return layout->position().y() + layout->lineAt(line).y();
}
} // namespace

bool DisposableRichText::isLaidOut() const {
    if (!m_sliced)
        return true;
    const Slices* slices = m_slices.find(width());
    return slices && slices->done;
}

DisposableRichText::Slices& DisposableRichText::slicesAt(int width) const {
    width = std::max(width, 1);
    Slices* slices = m_slices.find(width);
    if (!slices) {
        auto made = std::make_unique<Slices>();
        made->width = width;
        layOutUntil(*made, firstLayoutHeight(*this));
        slices = &m_slices.keep(std::move(made), this->width());
    }
    // The rest of the widget's own width follows on the next turns.
    if (!slices->done && width == this->width() && !m_more.isActive())
        const_cast<QTimer&>(m_more).start();
    return *slices;
}

bool DisposableRichText::layOutSlice(Slices& slices) const {
    if (slices.done)
        return false;
    const int start = slices.next;
    const QTextBlock paragraph = m_document->findBlock(start);
    const int paragraphEnd = paragraph.position() + paragraph.length() - 1;
    int end = std::min(paragraphEnd, start + kSlice);
    const bool cut = end < paragraphEnd;
    if (cut && m_document->characterAt(end - 1).isHighSurrogate())
        --end;
    Slices::Slice slice;
    slice.doc = m_document->copyShown(start, end, slices.width);
    m_handed += end - start;
    const QTextLayout* layout = slice.doc->begin().layout();
    const int count = layout->lineCount();
    // A line that reaches the slice's end may go on past it: the next slice starts with it.
    int kept = count;
    if (cut && count > 1) {
        const QTextLine last = layout->lineAt(count - 1);
        if (last.textStart() + last.textLength() >= end - start)
            kept = count - 1;
    }
    slice.lines = kept;
    // Its first line stands where the line before left off, or where a paragraph starts.
    slice.top =
        slices.paragraphStart ? slices.nextLine : slices.nextLine - (count > 0 ? lineTop(layout, 0) : 0);
    if (kept < count) {
        slices.nextLine = slice.top + lineTop(layout, kept);
        slice.bottom = slices.nextLine;
        slices.next = start + layout->lineAt(kept).textStart();
        slices.paragraphStart = false;
    } else {
        slice.bottom = slice.top + slice.doc->size().height();
        slices.nextLine = slice.bottom;
        slices.paragraphStart = true;
        slices.next = paragraphEnd + 1;
        slices.done = slices.next >= m_document->characterCount();
    }
    slices.height = slice.bottom;
    slices.slices.push_back(std::move(slice));
    return !slices.done;
}

void DisposableRichText::layOutUntil(Slices& slices, qreal bottom) const {
    while (!slices.done && slices.height < bottom)
        layOutSlice(slices);
}

void DisposableRichText::layOutMore() {
    if (!m_sliced)
        return;
    Slices& slices = slicesAt(width());
    const qint64 from = m_handed;
    while (m_handed - from < kTurn && layOutSlice(slices)) {
    }
    followHeight();
    update();
    if (!slices.done)
        m_more.start();
}

int DisposableRichText::slicedHeight(int width) const {
    const Slices* slices = m_slices.find(width);
    if (!slices && width == this->width())
        slices = &slicesAt(width);
    if (slices) {
        if (slices->done)
            return qCeil(slices->height);
        // The rest at the rate of the text laid out so far.
        const qreal rate = slices->next > 0 ? slices->height / qreal(slices->next) : 0;
        return qCeil(slices->height + rate * qreal(m_document->characterCount() - slices->next));
    }
    // Laid out only at its own width: at the widths its layouts try on their way to it, the
    // nearest width laid out tells, with as many more lines as it is narrower.
    if (const Slices* nearest = m_slices.nearest(width))
        return qCeil(qreal(slicedHeight(nearest->width)) * nearest->width / width);
    // None yet: the lines that the advance of its start, at the rate of the whole, fills.
    const QTextBlock first = m_document->begin();
    const QFontMetricsF fm(first.charFormat().font());
    const QString start = m_document->toRawText().left(200);
    const qreal advance =
        fm.horizontalAdvance(start) * qreal(m_document->characterCount()) / qreal(start.size());
    const qreal lines = std::ceil(advance / width) + m_document->blockCount();
    return qCeil(lines * std::max(fm.lineSpacing(), first.blockFormat().lineHeight()));
}

void DisposableRichText::followHeight() {
    // Laid out further at its own width, its height may not be what its layouts were told: they
    // are asked again only then, as a layout asked for nothing new may take another width (a
    // scroll area showing its bar) on the way.
    slicesAt(width());
    const int now = slicedHeight(width());
    const auto told = m_told.constFind(width());
    if (told != m_told.cend() ? *told != now : now != height())
        updateGeometry();
}

void DisposableRichText::paintSlices(const QRect& rect) {
    Slices& slices = slicesAt(width());
    // What the paint shows is laid out now, however far the user has scrolled meanwhile.
    if (!slices.done && slices.height < rect.bottom() + 1) {
        layOutUntil(slices, rect.bottom() + 1);
        followHeight();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // As the document's own drawing: text without a colour of its own in the palette's.
    const QAbstractTextDocumentLayout::PaintContext context;
    painter.setPen(context.palette.color(QPalette::Text));
    for (const Slices::Slice& s : slices.slices) {
        if (s.bottom < rect.top())
            continue;
        if (s.top > rect.bottom() + 1)
            break;
        const QTextLayout* layout = s.doc->begin().layout();
        const QPointF origin = QPointF(0, s.top) + layout->position();
        for (int i = 0; i < s.lines; ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF at = line.rect().translated(origin);
            if (at.bottom() < rect.top() || at.top() > rect.bottom() + 1)
                continue;
            line.draw(&painter, origin);
        }
    }
}

QString DisposableRichText::slicedAnchorAt(QPoint pos) const {
    const Slices* slices = m_slices.find(width());
    if (!slices)
        return {};
    for (const Slices::Slice& s : slices->slices) {
        if (pos.y() < s.top || pos.y() >= s.bottom)
            continue;
        return s.doc->documentLayout()->anchorAt(QPointF(pos) - QPointF(0, s.top));
    }
    return {};
}

QTextCharFormat CommChatRichTextHelper::getDefaultTextStyle(std::optional<QColor> color,
                                                            std::optional<qreal> fontSize) {
    return textFormat(color.value_or(controls::textPrimary()), fontSize.value_or(kDefaultFontSize));
}

namespace {

std::unique_ptr<RichTextDocument> richText(const QString& text, const QHash<QString, QString>& emoji,
                                           const CommChatRichTextHelper::Options& options) {
    auto doc = std::make_unique<RichTextDocument>();
    // A shown text is never edited: no undo steps, and the view's zero margin set before the
    // text so the whole text is laid out once, when the edit block closes, not once per span
    // and again for the margin.
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    if (options.width && !options.isMaxLine)
        doc->setTextWidth(*options.width);
    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    if (options.firstSpan)
        emoji::insertText(cursor, options.firstSpan->first, options.firstSpan->second);
    const qreal size = options.fontSize.value_or(kDefaultFontSize);
    const QTextCharFormat plain =
        options.style.value_or(CommChatRichTextHelper::getDefaultTextStyle(options.color, options.fontSize));
    using Kind = RichTextPart::Kind;
    for (const auto& part : splitRichText(text, emoji)) {
        if (part.kind == Kind::Link)
            cursor.insertText(part.text, linkFormat(size, linkAddress(part.text)));
        else if (part.kind == Kind::Emoji && !part.imageUrl.isEmpty())
            doc->insertEmoji(cursor, part.imageUrl, options.imageSize, {}, size);
        else
            emoji::insertText(cursor, part.text, plain);
    }
    // Lines keep their shaped glyphs once laid out, so drawing a text that is not laid out
    // again does not shape it again. Set before the edit block closes: that lays it out.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
    // A long text is shown in slices, and one with a line limit only as far as its lines reach:
    // neither is laid out whole when the edit block closes.
    if (options.isMaxLine || DisposableRichText::slices(*doc))
        doc->setPageSize(QSizeF(0, 0));
    cursor.endEditBlock();
    return doc;
}

} // namespace

DisposableRichText* CommChatRichTextHelper::getRichText(const QString& text,
                                                        const QHash<QString, QString>& emoji,
                                                        const Options& options, QWidget* parent) {
    auto* view = new DisposableRichText(parent);
    const std::optional<int> maxLines =
        options.isMaxLine ? std::optional<int>(options.maxLine) : std::nullopt;
    if (&emoji == &ZorvConfig::localEmojiUrls())
        view->followEmojiMap(
            [text, options] { return richText(text, ZorvConfig::localEmojiUrls(), options); }, maxLines);
    else
        view->setDocument(richText(text, emoji, options), maxLines);
    return view;
}

std::unique_ptr<RichTextDocument>
CommChatRichTextHelper::getRichTextList(const QString& text, const QHash<QString, QString>& emoji,
                                        CommentTap callback, const CommentIds& comment) {
    auto doc = std::make_unique<RichTextDocument>();
    QTextCursor cursor(doc.get());
    using Kind = RichTextPart::Kind;
    for (const auto& part : splitRichText(text, emoji)) {
        if (part.kind == Kind::Link) {
            cursor.insertText(part.text, linkFormat(kCommentFontSize, linkAddress(part.text)));
            continue;
        }
        const QString anchor = doc->addTapAction([callback, comment] {
            if (callback)
                callback(comment.rid, comment.mbrId, comment.mbrFirstName);
        });
        if (part.kind == Kind::Emoji && !part.imageUrl.isEmpty()) {
            doc->insertEmoji(cursor, part.imageUrl, 56, anchor);
        } else {
            QTextCharFormat format = getDefaultTextStyle({}, kCommentFontSize);
            format.setAnchor(true);
            format.setAnchorHref(anchor);
            emoji::insertText(cursor, part.text, format);
        }
    }
    return doc;
}

std::unique_ptr<RichTextDocument> CommChatRichTextHelper::getSpanTexts(const QString& text,
                                                                       const QHash<QString, QString>& emoji) {
    auto doc = std::make_unique<RichTextDocument>();
    QTextCursor cursor(doc.get());
    using Kind = RichTextPart::Kind;
    for (const auto& part : splitRichText(text, emoji)) {
        if (part.kind == Kind::Link)
            cursor.insertText(part.text, linkFormat(kDefaultFontSize, linkAddress(part.text)));
        else if (part.kind == Kind::Emoji && !part.imageUrl.isEmpty())
            doc->insertEmoji(cursor, part.imageUrl, 56, {});
        else
            emoji::insertText(cursor, part.text, getDefaultTextStyle());
    }
    return doc;
}

} // namespace kavri

#include "comm_chat_rich_text_helper.moc"

#include "moc_comm_chat_rich_text_helper.cpp"
