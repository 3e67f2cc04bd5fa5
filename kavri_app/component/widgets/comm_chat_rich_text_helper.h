#pragma once
// Message, comment and post texts shown with their links in blue and their custom emoji as
// pictures. The helper builds a fresh document for each call; the view owns it, with the tap
// targets it carries, until it is given another.
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/utils/chat/rich_text_split.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kavri {

// The document of one rich text: emoji pictures are loaded on demand and drawn once they arrive.
class RichTextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit RichTextDocument(QObject* parent = nullptr);
    ~RichTextDocument() override;
    using TapAction = std::function<void()>;
    // An inline emoji picture of `size` by `size`, drawn once its address has loaded, on a line at
    // least one and a half times the text's height (`textPixelSize`).
    void insertEmoji(QTextCursor& cursor, const QString& url, qreal size, const QString& anchor,
                     qreal textPixelSize = 14);
    // A copy of the content that draws the same pictures (for cutting to a line limit).
    std::unique_ptr<QTextDocument> cloneShown() const;
    // A copy of the text from `from` to `to`, within one paragraph and with its paragraph's
    // format, that draws the same pictures, laid out at `width` as it is made.
    std::unique_ptr<QTextDocument> copyShown(int from, int to, qreal width) const;
    QImage emojiImage(const QString& url);
    // Tap targets are anchors of the document; the action of each lives with the document.
    QString addTapAction(TapAction action);
    bool runTap(const QString& anchor) const;
    int tapActionCount() const { return int(m_taps.size()); }

Q_SIGNALS:
    void imageArrived();

private:
    friend class DisposableRichText;
    static QCoro::Task<void> fetch(QPointer<RichTextDocument> self, QString url);
    void registerPictures(QTextDocument* document);
    QVector<TapAction> m_taps;
    QHash<QString, QImage> m_images;
    QSet<QString> m_pending;
    QObject* m_handler = nullptr;
};

// Shows a rich text document, at most `maxLines` lines with an ellipsis when given.
//
// A long text without a line limit (a review or a message of many screens) is not laid out whole:
// a document lays out a paragraph at once, and one of ten thousand characters (or of a thousand
// joined emoji, each a search through the fallback fonts) held the UI thread for several frames
// at every new width. It is laid out in slices of a bounded length, a screen's height of them at
// first and the rest a few slices a turn of the event loop, or at once as far as a paint needs;
// each slice starts at the start of a line, so the lines are the ones a whole layout gives.
class DisposableRichText : public QWidget {
    Q_OBJECT
public:
    explicit DisposableRichText(QWidget* parent = nullptr);
    ~DisposableRichText() override;

    void setDocument(std::unique_ptr<RichTextDocument> document, std::optional<int> maxLines = {});
    // The document is built by `build` from the program's custom emoji map, and built again when
    // that map changes (a text shown before the map came showed its codes as written).
    using DocumentBuilder = std::function<std::unique_ptr<RichTextDocument>()>;
    void followEmojiMap(DocumentBuilder build, std::optional<int> maxLines = {});
    const RichTextDocument* document() const { return m_document.get(); }
    // What is painted: the document, cut to the line limit for the current width.
    const QTextDocument* shownDocument() const;
    bool elided() const;
    // Whether the text is long enough to be laid out in slices, and the characters handed to
    // layout in all, at every width (a whole layout hands the whole text).
    bool isSliced() const { return m_sliced; }
    bool isLaidOut() const;
    qint64 charactersLaidOut() const { return m_handed; }
    // Whether a document without a line limit is long enough to be shown in slices (and is
    // never laid out whole).
    static bool slices(const QTextDocument& document);
    // The anchor (a link or a tap target) under `pos`, if any.
    QString anchorAt(QPoint pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void install(std::unique_ptr<RichTextDocument> document, std::optional<int> maxLines);
    void relayout(int width) const;
    static std::unique_ptr<QTextDocument> elidedCopy(const RichTextDocument& source, int cut,
                                                     const QString& ellipsis, int width);

    // A text with a line limit at one width: what its lines show, the last one cut with an
    // ellipsis when the text goes on.
    struct Limited {
        int width = 0;
        std::unique_ptr<QTextDocument> doc;
        bool elided = false;
    };
    const Limited& limitedAt(int width) const;

    // The slices of a long text at one width.
    struct Slices;
    Slices& slicesAt(int width) const;
    bool layOutSlice(Slices& slices) const;
    void layOutUntil(Slices& slices, qreal bottom) const;
    void layOutMore();
    int slicedHeight(int width) const;
    void followHeight();
    void paintSlices(const QRect& rect);
    QString slicedAnchorAt(QPoint pos) const;

    std::unique_ptr<RichTextDocument> m_document;
    std::optional<int> m_maxLines;
    DocumentBuilder m_build;
    bool m_followsMap = false;
    // With a line limit, the lines shown at the widths asked for last: a row narrowed and widened
    // again as a page opens beside it shows the lines it had.
    mutable LayoutsByWidth<Limited, 4> m_limited;
    mutable int m_laidOutWidth = -1;
    // The heights at the widths laid out last (a few), by width.
    mutable std::vector<std::pair<int, int>> m_heights;
    // While no line limit applies, the lines the text was built with: every width from the
    // widest of them to the width it was built at (any width, when it was built unwrapped or
    // nothing wrapped there) breaks it into the same lines, `height` high, so its height there
    // is known without laying it out again.
    struct Kept {
        int from = 0;
        int to = 0;
        qreal height = 0;
        // What it asks for: its widest line, or, where the width broke lines, as wide as it is
        // unwrapped, so a wider row gives it more room; and its height at that width and wider
        // (each paragraph on one line), when that is known from the lines it has.
        int wanted = 0;
        std::optional<qreal> wantedHeight;
    };
    std::optional<Kept> m_kept;
    // Whether those lines also sit where a layout at such a width puts them (see relayout), and
    // whether the document still holds them.
    bool m_keepsLines = false;
    mutable bool m_intact = false;

    bool m_sliced = false;
    // The widths sliced, the widget's own first.
    mutable LayoutsByWidth<Slices> m_slices;
    // The heights its layouts were told, by width.
    mutable QHash<int, int> m_told;
    mutable qint64 m_handed = 0;
    QTimer m_more;
};

class CommChatRichTextHelper {
public:
    struct Options {
        std::optional<QColor> color;
        std::optional<std::pair<QString, QTextCharFormat>> firstSpan; // put before everything else
        std::optional<qreal> fontSize;
        qreal imageSize = 56;
        bool isMaxLine = false;
        int maxLine = 5;
        std::optional<QTextCharFormat> style;
        // The widest the text is shown, when the caller knows it: it is laid out at that width
        // as it is built, once, instead of unwrapped first and again at the width it gets.
        std::optional<int> width;
    };
    // The three texts of a comment handed to a tap on its plain text or emoji.
    struct CommentIds {
        QString rid;
        QString mbrId;
        QString mbrFirstName;
    };
    using CommentTap =
        std::function<void(const QString& rid, const QString& mbrId, const QString& mbrFirstName)>;

    static DisposableRichText* getRichText(const QString& text, const QHash<QString, QString>& emoji,
                                           const Options& options, QWidget* parent = nullptr);
    static std::unique_ptr<RichTextDocument> getRichTextList(const QString& text,
                                                             const QHash<QString, QString>& emoji,
                                                             CommentTap callback, const CommentIds& comment);
    static std::unique_ptr<RichTextDocument> getSpanTexts(const QString& text,
                                                          const QHash<QString, QString>& emoji);
    static QTextCharFormat getDefaultTextStyle(std::optional<QColor> color = {},
                                               std::optional<qreal> fontSize = {});
    static QString spaceWord(const QString& text) { return kavri::spaceWord(text); }

    static inline const QColor linkColor{QRgb(0xFF3B93FF)};
};

} // namespace kavri
