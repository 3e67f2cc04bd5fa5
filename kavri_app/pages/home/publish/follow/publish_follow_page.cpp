/*
 * Opens the mention picker and makes sure its opener hears about a dismissal as well as a pick.
 * The opening function restarts the member search, wraps both callbacks around a shared flag, and
 * shows the page in a panel or, failing that, over a window. Inside the page, a tapped row or the
 * close button sets a latch, closes the sheet and then calls back. The page's destruction also
 * runs the cancel callback, which does nothing once an answer was given.
 */
#include "kavri_app/pages/home/publish/follow/publish_follow_page.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_controller.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kMentionPad = 16;

// Can return null when there is neither a context nor an active window.
QWidget* mentionAnchorWindow(QWidget* context) {
    if (context && context->window())
        return context->window();
    if (QWidget* w = QApplication::activeWindow())
        return w;
    return nullptr;
}

} // namespace

// Lays out a round avatar centred in the row's height and a name beside it on one line. With an
// avatar of 40 and a width of 375 the name would start at 16 + 40 + 10 = 66 and get 375 - 66 - 16
// = 293; in a very narrow row its width stops at 0 instead of going negative.
void MentionMemberRow::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const PainterListModel& m = record();
    StepWriter w{l.steps, pictures()};
    const double side = comment_style::memberAvatar;
    const double top = (comment_style::memberRow - side) / 2;
    Step& avatar = w.picture(QRectF(kMentionPad, top, side, side), ValueUtil::shownText(m.mbr_Pic), side / 2,
                             int(side * 3));
    avatar.circle = true;
    const double x = kMentionPad + side + 10;
    const QFont font = pixelFont(14, true);
    w.text(QRectF(x, 0, std::max(0.0, width - x - kMentionPad), comment_style::memberRow),
           emoji::elidedText(QFontMetricsF(font), font, ValueUtil::shownText(m.mbr_FirstName), Qt::ElideRight,
                             std::max(0.0, width - x - kMentionPad)),
           font, comment_style::ink());
    l.height = comment_style::memberRow;
    // The tap owns copies of the callback and the record, so it does not depend on the row still
    // showing the same member.
    l.tap = [pick = _onPick, m] {
        if (pick)
            pick(m);
    };
}

PublishFollowPage::PublishFollowPage(PublishFollowController* controller, MentionPicked onSelect,
                                     std::function<void()> onCancel, PanelClose close, QWidget* parent)
    : QWidget(parent), _c(controller), _onSelect(std::move(onSelect)), _onCancel(std::move(onCancel)),
      _close(std::move(close)) {
    setObjectName(u"publishFollowPage"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, comment_style::sheet());
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 8, 0);
    _closeButton = new DialogTextButton(u"关闭"_s, comment_style::ink(), dialogFont(DialogMetrics::textM));
    _closeButton->setObjectName(u"mentionClose"_s);
    connect(_closeButton, &QAbstractButton::clicked, this, [this] {
        // The latch is shared with pick, so a close and a pick in quick succession give one
        // answer, that of the first.
        if (std::exchange(_done, true))
            return;
        // Copied to a local because closing the sheet may destroy the page, and its members with
        // it.
        const std::function<void()> cancel = _onCancel;
        closeSheet();
        if (cancel)
            cancel();
    });
    header->addWidget(_closeButton);
    header->addStretch(1);
    header->addWidget(
        dialogLabel(u"选择您想要@的对象"_s, comment_style::ink(), dialogFont(DialogMetrics::textL, true)));
    header->addStretch(1);
    // Balances the row; it does nothing.
    auto* balance = new DialogTextButton(QString(), comment_style::ink(), dialogFont(DialogMetrics::textM));
    balance->setFixedWidth(_closeButton->sizeHint().width());
    header->addWidget(balance);
    column->addLayout(header);

    SearchWidgetOptions search;
    search.hintText = u"搜索内容"_s;
    search.height = 34;
    search.radius = 17;
    // The search box holds only a guarded pointer, so text submitted after the controller has gone
    // is dropped.
    const QPointer<PublishFollowController> c = _c;
    _search = new SearchWidget(
        [c](const QString& text) {
            if (c)
                spawn(c->search(text));
        },
        search);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(kMentionPad, 0, kMentionPad, 0);
    searchRow->addWidget(_search);
    column->addLayout(searchRow);

    const QPointer<PublishFollowPage> self(this);
    // Makes rows on demand for the list; each reports its member through a guarded page pointer
    // rather than holding the callback of the opener.
    RowSpec<PainterListModel> rows{[self](int) -> BoundRow<PainterListModel>* {
        return new MentionMemberRow([self](const PainterListModel& m) {
            if (self)
                self->pick(m);
        });
    }};
    column->addWidget(buildRefreshList<PainterListModel, PublishFollowController>(std::move(rows)), 1);
}

// Takes a share of the height of the window the page sits in, but at least 320. While the page is
// its own top-level window that height would be its own, so 880 stands in for it.
QSize PublishFollowPage::sizeHint() const {
    const QWidget* top = window();
    const int available = top && top != this ? top->height() : 880;
    return {375, std::max(320, int(available * comment_style::sheetShare))};
}

// Picks by position in the members loaded so far; an index outside them is ignored.
void PublishFollowPage::pickAt(int index) {
    if (_c && index >= 0 && index < _c->pagingState().dataList.size())
        pick(_c->pagingState().dataList.at(index));
}

void PublishFollowPage::pick(const PainterListModel& m) {
    if (std::exchange(_done, true))
        return;
    // Name, id and callback are copied before the sheet closes, since the record may belong to a
    // row that goes with it.
    const QString name = ValueUtil::shownText(m.mbr_FirstName);
    const QString id = ValueUtil::shownText(m.mbr_id);
    const MentionPicked select = _onSelect;
    // The sheet goes first, so the opener may take the focus back at once.
    closeSheet();
    if (select)
        select(name, id);
}

// Uses the closer supplied by whatever shows the page; without one the page is taken to be a route
// and navigation goes back.
void PublishFollowPage::closeSheet() {
    if (_close)
        _close();
    else
        navigation().back();
}

void openMentionPicker(QWidget* context, MentionPicked onSelect, std::function<void()> onCancel) {
    PublishFollowController* controller = PublishFollowController::ensure();
    // Every opening starts from the "hot" members with an empty box, so list and box agree.
    if (controller)
        spawn(controller->search(QString()));
    // A sheet that goes any other way (a tap beside it) counts as "关闭".
    struct Answer {
        bool given = false;
    };
    // Shared, because the callbacks are copied into the page and into the destroyed connection,
    // and all copies must see the same flag.
    auto answer = std::make_shared<Answer>();
    MentionPicked select = [answer, onSelect](const QString& name, const QString& id) {
        answer->given = true;
        if (onSelect)
            onSelect(name, id);
    };
    std::function<void()> cancel = [answer, onCancel] {
        // Runs at most once: the close button reports here and so does the page's destruction, and
        // whichever comes second finds the flag set.
        if (std::exchange(answer->given, true))
            return;
        if (onCancel)
            onCancel();
    };
    const PanelBuilder builder = [controller, select, cancel](PanelClose close) -> QWidget* {
        auto* page = new PublishFollowPage(controller, select, cancel, close);
        // By the time destroyed is emitted the page's own members are gone, so the connection
        // carries its own copy of cancel.
        QObject::connect(page, &QObject::destroyed, qApp, [cancel] { cancel(); });
        return page;
    };
    if (context && showPanelSheetFor(context, builder))
        return;
    // When no sheet could be shown the opener still gets its cancel, so it is not left waiting for
    // an answer.
    if (!WindowSheet::show(mentionAnchorWindow(context), builder, WindowSheetOptions{true, true}))
        cancel();
}

} // namespace kavri

#include "moc_publish_follow_page.cpp"
