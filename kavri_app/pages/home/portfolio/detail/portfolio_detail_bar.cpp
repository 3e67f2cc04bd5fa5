// The parts of the artwork detail that act on the artwork as a whole: the comment bar's
// counters, the favourite snackbar with its folder choice, the more-menu and the share sheet.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/detail_page_calls.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_controller.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_page.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace kavri {

namespace {

// Both pointers are taken by value, so the coroutine keeps its own guarded copies for as long as
// it runs, whatever happens to the page that started it.
QCoro::Task<void> artworkFavouriteFlow(QPointer<PortfolioDetailPage> page,
                                       QPointer<PortfolioDetailController> c) {
    if (!c || !c->detail())
        co_return;
    const QString entry = co_await c->doFavorite(ValueUtil::shownText(c->detail()->ProId));
    // An empty entry id means there is nothing to file into a folder, so no snackbar appears. The
    // page is tested again because it may have closed during the await.
    if (entry.isEmpty() || !page)
        co_return;
    page->showFavouriteSnackbar(entry);
}

} // namespace

// Works from whatever detail is loaded at the moment. With none, the counters get empty texts and
// like, favourite and view fall back to their off icons.
void PortfolioDetailPage::rebuildBar() {
    const std::optional<DynamicListModel> d = _c ? _c->detail() : std::nullopt;
    _comment->set(LineIcon::comment, (d ? d->contactNum.text() : QString()));
    const bool liked = d && ValueUtil::shownText(d->up_on) == u"on";
    _like->set(liked ? LineIcon::heartFilled : LineIcon::heart, (d ? d->UpNum.text() : QString()));
    // The colour is set in both cases because the icon is reused between rebuilds. Otherwise the
    // red of a liked artwork would remain after the like is withdrawn.
    _like->icon()->setColor(liked ? post_style::badgeRed : QColor());
    const bool wished = d && ValueUtil::shownText(d->wish_on) == u"on";
    _wish->set(wished ? LineIcon::starFilled : LineIcon::star, (d ? d->wishNum.text() : QString()));
    _wish->icon()->setColor(wished ? post_style::favouriteGold : QColor());
    // Only a ViewType shown as "1" gives the open eye. The view count is passed on either way.
    const bool views = d && ValueUtil::shownText(d->ViewType) == u"1";
    _view->set(views ? LineIcon::eye : LineIcon::eyeClosed, (d ? d->ViewNum.text() : QString()), views);
}

// An empty rid sets the first option to true, which separates a comment on the artwork itself from
// a reply to an existing comment.
void PortfolioDetailPage::openCommentInput(const QString& rid, const QString& replyName) {
    if (_c)
        openCommentSheet({_c->did, rid, QString()}, {rid.isEmpty(), replyName, this});
}

void PortfolioDetailPage::favourite() {
    spawn(artworkFavouriteFlow(this, _c));
}

void PortfolioDetailPage::showFavouriteSnackbar(const QString& entryId) {
    // At most one snackbar is up: a newer favourite replaces the older one at once, and deleting
    // null does nothing.
    delete _snackbar;
    const QPointer<PortfolioDetailController> c = _c;
    const QPointer<PortfolioDetailPage> self(this);
    _snackbar = posts::favouriteSnackbar(this, [self, c, entryId] {
        // The snackbar that holds this action goes away: nothing captured is used after that.
        const QPointer<PortfolioDetailPage> page = self;
        const QPointer<PortfolioDetailController> logic = c;
        const QString entry = entryId;
        if (!page)
            return;
        page->_snackbar->hide();
        // Deletion is deferred because this code runs inside an action the snackbar itself holds.
        // The member is cleared right away so that neither the timer nor the next snackbar deals
        // with the old widget again.
        page->_snackbar->deleteLater();
        page->_snackbar = nullptr;
        // The folder choice carries the entry id from the time of the favourite, so it files that
        // entry even if the member has since marked something else.
        showFavoriteDialog(page, QStringLiteral("portfolio-wish"),
                           [logic, entry](QString folder, PanelClose close) {
                               return detail_calls::moveFavouriteThenClose(logic, folder, entry, close);
                           });
    });
    QPointer<QWidget> shown = _snackbar;
    // Each timer may remove only the snackbar it was started for. With one shown at 0 s and
    // another at 2 s, the first timer fires at 3 s, finds its own widget gone and leaves the
    // second up until 5 s.
    QTimer::singleShot(3000, this, [this, shown] {
        if (shown && shown == _snackbar) {
            _snackbar->deleteLater();
            _snackbar = nullptr;
        }
    });
}

// The author gets edit, share and delete, in that order; others get share and report. The ids are
// copied into the actions, so an entry acts on the artwork that was loaded when the menu opened.
QList<cards::SheetEntry> PortfolioDetailPage::moreEntries() {
    const std::optional<DynamicListModel> d = _c ? _c->detail() : std::nullopt;
    const QString proId = d ? ValueUtil::shownText(d->ProId) : QString();
    const QString authorId = d ? ValueUtil::shownText(d->mbr_id) : QString();
    // The empty test matters: without it, a missing author id would equal an empty signed-in id,
    // and the edit and delete entries would be offered.
    const bool author = !authorId.isEmpty() && authorId == cards::signedInUid();
    const QPointer<PortfolioDetailController> c = _c;
    const QPointer<PortfolioDetailPage> self(this);
    QList<cards::SheetEntry> out;
    if (author)
        out << cards::SheetEntry{
            QStringLiteral("二次编辑"), QStringLiteral("VIP用户可额外编辑图片"), {}, [proId] {
                navigation().toNamed(
                    routeText(QStringLiteral("/publish/portfolio_edit"), {{QStringLiteral("proId"), proId}}));
            }};
    out << cards::SheetEntry{QStringLiteral("分享"), {}, {}, [self] {
                                 if (self)
                                     self->openShare();
                             }};
    if (author)
        out << cards::SheetEntry{QStringLiteral("删除"), {}, {}, [self, c] {
                                     // Tapping delete only opens the question. The deletion is
                                     // started from the dialog's callback, with guarded pointers
                                     // because page and controller may go away while the dialog is
                                     // open.
                                     if (self)
                                         showConfirmDialog(self, QStringLiteral("确定删除?"), [self, c] {
                                             spawn(detail_calls::deleteWorkThenClose(self, c));
                                         });
                                 }};
    else
        out << cards::SheetEntry{QStringLiteral("举报"), {}, {}, [proId, authorId] {
                                     navigation().toNamed(
                                         routeText(QStringLiteral("/complaints"),
                                                   {{QStringLiteral("type"), QStringLiteral("photo")},
                                                    {QStringLiteral("id"), proId},
                                                    {QStringLiteral("toUid"), authorId}}));
                                 }};
    return out;
}

// The entries are computed at each opening, so they follow the current detail and the current
// sign-in.
void PortfolioDetailPage::openMore() {
    cards::showActionSheet(this, moreEntries());
}

// The sheet opens even before the detail has loaded; its id, title, description and image are then
// empty and only the page path is set.
void PortfolioDetailPage::openShare() {
    const std::optional<DynamicListModel> d = _c ? _c->detail() : std::nullopt;
    posts::ShareContent content;
    content.pagePath = ShareUtils::kArtwork;
    content.id = d ? ValueUtil::shownText(d->ProId) : QString();
    content.title = d ? ValueUtil::shownText(d->shareTitle) : QString();
    content.description = d ? ValueUtil::shownText(d->shareDesc) : QString();
    content.image = d ? ValueUtil::shownText(d->shareImage) : QString();
    posts::showShareSheet(this, content);
}

} // namespace kavri
