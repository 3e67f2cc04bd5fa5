#pragma once
// The notification list page, the replies-and-mentions page with its two tabs and the page of
// official announcements.
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/notices/notice_logic.h"

#include <QPointer>
#include <QTextLayout>
#include <QWidget>
#include <memory>

class QPainter;
class QStackedWidget;

namespace kavri {

class TitleBar;
class VirtualListView;

// One list of notification rows for a type, shown under the controller registered with that
// type as its tag; its first page is asked for as soon as it is built.
class NoticeListBody final : public QWidget {
    Q_OBJECT
public:
    explicit NoticeListBody(const QString& type, QWidget* parent = nullptr);
};

class MessageListPage final : public QWidget {
    Q_OBJECT
public:
    explicit MessageListPage(const RouteInfo& route, QWidget* parent = nullptr);
    TitleBar* titleBar() const { return _bar; }
    MessageListController* controller() const { return _controller; }

private:
    TitleBar* _bar;
    QPointer<MessageListController> _controller;
};

// The two tabs, each with its count as a badge above the label's top-end corner.
class NoticeTabBar final : public QWidget {
    Q_OBJECT
public:
    explicit NoticeTabBar(QWidget* parent = nullptr);
    void setCounts(const QString& replies, const QString& mentions);
    void setCurrent(int index);
    int current() const { return _current; }
    QString badgeText(int index) const;
    QRect tabRect(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tabChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _counts[2] = {QStringLiteral("0"), QStringLiteral("0")};
    int _current = 0;
};

class ReviewAndAtView final : public QWidget {
    Q_OBJECT
public:
    ReviewAndAtView(ReviewAndAtLogic* logic, const RouteInfo& route, QWidget* parent = nullptr);
    NoticeTabBar* tabBar() const { return _tabs; }
    void showTab(int index);
    // The body of a tab, or null while it was never shown.
    QWidget* tabBody(int index) const;

private:
    QPointer<ReviewAndAtLogic> _logic;
    int _scope;
    NoticeTabBar* _tabs;
    QStackedWidget* _stack;
    QWidget* _bodies[2] = {nullptr, nullptr};
};

// An announcement's bubble: title, text and the red link, drawn rather than laid out in labels,
// so a row's height follows from its width alone.
class OfficePushCard final : public ChatTapBox {
public:
    OfficePushCard();
    void setTexts(QString title, QString body);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    // The characters measured in all, at every width.
    qint64 charactersMeasured() const { return _measured; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // A text broken into lines at one width, as a word-wrapped drawText lays it out; its lines
    // are painted from here.
    struct Laid {
        // The text with its emoji standing in at their advance (see emoji_glyphs.h).
        emoji::StandIns s;
        std::unique_ptr<QTextLayout> layout;
        int height = 0;
        qreal naturalWidth = 0;
    };
    struct Heights {
        int width = 0;
        int title = 0;
        int body = 0;
        Laid titleLines;
        Laid bodyLines;
    };
    Laid layOut(const QString& text, const QFont& font, int inner) const;
    void paintLaid(QPainter& p, const Laid& laid, const QRect& box, const QRect& exposed) const;
    const Heights& heightsAt(int inner) const;
    static int heightOf(int title, int body);

    QString _title;
    QString _body;
    mutable LayoutsByWidth<Heights> _heights;
    mutable qint64 _measured = 0;
};

class OfficePushView final : public QWidget {
    Q_OBJECT
public:
    explicit OfficePushView(OfficePushLogic* logic, QWidget* parent = nullptr);
    ~OfficePushView() override;
    VirtualListView* list() const { return _list; }

private:
    class Rows;
    QPointer<OfficePushLogic> _logic;
    std::unique_ptr<Rows> _rows;
    VirtualListView* _list;
};

} // namespace kavri
