#pragma once
// Asks to OCs and their answers: one answer with its nested answers (the ask detail's lists),
// and the received and the replied asks of the message centre. The pages send every command
// through the callbacks; the cards keep no state.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/oc_reply_model.h"

#include <QPointer>
#include <functional>

namespace kavri {

class DisposableRichText;

struct AskReplyCardOptions {
    // Text, the OC spoken as, and the answer answered: this card's own, or one nested under it.
    std::function<void(QString text, QString ocId, std::optional<QString> answerId)> onReply;
    QString askerMemberId;
    bool isOcOwner = false;
    std::function<QCoro::Task<bool>(QString answerId)> onLike; // answers whether the server said yes
    std::function<void(QString answerId)> onDelete;
};

// A card region by name, for taps and tests.
struct CardRegion {
    QString name;
    QRect box;
};

class ShowImageWidget;

// The lines of a card's text (an ask's or an answer's, up to a body's length) at the few widths
// the card is asked about, broken once each: its list asks its height again and again as it lays
// itself out, and paints it at every scroll.
class CardTextLines {
public:
    const std::vector<cards::InlineLine>& at(const QString& text, const QFont& font, int width) const;
    void clear() { _lines.clear(); }
    // The characters handed to layout in all, at every width.
    qint64 charactersLaidOut() const { return _lines.charactersLaidOut(); }

private:
    cards::LinesByWidth _lines;
};

class AskReplyCard final : public BoundRow<OcReplyModel> {
    Q_OBJECT
public:
    explicit AskReplyCard(AskReplyCardOptions options = {}, QWidget* parent = nullptr);
    ~AskReplyCard() override;
    void bind(const OcReplyModel& answer, int index = 0) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The sheet of the "more" icon and the menu of nested answer i.
    static QList<cards::SheetEntry> sheetEntries(const OcReplyModel& answer,
                                                 const AskReplyCardOptions& options, QWidget* context);
    QList<cards::SheetEntry> nestedMenu(int i) const;
    int nestedCount() const { return int(_nested.size()); }
    QString nestedText(int i) const;
    bool hasNestedBox() const { return !_nested.isEmpty(); }
    cards::LikeControl* likeControl() const { return _like; }
    // The reply's pictures, or null when it has none.
    ShowImageWidget* imagesView() const { return _images; }
    std::optional<QRect> regionRect(const QString& name) const;
    void tapAt(QPoint at);
    qint64 charactersLaidOut() const { return _text.charactersLaidOut(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int layoutHeight(int width, bool apply) const;
    void answer(const QString& name, std::optional<QString> answerId) const;

    AskReplyCardOptions _options;
    OcReplyModel _answer;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
    QList<DisposableRichText*> _nested;
    ShowImageWidget* _images = nullptr;
    CardTextLines _text;
    QStringList _lines;
    QList<CardRegion> _regions;
    QRect _nestedBox;
    int _pressTimer = 0;
};

// A received ask: "忽略" always, "回复" until it is answered.
class MessageReceiptAskCard final : public BoundRow<OcAskModel> {
    Q_OBJECT
public:
    explicit MessageReceiptAskCard(std::function<void(QString askId)> onIgnore = {},
                                   QWidget* parent = nullptr);
    void bind(const OcAskModel& ask, int index = 0) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QStringList buttons() const;
    // The answer page's route for this ask.
    static QString replyRoute(const OcAskModel& ask);
    std::optional<QRect> regionRect(const QString& name) const;
    void tapAt(QPoint at);
    qint64 charactersLaidOut() const { return _text.charactersLaidOut(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(QString)> _onIgnore;
    OcAskModel _ask;
    CardTextLines _text;
    cards::CardPictures* _pictures;
    QList<CardRegion> _regions;
};

// An answer to an ask the signed-in member sent; no buttons.
class MessageRepliedAskCard final : public BoundRow<OcAskModel> {
    Q_OBJECT
public:
    explicit MessageRepliedAskCard(QWidget* parent = nullptr);
    void bind(const OcAskModel& ask, int index = 0) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    void tapAt(QPoint at);
    qint64 charactersLaidOut() const { return _text.charactersLaidOut(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OcAskModel _ask;
    CardTextLines _text;
    cards::CardPictures* _pictures;
    QList<CardRegion> _regions;
};

} // namespace kavri
