/*
 * Shows the member's prop cards and the records of cards used, received and given away, and lets
 * the member use a card or share a selection. The route's binding registers the page controller
 * lazily and puts the tab and list controllers in place at once, and the page finds what it needs
 * through di(). Using or sharing runs through a free coroutine that asks the member first and then
 * calls the card controller, whose busy flag admits one request at a time. Success reloads the
 * cards; sharing, or using a voucher or design card, also emits an event that makes the matching
 * record list reload.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_prop/dress_mine_prop.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// A lambda called on the spot, so that binding and page are registered together during static
// initialisation. The binding is written out because this page depends on several controllers, and
// the page builder expects to find them in di().
const PageRegistered kDressMinePropPage = [] {
    PageRegistry::instance().addBinding(BindingName::DressMinePropBinding, [](const RouteInfo& route) {
        // The route is captured by value: the factory runs later, when the reference passed to the
        // binding may no longer be valid.
        di().lazyPut<DressMinePropLogic>([route] { return std::make_unique<DressMinePropLogic>(route); });
        // The lists start with the route, whichever tab shows first.
        di().put(std::make_unique<DressMinePropExperienceCardLogic>());
        di().put(std::make_unique<DressMinePropHistoricalRecordsLogic>());
        // The usage and share lists hear of changes over the event bus, so they have to exist
        // before the first card is used or shared, even if the records tab was never opened.
        di().put(std::make_unique<UsageRecordLogic>());
        di().put(std::make_unique<GetRecordLogic>());
        di().put(std::make_unique<ShareRecordLogic>());
    });
    return registerPage(PageName::DressMinePropView, [](const RouteInfo&) -> QWidget* {
        return new DressMinePropView(di().find<DressMinePropLogic>());
    });
}();

// The first and last lines of a card's description.
QString firstLine(const std::optional<QString>& content) {
    // Section 0 is the text before the first line break, or the whole text if there is none:
    // "A\nB\nC" gives "A". A missing description gives an empty string.
    return ValueUtil::orEmpty(content).section(QLatin1Char('\n'), 0, 0);
}
QString lastLine(const std::optional<QString>& content) {
    // Section -1 counts from the end, so "A\nB\nC" gives "C". A description of one line is its own
    // last line.
    return ValueUtil::orEmpty(content).section(QLatin1Char('\n'), -1);
}

// ---- the card tile ----

class ExperienceCard final : public BoundRow<PageMineCardsEntity> {
public:
    // Builds the tile once with empty texts; bind() fills them in, so a tile can take another card
    // without being rebuilt. Both pointers are weak, since the tile belongs to the list and not to
    // the controller or the view.
    ExperienceCard(QPointer<DressMinePropExperienceCardLogic> logic,
                   QPointer<DressMinePropExperienceCardView> view)
        : _logic(logic), _view(view) {
        setObjectName(QStringLiteral("experienceCard"));
        QHBoxLayout* outer = blocks::rowOf(this, 10, QMargins(16, 6, 16, 6));
        _mark = new wardrobe::SelectMark(this);
        outer->addWidget(_mark, 0, Qt::AlignVCenter);
        auto* panel = new blocks::Card(ws::card(), this, ws::cardRadius);
        // Mouse transparency applies to a widget's children as well. If the panel had it, the
        // buttons for using and unfolding the card would get no clicks.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        outer->addWidget(panel, 1);
        QVBoxLayout* v = blocks::columnOf(panel, 8, QMargins(12, 12, 12, 12));
        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        _image = new wardrobe::WardrobePicture(QSize(52, 35), 4, panel);
        head->addWidget(_image);
        auto* names = new QVBoxLayout;
        names->setSpacing(4);
        _title = wardrobeText(QString(), 15, ws::ink(), true, panel, "cardTitle");
        // Lets a tap on the text pass to what lies beneath, so it counts as a tap on the row,
        // which selects the card. The other texts of the tile do the same.
        _title->setAttribute(Qt::WA_TransparentForMouseEvents);
        names->addWidget(_title);
        QLabel* validity = wardrobeText(QStringLiteral("有效期:永久"), 12, ws::secondary(), false, panel);
        validity->setAttribute(Qt::WA_TransparentForMouseEvents);
        names->addWidget(validity);
        head->addLayout(names, 1);
        _use = wardrobe::pillButton(QStringLiteral("自己使用"), QColor(Qt::transparent), ws::red,
                                    QSize(72, 26), panel, ws::red);
        _use->setObjectName(QStringLiteral("cardUse"));
        // Goes to the view and not straight to the controller, because the view decides by the
        // card's kind what has to be asked first. `_card` is read at the click, so it is the card
        // bound at that moment.
        QObject::connect(_use, &QPushButton::clicked, this, [this] {
            if (_view)
                _view->use(_card);
        });
        head->addWidget(_use, 0, Qt::AlignTop);
        v->addLayout(head);
        auto* contentRow = new QHBoxLayout;
        // Each line of the description lays out only what it shows, once per width: a card's
        // description may be a body's length, and the list binds and measures every card.
        _first = descriptionLines(1, ElidedLines::Flow::RunOn, panel, "cardFirstLine");
        _first->setAttribute(Qt::WA_TransparentForMouseEvents);
        contentRow->addWidget(_first, 1);
        _toggle = new QPushButton(panel);
        _toggle->setObjectName(QStringLiteral("cardToggle"));
        _toggle->setFlat(true);
        _toggle->setCursor(Qt::PointingHandCursor);
        _toggle->setStyleSheet(
            QString(QStringLiteral("QPushButton{border:none;background:transparent;font-size:12px;color:") +
                    ws::secondary().name() + QStringLiteral(";}")));
        QObject::connect(_toggle, &QPushButton::clicked, this, [this] {
            // Whether a card is unfolded is kept in the controller under the card's id, so it
            // outlasts the binding of this tile to another card.
            if (_logic)
                _logic->toggleExpanded(ValueUtil::orEmpty(_card.id));
        });
        contentRow->addWidget(_toggle);
        v->addLayout(contentRow);
        _last = descriptionLines(2, ElidedLines::Flow::AsWritten, panel, "cardLastLine");
        _last->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(_last);
    }

    // Reads selection, unfolding and the busy flag anew from the controller at each binding; the
    // tile keeps no copy of them that could go stale.
    void bind(const PageMineCardsEntity& card, int) override {
        _card = card;
        const QString id = ValueUtil::orEmpty(card.id);
        _mark->setOn(_logic && _logic->isSelected(id));
        _image->setUrl(ValueUtil::orEmpty(card.Image));
        _title->setText(ValueUtil::orEmpty(card.Title));
        _first->setText(firstLine(card.Content));
        const bool expanded = _logic && _logic->isExpanded(id);
        _toggle->setText(expanded ? QStringLiteral("收起 ▴") : QStringLiteral("展开 ▾"));
        _last->setText(lastLine(card.Content));
        // The first line always shows; the last one appears when the card is unfolded.
        _last->setVisible(expanded);
        // Off while a request runs. The view's use() checks busy() again, which covers tiles that
        // were not bound since the request began.
        _use->setEnabled(!_logic || !_logic->busy());
    }

private:
    static ElidedLines* descriptionLines(int lines, ElidedLines::Flow flow, QWidget* parent,
                                         const char* name) {
        auto* text = new ElidedLines(QString(), lines, flow, ws::ink(), parent);
        text->setObjectName(QLatin1String(name));
        text->setFont(pixelFont(12));
        return text;
    }

    QPointer<DressMinePropExperienceCardLogic> _logic;
    QPointer<DressMinePropExperienceCardView> _view;
    // A copy of the bound card, so the click handlers do not depend on list data that a reload may
    // replace.
    PageMineCardsEntity _card;
    wardrobe::SelectMark* _mark;
    wardrobe::WardrobePicture* _image;
    QLabel* _title;
    QPushButton* _use;
    ElidedLines* _first;
    QPushButton* _toggle;
    ElidedLines* _last;
};

// A design card is spent on an OC, so the member picks one first and the request carries both ids.
// Leaving the picker without a choice gives no value or an empty id, and nothing is sent. The
// parameters are taken by value, because a reference could dangle once the coroutine is suspended.
QCoro::Task<void> useDesignCard(QPointer<DressMinePropExperienceCardLogic> logic, QString cardId) {
    const std::optional<QVariant> oc = co_await selectMyOC(QStringLiteral("/oc/my_oc?confirm=确定选择"));
    const QString ocId = oc ? oc->toString() : QString();
    // The page may have closed while the picker was open, so the controller is checked after the
    // wait.
    if (logic && !ocId.isEmpty())
        co_await logic->usedDressCards(cardId, ocId);
}

// Asks for confirmation and then uses a voucher or showcase card; a "no" ends it without a
// request. The dialog needs a living widget, hence the check before it opens. The flag handed to
// usedCards() decides what follows a success.
QCoro::Task<void> useAfterQuestion(QPointer<DressMinePropExperienceCardLogic> logic,
                                   QPointer<QWidget> context, QString cardId, PropCardKind kind) {
    if (!context)
        co_return;
    const bool yes = co_await askConfirm(context, propUseQuestion(kind));
    if (logic && yes)
        co_await logic->usedCards(cardId, kind == PropCardKind::Voucher);
}

// Opens the share page with the selected ids and titles and waits for the id of the chosen friend.
// While another request runs the page is not opened at all.
QCoro::Task<void> giveToFriend(QPointer<DressMinePropExperienceCardLogic> logic) {
    if (!logic || logic->busy())
        co_return;
    const QVariant answer =
        co_await toNamedForResult(QStringLiteral("/dress_main/prop/share"), logic->selection());
    // An invalid QVariant turns into an empty string, so coming back without a friend ends here
    // and the selection stays as it was.
    const QString memberId = answer.toString();
    if (logic && !memberId.isEmpty())
        co_await logic->shareCards(memberId);
}

// ---- record rows ----

// The panel of a record: picture, bold first line, second line, grey line under them.
class PropRecordRow : public QWidget {
public:
    explicit PropRecordRow(const char* name, bool stamp) {
        setObjectName(QLatin1String(name));
        QVBoxLayout* outer = blocks::columnOf(this, 0, QMargins(16, 6, 16, 6));
        _panel = new blocks::Card(ws::card(), this, ws::cardRadius);
        outer->addWidget(_panel);
        QVBoxLayout* v = blocks::columnOf(_panel, 8, QMargins(12, 12, 12, 12));
        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        _image = new wardrobe::WardrobePicture(QSize(52, 35), 4, _panel);
        head->addWidget(_image);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(4);
        _title = wardrobeText(QString(), 15, ws::ink(), true, _panel, "recordTitle");
        _second = wardrobeText(QString(), 12, ws::secondary(), false, _panel, "recordSecond");
        lines->addWidget(_title);
        lines->addWidget(_second);
        head->addLayout(lines, 1);
        v->addLayout(head);
        _line = wardrobeText(QString(), 12, ws::muted(), false, _panel, "recordLine");
        _line->setWordWrap(true);
        v->addWidget(_line);
        _stamp = stamp;
    }

protected:
    void set(const QString& image, const QString& title, const QString& second, const QString& line) {
        _image->setUrl(image);
        _title->setText(title);
        _second->setText(second);
        _line->setText(line);
    }
    // The stamp is made on the first resize and placed again on each later one, 16 from the
    // panel's right edge and 5 from its bottom. In a panel of 300 by 100 it stands at x = 300 - 16
    // - 74 = 210 and y = 100 - 5 - 51 = 44.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (_stamp && !_stampMark) {
            _stampMark = new PropUsedStamp(_panel);
        }
        if (_stampMark) {
            _stampMark->move(_panel->width() - 16 - _stampMark->width(),
                             _panel->height() - 5 - _stampMark->height());
            // Raised to stay above the panel's texts. show() is needed because a child created
            // after its parent became visible stays hidden until it is shown.
            _stampMark->raise();
            _stampMark->show();
        }
    }

private:
    // "已使用" in a round red stamp.
    class PropUsedStamp final : public QWidget {
    public:
        explicit PropUsedStamp(QWidget* parent) : QWidget(parent) {
            setObjectName(QStringLiteral("usedStamp"));
            setFixedSize(74, 51);
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QColor c = ws::red;
            // Partly transparent, so the text under the stamp can still be read.
            c.setAlpha(150);
            p.setPen(QPen(c, 1.6));
            // Moving the origin to the middle first makes the rotation turn the stamp about its
            // own centre. The rectangle of the oval and the text is laid around that point: -30 to
            // 30 across and -19 to 19 down.
            p.translate(width() / 2.0, height() / 2.0);
            // A negative angle turns counter-clockwise in Qt, so the stamp rises to the right.
            p.rotate(-18);
            p.drawEllipse(QRectF(-30, -19, 60, 38));
            p.setFont(pixelFont(13, true));
            p.drawText(QRectF(-30, -19, 60, 38), Qt::AlignCenter, QStringLiteral("已使用"));
        }
    };

    blocks::Card* _panel;
    wardrobe::WardrobePicture* _image;
    QLabel* _title;
    QLabel* _second;
    QLabel* _line;
    bool _stamp = false;
    QWidget* _stampMark = nullptr;
};

// The list wants a BoundRow, so the record panel is held as a child and not inherited. The small
// RowBody class gives the panel its parent and opens the protected set() to this row.
class UsageRecordCard final : public BoundRow<PageMineUsedCardsEntity> {
public:
    UsageRecordCard() {
        QVBoxLayout* v = blocks::columnOf(this);
        _row = new RowBody(this);
        v->addWidget(_row);
    }
    void bind(const PageMineUsedCardsEntity& r, int) override {
        // A usage record stands for one card, so the count is fixed at ×1; the received and shared
        // records print their Quantity. The stamp is switched on in this row type alone.
        _row->fill(ValueUtil::orEmpty(r.Image), ValueUtil::orEmpty(r.Title) + QStringLiteral("×1"),
                   QStringLiteral("使用时间：") + ValueUtil::orEmpty(r.UsedTimeTitle),
                   QStringLiteral("已自己使用") + ValueUtil::orEmpty(r.Title));
    }

private:
    class RowBody final : public PropRecordRow {
    public:
        explicit RowBody(QWidget* parent) : PropRecordRow("usageRecord", true) { setParent(parent); }
        void fill(const QString& a, const QString& b, const QString& c, const QString& d) { set(a, b, c, d); }
    };
    RowBody* _row;
};

class GetRecordCard final : public BoundRow<PageMineGetCardsEntity> {
public:
    GetRecordCard() {
        QVBoxLayout* v = blocks::columnOf(this);
        _row = new RowBody(this);
        v->addWidget(_row);
    }
    // A title T with Quantity 3 reads "T×3". The grey line comes from getRecordLine(), which
    // prefers the record's Remark.
    void bind(const PageMineGetCardsEntity& r, int) override {
        _row->fill(ValueUtil::orEmpty(r.Image),
                   ValueUtil::orEmpty(r.Title) + QStringLiteral("×") + ValueUtil::orEmpty(r.Quantity),
                   QStringLiteral("有效期:永久"), getRecordLine(r));
    }

private:
    class RowBody final : public PropRecordRow {
    public:
        explicit RowBody(QWidget* parent) : PropRecordRow("getRecord", false) { setParent(parent); }
        void fill(const QString& a, const QString& b, const QString& c, const QString& d) { set(a, b, c, d); }
    };
    RowBody* _row;
};

class ShareRecordCard final : public BoundRow<PageMineShareCardsEntity> {
public:
    ShareRecordCard() {
        QVBoxLayout* v = blocks::columnOf(this);
        _row = new RowBody(this);
        v->addWidget(_row);
    }
    // Laid out like the received record, with the line from shareRecordLine(), which names the
    // receiver.
    void bind(const PageMineShareCardsEntity& r, int) override {
        _row->fill(ValueUtil::orEmpty(r.Image),
                   ValueUtil::orEmpty(r.Title) + QStringLiteral("×") + ValueUtil::orEmpty(r.Quantity),
                   QStringLiteral("有效期:永久"), shareRecordLine(r));
    }

private:
    class RowBody final : public PropRecordRow {
    public:
        explicit RowBody(QWidget* parent) : PropRecordRow("shareRecord", false) { setParent(parent); }
        void fill(const QString& a, const QString& b, const QString& c, const QString& d) { set(a, b, c, d); }
    };
    RowBody* _row;
};

// Gives the three record lists the same options. T is the entity of a row and C the controller
// type whose pages the list shows; the two have to belong together.
template <class T, class C> QWidget* propRecordList(RowSpec<T> rows) {
    RefreshListOptions<T> o;
    o.isShowLoading = true;
    o.isShowMore = false;
    return buildRefreshList<T, C>(std::move(rows), std::move(o));
}

} // namespace

// ---- kinds ----

PropCardKind propCardKind(const PageMineCardsEntity& card) {
    // The comparison is exact and case-sensitive. Whatever is neither "vip" nor "design", a
    // missing Cate included, counts as a showcase card, so a new category has to be added here to
    // be handled differently.
    const QString cate = ValueUtil::orEmpty(card.Cate);
    if (cate == QLatin1String("vip"))
        return PropCardKind::Voucher;
    if (cate == QLatin1String("design"))
        return PropCardKind::Design;
    return PropCardKind::Showcase;
}

// Has two texts, one for the voucher and one for the rest. Design cards do not get this far, as
// the view's use() sends them to the OC picker.
QString propUseQuestion(PropCardKind kind) {
    return kind == PropCardKind::Voucher
               ? QStringLiteral("是否使用一张“VIP兑换券”，\n自己将获得一个月墨舟VIP身份")
               : QStringLiteral("是否使用一个“OC展柜分享卡”，\n自己将获得一个OC永久展柜");
}

// A Remark from the service replaces the composed line, unless it is empty or the literal text
// "null", which counts as missing. Otherwise the line is put together: time T, name N and id 88
// give "T “N”(ID:88)赠送", with the name run through truncateString() at 10.
QString getRecordLine(const PageMineGetCardsEntity& r) {
    if (!ValueUtil::orEmpty(r.Remark).isEmpty() && r.Remark != QLatin1String("null"))
        return ValueUtil::orEmpty(r.Remark);
    return ValueUtil::orEmpty(r.AccTimeTitle) + QStringLiteral(" “") +
           ValueUtil::truncateString(ValueUtil::orEmpty(r.FirstName), 10) + QStringLiteral("”(ID:") +
           ValueUtil::orEmpty(r.ShowMemberId) + QStringLiteral(")赠送");
}

// Same rule for Remark as in getRecordLine(); the composed line names the receiver: "T
// 分享给“N”(ID:88)".
QString shareRecordLine(const PageMineShareCardsEntity& r) {
    if (!ValueUtil::orEmpty(r.Remark).isEmpty() && r.Remark != QLatin1String("null"))
        return ValueUtil::orEmpty(r.Remark);
    return ValueUtil::orEmpty(r.AccTimeTitle) + QStringLiteral(" 分享给“") +
           ValueUtil::truncateString(ValueUtil::orEmpty(r.ToFirstName), 10) + QStringLiteral("”(ID:") +
           ValueUtil::orEmpty(r.ToShowMemberId) + QStringLiteral(")");
}

// ---- controllers ----

DressMinePropLogic::DressMinePropLogic(const RouteInfo& route) {
    // The index 1 in the route opens the records tab. A missing, unreadable or different value,
    // such as "abc" or "2", opens the cards.
    bool ok = false;
    const int index = routeParameter(route, QStringLiteral("index")).toInt(&ok);
    _tab = ok && index == 1 ? 1 : 0;
}

// Ignores an index outside the tabs and the tab already shown, so update() runs for real changes.
void DressMinePropLogic::setTab(int index) {
    if (index < 0 || index >= _tabs.size() || index == _tab)
        return;
    _tab = index;
    update();
}

// The base is set up before the first load, because loadData() reads the base's paging state.
void DressMinePropExperienceCardLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<PageMineCardsEntity>> DressMinePropExperienceCardLogic::getState() {
    return std::make_unique<PagingState<PageMineCardsEntity>>();
}

// Fetches the page the paging state points at and returns it to the paging base. An empty optional
// stands for a failed request.
QCoro::Task<std::optional<PagingData<PageMineCardsEntity>>> DressMinePropExperienceCardLogic::loadData() {
    const QPointer<DressMinePropExperienceCardLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEMINECARDS"), pagingState().pageIndex);
    std::optional<PagingData<PageMineCardsEntity>> page = co_await dressApi().pageMineCards(params);
    // The first-load flag is cleared even if the request failed, so the flag says that an answer
    // came and not that there are cards. If the controller is gone, its state is left alone;
    // `page` belongs to the coroutine and can still be returned.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The total arrives as text. It is trimmed and parsed, so " 12 " gives 12; text that is no number
// gives 0.
qint64 DressMinePropExperienceCardLogic::cardCount() const {
    bool ok = false;
    const qint64 n = pagingState().total.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Counts the cards that would be left after sharing the selection: a total of 5 with 2 selected
// shows 3. It has to be read again after each change of total or selection, which refreshChrome()
// does.
QString DressMinePropExperienceCardLogic::heading() const {
    return QStringLiteral("我的分享卡（") + QString::number(cardCount() - _selectedIds.size()) +
           QStringLiteral("）");
}

// Toggles a card: a first tap adds it, a second takes it out. `_titles` and `_selectedIds` must
// hold the same ids, because selection() looks up a title for each selected id, so they change
// together here and are cleared together after a share. A card without an id cannot be selected.
void DressMinePropExperienceCardLogic::updateSelectedList(const QString& id, const QString& title) {
    if (id.isEmpty())
        return;
    if (_titles.contains(id))
        _titles.remove(id);
    else
        _titles.insert(id, title);
    if (_selectedIds.contains(id))
        _selectedIds.removeAll(id);
    else
        _selectedIds.append(id);
    // update() reaches the view's heading and share bar; partialRefresh() is for the tiles, whose
    // marks are set in bind().
    update();
    partialRefresh();
}

// Pairs each selected id with its title for the share page. QVariantMap sorts by key, so the order
// of the taps is not kept.
QVariantMap DressMinePropExperienceCardLogic::selection() const {
    QVariantMap out;
    for (const QString& id : _selectedIds)
        out.insert(id, _titles.value(id));
    return out;
}

void DressMinePropExperienceCardLogic::toggleExpanded(const QString& id) {
    // remove() reports whether the id was there, so one call both tests for an unfolded card and
    // folds it; if nothing was removed, the card gets unfolded.
    if (!_expanded.remove(id))
        _expanded.insert(id);
    partialRefresh();
}

// Sends the selected cards to one friend and returns true once the service has confirmed it.
// Returns false without a request while another one is running or when nothing is selected.
QCoro::Task<bool> DressMinePropExperienceCardLogic::shareCards(QString memberId) {
    if (_busy || _selectedIds.isEmpty())
        co_return false;
    const QPointer<DressMinePropExperienceCardLogic> self(this);
    _busy = true;
    const std::optional<bool> done = co_await dressApi().shareCards(memberId, cardIds());
    if (!self)
        co_return false;
    self->_busy = false;
    // A missing answer counts as a refusal. The selection is kept, so the member can try again
    // without picking the cards anew.
    if (!done || !*done) {
        self->partialRefresh();
        co_return false;
    }
    spawn(self->refreshData());
    // The shared cards have left the member's hands, so their ids must not stay selected. update()
    // then brings the heading back to the full count and hides the share bar.
    self->_selectedIds.clear();
    self->_titles.clear();
    self->update();
    feedback().toast(QStringLiteral("赠送好友成功"), ToastKind::Info);
    // ShareRecordLogic listens for this event and reloads its list.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressPropShare, QStringLiteral("1")));
    co_return true;
}

// Uses a voucher or showcase card. One flag guards this method, usedDressCards() and shareCards(),
// so none of them can start while another waits for its answer.
QCoro::Task<bool> DressMinePropExperienceCardLogic::usedCards(QString cardId, bool isVip) {
    if (_busy)
        co_return false;
    const QPointer<DressMinePropExperienceCardLogic> self(this);
    _busy = true;
    // Makes the tiles read the busy flag, which switches their use buttons off during the request.
    partialRefresh();
    QVariantMap params;
    params.insert(QStringLiteral("cardId"), cardId);
    const std::optional<bool> done = co_await dressApi().usedCards(params);
    if (!self)
        co_return false;
    self->_busy = false;
    if (!done || !*done) {
        self->partialRefresh();
        co_return false;
    }
    // A voucher takes effect at once, so success is shown and the usage list told to reload. A
    // showcase card leads on to another page: showcaseUsed makes the card view open "/oc/add_oc".
    if (isVip) {
        feedback().toast(QStringLiteral("使用成功"), ToastKind::Info);
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressPropUsage, QStringLiteral("1")));
        spawn(self->refreshData());
    } else {
        spawn(self->refreshData());
        Q_EMIT self->showcaseUsed();
    }
    co_return true;
}

// Uses a design card through the same service call as usedCards(), with the chosen OC added as
// "ocid". There is no second page to go to, so success ends with the message, the usage event and
// a reload.
QCoro::Task<bool> DressMinePropExperienceCardLogic::usedDressCards(QString cardId, QString ocId) {
    if (_busy)
        co_return false;
    const QPointer<DressMinePropExperienceCardLogic> self(this);
    _busy = true;
    partialRefresh();
    QVariantMap params;
    params.insert(QStringLiteral("cardId"), cardId);
    params.insert(QStringLiteral("ocid"), ocId);
    const std::optional<bool> done = co_await dressApi().usedCards(params);
    if (!self)
        co_return false;
    self->_busy = false;
    if (!done || !*done) {
        self->partialRefresh();
        co_return false;
    }
    feedback().toast(QStringLiteral("使用成功"), ToastKind::Info);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressPropUsage, QStringLiteral("1")));
    spawn(self->refreshData());
    co_return true;
}

// 0 is used, 1 received and 2 shared, the order of the pills and of the stacked lists in the
// records view. Other values and the current one are ignored.
void DressMinePropHistoricalRecordsLogic::setIndex(int index) {
    if (index < 0 || index > 2 || index == _index)
        return;
    _index = index;
    update();
}

void UsageRecordLogic::onInit() {
    PagingController::onInit();
    // Reloads the list when a card was used on the other tab, since this controller lives as long
    // as the route and would otherwise keep its first answer.
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::dressPropUsage))
            spawn(refreshData());
    });
    spawn(refreshData());
}

void UsageRecordLogic::onClose() {
    // Cancelled before the base closes, so no event can start a reload on a controller that is
    // shutting down.
    _subscription.cancel();
    PagingController::onClose();
}

std::unique_ptr<PagingState<PageMineUsedCardsEntity>> UsageRecordLogic::getState() {
    return std::make_unique<PagingState<PageMineUsedCardsEntity>>();
}

QCoro::Task<std::optional<PagingData<PageMineUsedCardsEntity>>> UsageRecordLogic::loadData() {
    const QPointer<UsageRecordLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEMINEUSEDCARDS"), pagingState().pageIndex);
    std::optional<PagingData<PageMineUsedCardsEntity>> page = co_await dressApi().pageMineUsedCards(params);
    // As in the card list, the flag is cleared whether or not the request brought a page, provided
    // the controller is still there.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The received list starts with the route too: its container shows the loading view until a
// first page answered.
void GetRecordLogic::onInit() {
    // Unlike the used and shared lists it subscribes to no event: what the member does on this
    // page adds nothing to the received cards.
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<PageMineGetCardsEntity>> GetRecordLogic::getState() {
    return std::make_unique<PagingState<PageMineGetCardsEntity>>();
}

QCoro::Task<std::optional<PagingData<PageMineGetCardsEntity>>> GetRecordLogic::loadData() {
    const QPointer<GetRecordLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEMINEGETCARDS"), pagingState().pageIndex);
    std::optional<PagingData<PageMineGetCardsEntity>> page = co_await dressApi().pageMineGetCards(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void ShareRecordLogic::onInit() {
    PagingController::onInit();
    // The counterpart of the usage list, waiting for the event shareCards() emits.
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::dressPropShare))
            spawn(refreshData());
    });
    spawn(refreshData());
}

void ShareRecordLogic::onClose() {
    _subscription.cancel();
    PagingController::onClose();
}

std::unique_ptr<PagingState<PageMineShareCardsEntity>> ShareRecordLogic::getState() {
    return std::make_unique<PagingState<PageMineShareCardsEntity>>();
}

QCoro::Task<std::optional<PagingData<PageMineShareCardsEntity>>> ShareRecordLogic::loadData() {
    const QPointer<ShareRecordLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEMINESHARECARDS"), pagingState().pageIndex);
    std::optional<PagingData<PageMineShareCardsEntity>> page = co_await dressApi().pageMineShareCards(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the card list ----

DressMinePropExperienceCardView::DressMinePropExperienceCardView(DressMinePropExperienceCardLogic* logic,
                                                                 QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMinePropExperienceCardView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    _heading = wardrobeText(QString(), 15, ws::ink(), true, this, "cardHeading");
    _heading->setContentsMargins(16, 12, 16, 4);
    l->addWidget(_heading);
    if (_logic) {
        // The list keeps the callbacks made below, so they capture weak pointers in place of
        // `this` and the raw controller.
        const QPointer<DressMinePropExperienceCardLogic> owner = _logic;
        const QPointer<DressMinePropExperienceCardView> self(this);
        RefreshListOptions<PageMineCardsEntity> o;
        o.isShowLoading = true;
        // A tap on a row adds the card to the selection or takes it out; the buttons in the tile
        // have handlers of their own.
        o.onItemClick = [owner](const PageMineCardsEntity& card, int) {
            if (owner)
                owner->updateSelectedList(ValueUtil::orEmpty(card.id), ValueUtil::orEmpty(card.Title));
        };
        QWidget* list = buildRefreshList<PageMineCardsEntity, DressMinePropExperienceCardLogic>(
            RowSpec<PageMineCardsEntity>{[owner, self](int) -> BoundRow<PageMineCardsEntity>* {
                return new ExperienceCard(owner, self);
            }},
            std::move(o));
        list->setObjectName(QStringLiteral("cardList"));
        l->addWidget(list, 1);
        // The step to the next page is taken by the view, so the controller needs no knowledge of
        // navigation. With `this` as context the connection ends together with the view.
        connect(_logic.data(), &DressMinePropExperienceCardLogic::showcaseUsed, this,
                [] { navigation().toNamed(QStringLiteral("/oc/add_oc")); });
    }
    auto* bottom = new QWidget(this);
    QHBoxLayout* bh = blocks::rowOf(bottom, 0, QMargins(16, 8, 16, 16));
    QPushButton* giveButton =
        wardrobe::pillButton(QStringLiteral("分享给好友"), ws::red, ws::onRed, QSize(300, 44), bottom);
    giveButton->setObjectName(QStringLiteral("cardGive"));
    // pillButton() was given 300 by 44. These calls lift the limits on the width so that the
    // button fills the row, while the height stays fixed.
    giveButton->setMinimumWidth(0);
    giveButton->setMaximumWidth(QWIDGETSIZE_MAX);
    giveButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(giveButton, &QPushButton::clicked, this, [this] { this->give(); });
    bh->addWidget(giveButton);
    // Points at the whole bottom strip and not at the button, so hiding it frees the margins as
    // well.
    _give = bottom;
    l->addWidget(bottom);
    if (_logic) {
        // Followed twice: plain updates report a changed selection, and those under refreshId
        // report changed paging data. Heading and share bar depend on both.
        follow(_logic.data(), this, [this] { refreshChrome(); });
        follow(
            _logic.data(), this, [this] { refreshChrome(); }, _logic->pagingState().refreshId);
    }
    refreshChrome();
}

// The heading shows when at least one card is loaded, the share bar when at least one is selected.
void DressMinePropExperienceCardView::refreshChrome() {
    const bool any = _logic && !_logic->pagingState().dataList.isEmpty();
    _heading->setVisible(any);
    if (_logic)
        _heading->setText(_logic->heading());
    _give->setVisible(_logic && !_logic->selectedIds().isEmpty());
}

// Picks the way a card is used: a design card goes through the OC picker, the other two through a
// confirmation. Nothing happens while a request is running.
void DressMinePropExperienceCardView::use(const PageMineCardsEntity& card) {
    if (!_logic || _logic->busy())
        return;
    // Id and kind are taken before the coroutine starts, because `card` refers to the tile's copy,
    // which may change during the wait.
    const QString id = ValueUtil::orEmpty(card.id);
    const PropCardKind kind = propCardKind(card);
    if (kind == PropCardKind::Design)
        spawn(useDesignCard(_logic, id));
    else
        spawn(useAfterQuestion(_logic, QPointer<QWidget>(this), id, kind));
}

void DressMinePropExperienceCardView::give() {
    spawn(giveToFriend(_logic));
}

// ---- the records tab ----

DressMinePropHistoricalRecordsView::DressMinePropHistoricalRecordsView(
    DressMinePropHistoricalRecordsLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMinePropHistoricalRecordsView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    auto* pills = new QWidget(this);
    fillBackground(pills, ws::card());
    QHBoxLayout* ph = blocks::rowOf(pills, 0, QMargins(16, 10, 16, 10));
    // The position of a label is the index given to setIndex(), so this order has to match the
    // order in which the lists are added below.
    const QStringList labels{QStringLiteral("使用记录"), QStringLiteral("获取记录"),
                             QStringLiteral("分享记录")};
    for (int i = 0; i < labels.size(); ++i) {
        QPushButton* pill = wardrobe::pillButton(labels.at(i), ws::chip(), ws::ink(), QSize(84, 30), pills);
        pill->setObjectName(QStringLiteral("recordPill"));
        // `i` is captured by value; a reference would point at a loop variable that is gone by the
        // time of the click.
        connect(pill, &QPushButton::clicked, this, [this, i] {
            if (_logic)
                _logic->setIndex(i);
        });
        // One stretch before each pill and one after the last give four equal gaps around the
        // three pills.
        ph->addStretch(1);
        ph->addWidget(pill);
        _pills.append(pill);
    }
    ph->addStretch(1);
    l->addWidget(pills);
    _lists = new QStackedWidget(this);
    // Used, received, shared: the same order as the labels.
    _lists->addWidget(propRecordList<PageMineUsedCardsEntity, UsageRecordLogic>(rowsOf<UsageRecordCard>()));
    _lists->addWidget(propRecordList<PageMineGetCardsEntity, GetRecordLogic>(rowsOf<GetRecordCard>()));
    _lists->addWidget(propRecordList<PageMineShareCardsEntity, ShareRecordLogic>(rowsOf<ShareRecordCard>()));
    l->addWidget(_lists, 1);
    // Brings page and pills in line with the controller. Without a controller the first list
    // shows.
    const auto show = [this] {
        const int index = _logic ? _logic->index() : 0;
        _lists->setCurrentIndex(index);
        // All pills get a full style sheet each time, so the one left behind loses its red. The
        // radius of 15 is half the pill's height of 30, which rounds the ends completely.
        for (int i = 0; i < _pills.size(); ++i)
            _pills.at(i)->setStyleSheet(
                QString(QStringLiteral("QPushButton{background:") + ws::chip().name() +
                        QStringLiteral(";color:") + (i == index ? ws::red : ws::ink()).name() +
                        QStringLiteral(";border:none;border-radius:15px;font-size:13px;}")));
    };
    if (_logic)
        follow(_logic.data(), this, show);
    // Sets the starting state, since the pills are not marked before the first run.
    show();
}

// ---- the page ----

DressMinePropView::DressMinePropView(DressMinePropLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMinePropView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("我的物品"), this));
    _tabs = new wardrobe::WardrobeTabs(_logic ? _logic->tabs() : QStringList(), 32, this);
    l->addWidget(_tabs);
    _pages = new QStackedWidget(this);
    // Page 0 holds the cards and page 1 the records, the same numbers DressMinePropLogic uses for
    // its tabs.
    _pages->addWidget(
        new DressMinePropExperienceCardView(di().find<DressMinePropExperienceCardLogic>(), _pages));
    _pages->addWidget(
        new DressMinePropHistoricalRecordsView(di().find<DressMinePropHistoricalRecordsLogic>(), _pages));
    l->addWidget(_pages, 1);
    // A tap changes the controller alone; tab bar and page then follow through `show`, so both are
    // always set from the same index.
    connect(_tabs, &wardrobe::WardrobeTabs::tapped, this, [this](int index) {
        if (_logic)
            _logic->setTab(index);
    });
    const auto show = [this] {
        const int index = _logic ? _logic->tab() : 0;
        _tabs->setCurrent(index);
        _pages->setCurrentIndex(index);
    };
    if (_logic)
        follow(_logic.data(), this, show);
    // Applies the tab the controller took from the route, so a route with index 1 opens on the
    // records.
    show();
}

} // namespace kavri

#include "moc_dress_mine_prop.cpp"
