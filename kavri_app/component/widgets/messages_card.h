#pragma once
// The row of the notification lists (likes, replies, mentions, new followers, system
// notices). It sends nothing: every tap opens the page the notification is about.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/models/message_receivedup_model.h"

#include <QHash>
#include <QVariantMap>

namespace kavri {

// Where a notification leads.
struct NoticeTarget {
    enum Kind { none, page, ocDetail, refusedDesign, outside } kind = none;
    QString route;         // route text or name; the address for `outside`
    QVariantMap arguments; // for named routes with arguments
    QString id;            // OC or design id
    QString reason;        // refused design: the text after "驳回原因："
    bool operator==(const NoticeTarget&) const = default;
};

class MessagesCard final : public BoundRow<MessageReceivedUpModel> {
    Q_OBJECT
public:
    // kind: "likemine", "remine", "atmine", "newFans" or "notemine".
    MessagesCard(QString kind, QHash<QString, QString> emojiMap = {}, QWidget* parent = nullptr);
    void bind(const MessageReceivedUpModel& model, int index = 0) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The object of a member row, by "GroupId".
    static NoticeTarget memberToPage(const MessageReceivedUpModel& m, const QString& now);
    // A tap on a member row's text: a reply opens its thread (the root's when known).
    static NoticeTarget memberRowTarget(const MessageReceivedUpModel& m, const QString& kind,
                                        const QString& now);
    // A tap on a notice.
    static NoticeTarget noticeTarget(const MessageReceivedUpModel& m, const QString& now);
    static bool isTopicApplyRefuse(const QString& text);
    static bool showsLookLink(const MessageReceivedUpModel& m);
    // Opens a target; an author's or the server's address goes outside only when http/https,
    // and a route text only opens when the route table knows it.
    static void open(const NoticeTarget& target);

    std::optional<QRect> regionRect(const QString& name) const;
    void tapAt(QPoint at);
    // The characters of its texts broken into lines in all, at every width.
    qint64 charactersLaidOut() const { return _laidOut; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The row at one width: its texts broken into lines, its height and its tap regions.
    struct Layout {
        int width = 0;
        int height = 0;
        std::vector<cards::InlineLine> text;  // the notice's title, or the member's text
        std::vector<cards::InlineLine> quote; // the notice's text, or the quoted review
        QList<std::pair<QString, QRect>> regions;
    };
    const Layout& layoutAt(int width) const;
    int layoutHeight(int width, bool apply) const;
    QString _kind;
    QHash<QString, QString> _emoji;
    MessageReceivedUpModel _m;
    cards::CardPictures* _pictures;
    QList<std::pair<QString, QRect>> _regions;
    // A notification's texts may be a body's length: they are broken into lines once at each
    // width its list asks about, not at every question and paint.
    mutable LayoutsByWidth<Layout> _layouts;
    mutable qint64 _laidOut = 0;
};

} // namespace kavri
