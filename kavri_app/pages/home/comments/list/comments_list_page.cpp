/*
 * Builds the comment list page and the two ways to reach it, a registered route and a sheet over
 * another window. The page keeps a guarded pointer to its controller and hands the list that
 * controller's tag, so header and list work on the same one. A tap on the switch changes the order
 * in the controller, and rebuild() then sets the header's texts from it. The input bar and a
 * card's reply both end in the same comment input sheet, with or without a comment to reply to.
 */
#include "kavri_app/pages/home/comments/list/comments_list_page.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/comments/list/comments_list_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/comment_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kListPad = 16;

// A rounded fill behind its children.
class Pill final : public QWidget {
public:
    Pill(QColor fill, int radius, QWidget* parent = nullptr) : QWidget(parent), _fill(fill), _radius(radius) {
        // This covers the pill's children too, so a tap on the field or the send label reaches the
        // bar around them, which opens the input sheet.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }

private:
    QColor _fill;
    int _radius;
};

// The id is taken by value, so the coroutine owns its copy for as long as the request runs.
QCoro::Task<bool> likeFromList(QString rid) {
    co_return co_await likeComment(rid, rid);
}

QCoro::Task<void> deleteFromList(QString rid) {
    co_await deleteComment(rid, false);
}

} // namespace

CommentsListController* CommentsListPage::controller() const {
    return _c.data();
}

CommentsListPage::CommentsListPage(CommentsListController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(u"commentsListPage"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The Window colour is painted only because autoFillBackground is on; the two settings belong
    // together.
    pal.setColor(QPalette::Window, comment_style::page());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kListPad, 12, kListPad, 8);
    _title = textLabel(QString(), 15, comment_style::ink(), true);
    _title->setObjectName(u"sortTitle"_s);
    header->addWidget(_title);
    header->addStretch(1);
    const QPointer<CommentsListController> c = _c;
    _switch = new TapArea([c] {
        // The order is read at the moment of the tap, not when the page is built: "hot" becomes
        // "new", and any other value goes back to "hot".
        if (c)
            spawn(c->setSort(c->sort() == u"hot"_s ? u"new"_s : u"hot"_s));
    });
    _switch->setObjectName(u"sortSwitch"_s);
    auto* switchRow = new QHBoxLayout(_switch);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(4);
    _newMark = UtilsHelper::buildNewBt();
    _hotMark = UtilsHelper::buildHotBt();
    _switchLabel = textLabel(QString(), 13, comment_style::muted());
    // The marks and the label let the mouse through; otherwise a tap on them would not land on the
    // switch itself.
    for (QWidget* w : {_newMark, _hotMark, static_cast<QWidget*>(_switchLabel)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        switchRow->addWidget(w);
    }
    header->addWidget(_switch);
    column->addLayout(header);

    const QPointer<CommentsListPage> self(this);
    // The row factory below copies these options, so they outlive the constructor. A callback that
    // needs the page goes through the guarded `self`, since a card's reply may arrive after the
    // page is gone.
    CommentsCardOptions o;
    o.ownerMemberId = controller ? controller->authorUid : QString();
    o.fromType = u"comments"_s;
    o.emojiUrls = ZorvConfig::localEmojiUrls();
    o.isOwner = false;
    o.onLike = [](QString rid) { return likeFromList(rid); };
    o.onDelete = [](QString rid) { return deleteFromList(rid); };
    o.onReply = [self](QString rid, QString, QString name) {
        if (self)
            self->openReply(rid, name);
    };
    RowSpec<CommentsListModel> rows{[o](int) -> BoundRow<CommentsListModel>* { return new CommentsCard(o); }};
    RefreshListOptions<CommentsListModel> list;
    // The list is given a tag instead of a pointer. It has to be the tag the controller is
    // registered under, or the list would not show the comments this header sorts.
    list.tag = controller ? controller->tag : QString();
    _list = buildRefreshList<CommentsListModel, CommentsListController>(std::move(rows), list);
    column->addWidget(_list, 1);

    _bar = new TapArea([self] {
        if (self)
            self->openInput();
    });
    _bar->setObjectName(u"commentInputBar"_s);
    _bar->setFixedHeight(comment_style::listBar);
    auto* barRow = new QHBoxLayout(_bar);
    barRow->setContentsMargins(kListPad, 0, kListPad, 0);
    barRow->setSpacing(10);
    auto* field = new Pill(comment_style::field(), 17);
    field->setFixedHeight(34);
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(14, 0, 14, 0);
    fieldRow->addWidget(textLabel(u"发表一下意见吧~"_s, 13, comment_style::muted()));
    barRow->addWidget(field, 1);
    auto* send = new Pill(comment_style::publish, 17);
    send->setFixedSize(comment_style::publishWidth, 34);
    auto* sendRow = new QHBoxLayout(send);
    sendRow->setContentsMargins(0, 0, 0, 0);
    QLabel* sendLabel = textLabel(u"发送"_s, 14, comment_style::publishText);
    sendLabel->setAlignment(Qt::AlignCenter);
    sendRow->addWidget(sendLabel);
    barRow->addWidget(send);
    column->addWidget(_bar);

    // The title and the switch label were created empty, so rebuild() has to run once here as well
    // as on later changes.
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

void CommentsListPage::rebuild() {
    // A page without a controller reads as "hot". For "hot" the title says 热门评论 and the switch
    // shows the new mark with 按时间; for another order it is the other way round.
    const bool hot = !_c || _c->sort() == u"hot"_s;
    _title->setText(hot ? u"热门评论"_s : u"最新评论"_s);
    // The switch offers the other order.
    _newMark->setVisible(hot);
    _hotMark->setVisible(!hot);
    _switchLabel->setText(hot ? u"按时间"_s : u"按热度"_s);
}

void CommentsListPage::openInput() {
    // The second field is the comment being answered. It stays empty for a new comment, while
    // openReply() puts the card's `rid` there.
    if (_c)
        openCommentSheet({_c->did, QString(), QString()});
}

void CommentsListPage::openReply(const QString& rid, const QString& memberName) {
    if (_c)
        openCommentSheet({_c->did, rid, QString()}, {true, memberName});
}

QSize CommentsListPage::sizeHint() const {
    const QWidget* top = window();
    // window() returns the page itself when it has no parent, and its own height would be circular
    // as a hint, so 880 stands in. The result never falls below 320: a share that came to 250
    // would still give 320.
    const int available = top && top != this ? top->height() : 880;
    return {375, std::max(320, int(available * comment_style::sheetShare))};
}

void showCommentsListSheet(QWidget* context, const QString& id, const QString& timeTag) {
    const QString tag = CommentsListController::tagForContent(id, timeTag);
    // An existing registration is reused, so the controller the preview's route bound keeps its
    // order and its loaded pages.
    if (!di().isRegistered<CommentsListController>(tag)) {
        // Opened without the route's binding: a list of its own for this content.
        RouteInfo route;
        // The controller works out its own `tag` from these two arguments, so it equals the tag it
        // is registered under here. The page passes that tag on to its list.
        route.arguments = {{u"id"_s, id}, {u"timeTag"_s, timeTag}};
        di().lazyPut<CommentsListController>(
            [route] { return std::make_unique<CommentsListController>(route); }, tag);
    }
    CommentsListController* controller = di().find<CommentsListController>(tag);
    WindowSheet::show(context,
                      [controller](PanelClose) -> QWidget* { return new CommentsListPage(controller); });
}

namespace {

void bindCommentsList(const RouteInfo& route) {
    // The factory keeps its own copy of the route, so it does not depend on the caller's object
    // when it runs.
    di().lazyPut<CommentsListController>([route] { return std::make_unique<CommentsListController>(route); },
                                         CommentsListController::tagFor(route));
}

// Initialising this constant performs the registration, so nothing needs to refer to it by name.
const PageRegistered kCommentsListRegistered = registerTaggedPage<CommentsListPage, CommentsListController>(
    PageName::CommentsListPage, BindingName::CommentsListBinding, &bindCommentsList);

} // namespace

} // namespace kavri

#include "moc_comments_list_page.cpp"
