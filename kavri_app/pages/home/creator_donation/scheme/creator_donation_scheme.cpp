/*
 * Draws one card per scheme and turns its buttons into server calls. Hiding, sorting, deleting and
 * renaming pass a confirmation dialog, then a small free coroutine that holds the controller
 * weakly, then a controller method that awaits walletApi() and stops unless the answer is a
 * definite true. After a yes the controller loads the list again, or for hiding changes one row
 * and refreshes in place, and the cards are bound anew. The scheme name is shared state: the
 * free-amount card writes it into the controller as it is typed, and onSave() reads it there, not
 * from the field.
 */
#include "kavri_app/pages/home/creator_donation/scheme/creator_donation_scheme.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

const PageRegistered kDonationSchemeView =
    registerPage<CreatorDonationSchemeView, CreatorDonationSchemeLogic>(
        PageName::CreatorDonationSchemeView, BindingName::CreatorDonationSchemeBinding);

// Measured with characterCount(), not QString::size(), so a text over the limit has to be cut with
// firstCharacters() to keep to the same way of counting.
constexpr int kSchemeNameLimit = 500;

// The text is forced to plain because QLabel's automatic format would render a title that looks
// like HTML as rich text. Without a name the object name stays empty.
QLabel* schemeLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                   const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// The 18px radius is half of the 36px minimum height, which gives round ends; change the two
// together.
QPushButton* schemeButton(const QString& text, bool filled, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{border-radius:18px;font-size:14px;padding:0 18px;") +
                (filled ? QString(QStringLiteral("border:none;background:") + vs::accent.name() +
                                  QStringLiteral(";color:") + vs::onAccent.name())
                        : QString(QStringLiteral("background:transparent;border:1px solid ") +
                                  vs::accent.name() + QStringLiteral(";color:") + vs::accent.name())) +
                QStringLiteral(";}")));
    return b;
}

// A scheme whose sponsors could not be counted is offered for deleting as one without: the
// server refuses to delete one that has any.
bool schemeNoSponsors(const PageManageTippingModel& s) {
    return s.Total.valueOr(0) == 0;
}

// This and the coroutines below are free functions taking their arguments by value, so the
// coroutine frame owns copies. A coroutine lambda would reach its captures through the closure,
// which may be gone with the dialog while the request is still running. A controller that no
// longer exists turns the call into nothing.
QCoro::Task<void> hideScheme(QPointer<CreatorDonationSchemeLogic> logic, int index, QString id,
                             QString value) {
    if (logic)
        co_await logic->setHide(index, std::move(id), std::move(value));
}
QCoro::Task<void> sortScheme(QPointer<CreatorDonationSchemeLogic> logic, QString id, QString direction) {
    if (logic)
        co_await logic->sortTipping(std::move(id), std::move(direction));
}
QCoro::Task<void> removeScheme(QPointer<CreatorDonationSchemeLogic> logic, QString id) {
    if (logic)
        co_await logic->removeTipping(std::move(id));
}
QCoro::Task<void> renameScheme(QPointer<CreatorDonationSchemeLogic> logic, QString id) {
    if (logic)
        co_await logic->onSave(std::move(id));
}
// An empty tid opens the editor without a scheme, for adding one; otherwise the id goes along as a
// route parameter. The await lasts until the editor returns, so the controller is tested only
// afterwards. An invalid result reads as false, and leaving the editor without one loads nothing.
QCoro::Task<void> editScheme(QPointer<CreatorDonationSchemeLogic> logic, QString tid) {
    const QString route =
        tid.isEmpty() ? QStringLiteral("/publish/creatorDonation")
                      : routeText(QStringLiteral("/publish/creatorDonation"), {{QStringLiteral("tid"), tid}});
    const QVariant saved = co_await toNamedForResult(route);
    if (logic && saved.toBool())
        co_await logic->refreshData();
}

// The new value is settled from the row as it was when the card was bound, before the dialog
// opens. Only copied strings go into the callback, because s refers to the caller's record and
// need not outlive this function.
void askHide(QWidget* from, QPointer<CreatorDonationSchemeLogic> logic, int index,
             const PageManageTippingModel& s) {
    const CreatorDonationSchemeView::HideQuestion q =
        CreatorDonationSchemeView::hideQuestion(s.IsHide.value_or(QString()));
    const QString id = s.id.value_or(QString());
    const QString value = q.value;
    showConfirmContentDialog(from, q.title, q.content,
                             [logic, index, id, value] { spawn(hideScheme(logic, index, id, value)); });
}

// The head: price or "自选金额", the suffix, and the hidden mark.
QWidget* schemeHead(const QString& main, const QString& suffix, bool hidden, QWidget* parent) {
    auto* head = new QWidget(parent);
    QHBoxLayout* h = blocks::rowOf(head, 4);
    h->addWidget(schemeLine(main, 22, vs::ink(), true, head, "schemePrice"), 0, Qt::AlignBottom);
    h->addWidget(schemeLine(suffix, 13, vs::secondary(), false, head, "schemeSuffix"), 0, Qt::AlignBottom);
    h->addStretch(1);
    auto* mark = new AssetIcon(QStringLiteral("assets/images/icon_dress_collect_sort_invisible.png"),
                               QSize(22, 22), std::nullopt, head);
    mark->setObjectName(QStringLiteral("schemeHidden"));
    mark->setVisible(hidden);
    h->addWidget(mark);
    return head;
}

// One scheme, drawn anew on every bind (a handful of rows).
class SchemeRow final : public BoundRow<PageManageTippingModel> {
public:
    explicit SchemeRow(QPointer<CreatorDonationSchemeLogic> logic) : _logic(logic) {
        setObjectName(QStringLiteral("schemeRow"));
        // Installs the row's own layout, which bind() relies on through layout(); it holds the one
        // card that bind() replaces.
        blocks::columnOf(this, 0, QMargins(12, 6, 12, 6));
    }
    void bind(const PageManageTippingModel& s, int index) override {
        // The connections made while binding use the card's own buttons and field as context, so
        // they end when the old card is destroyed and do not pile up from one bind to the next.
        if (_card)
            blocks::retire(_card);
        _card = new blocks::Card(vs::card(), this, vs::cardRadius);
        layout()->addWidget(_card);
        QVBoxLayout* v = blocks::columnOf(_card, 8, QMargins(16, 14, 16, 14));
        const bool hidden = s.IsHide.value_or(QString()) == QLatin1String("1");
        const QString id = s.id.value_or(QString());
        const QPointer<CreatorDonationSchemeLogic> logic = _logic;
        // Any other kind, a missing one included, is drawn as a priced scheme.
        if (s.Cate.value_or(QString()) == QLatin1String("default"))
            bindFreeAmount(v, s, index, hidden, id, logic);
        else
            bindScheme(v, s, index, hidden, id, logic);
        // Qt does not show a child at once when it is created under a parent that is already
        // visible, so a row bound again needs this call.
        _card->show();
    }

private:
    void bindFreeAmount(QVBoxLayout* v, const PageManageTippingModel& s, int index, bool hidden,
                        const QString& id, const QPointer<CreatorDonationSchemeLogic>& logic) {
        setProperty("kind", QStringLiteral("default"));
        v->addWidget(schemeHead(QStringLiteral("自选金额"), QStringLiteral("/月"), hidden, _card));
        auto* field = new EmojiPlainEdit(_card);
        field->setObjectName(QStringLiteral("schemeName"));
        field->setPlaceholderText(QStringLiteral("介绍一下你的赞助方案吧~"));
        field->setText(s.Title.value_or(QString()));
        field->setFixedHeight(88);
        // Seeds the controller with the title the server sent, so that saving works on this name
        // even before anything is typed. The field was filled before textChanged is connected, so
        // the handler below does not do this. Each bind of this card therefore sets the
        // controller's name back to the record's title.
        if (logic)
            logic->setNameText(field->text());
        // Takes the text over into the controller on every change, cut to the limit. With 503
        // characters the first 500 are put back; a textChanged raised by that finds 500, which is
        // not more than the limit, so the handler cannot loop. The cursor is moved to the end
        // because replacing the text does not keep it where the member was typing.
        QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, logic] {
            QString text = field->text();
            if (characterCount(text) > kSchemeNameLimit) {
                text = firstCharacters(text, kSchemeNameLimit);
                field->setText(text);
                field->moveCursor(QTextCursor::End);
            }
            if (logic)
                logic->setNameText(text);
        });
        v->addWidget(field);
        auto* radios = new QHBoxLayout;
        radios->setSpacing(16);
        // The position is read from the row index alone: index 0 shows "置顶" as selected, and any
        // other, say 3, shows "置底".
        const bool first = index == 0;
        const struct {
            const char* text;
            bool selected;
            const char* name;
        } items[] = {
            {"置顶", first, "schemeTop"}, {"置底", !first, "schemeBottom"}, {"隐藏", hidden, "schemeHide"}};
        // These are plain buttons with the dot as part of their text, so a click does not move the
        // mark. It moves when the row is bound again after the server's yes, and a cancelled
        // dialog leaves nothing to undo.
        for (const auto& item : items) {
            auto* b = new QPushButton((item.selected ? QStringLiteral("● ") : QStringLiteral("○ ")) +
                                          QString::fromUtf8(item.text),
                                      _card);
            b->setObjectName(QLatin1String(item.name));
            b->setProperty("selected", item.selected);
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:14px;color:") +
                                     (item.selected ? vs::accent : vs::secondary()).name() +
                                     QStringLiteral(";}")));
            radios->addWidget(b);
            const QString which = QLatin1String(item.name);
            // A copy, since s is a reference into the bound data and the click comes later, when
            // the list may have been loaded again.
            const PageManageTippingModel record = s;
            // "隐藏" responds in both states, because askHide() asks for the opposite of the current
            // one. "置顶" and "置底" respond only while not selected, so no request is sent for a
            // position the scheme already has.
            QObject::connect(b, &QPushButton::clicked, b, [this, which, first, id, index, record, logic] {
                if (which == QLatin1String("schemeHide")) {
                    askHide(this, logic, index, record);
                } else if (which == QLatin1String("schemeTop") && !first) {
                    showConfirmDialog(this, QStringLiteral("确认置顶方案？"),
                                      [logic, id] { spawn(sortScheme(logic, id, QStringLiteral("top"))); });
                } else if (which == QLatin1String("schemeBottom") && first) {
                    showConfirmDialog(this, QStringLiteral("确认置底方案？"), [logic, id] {
                        spawn(sortScheme(logic, id, QStringLiteral("bottom")));
                    });
                }
            });
        }
        radios->addStretch(1);
        v->addLayout(radios);
        QPushButton* save = schemeButton(QStringLiteral("保存"), true, "schemeSave", _card);
        const QString title = s.Title.value_or(QString());
        // The comparison is exact and untrimmed, so an added trailing space counts as a change.
        // Only the id is passed on: onSave() takes the name from the controller, and it is also
        // there, after the confirmation, that a blank name is refused.
        QObject::connect(save, &QPushButton::clicked, save, [this, field, title, id, logic] {
            if (field->text() == title) {
                feedback().toast(QStringLiteral("方案名称之前的方案名相同"), ToastKind::Info);
                return;
            }
            showConfirmDialog(this, QStringLiteral("是否修改方案名称"),
                              [logic, id] { spawn(renameScheme(logic, id)); });
        });
        v->addWidget(save);
    }

    void bindScheme(QVBoxLayout* v, const PageManageTippingModel& s, int index, bool hidden,
                    const QString& id, const QPointer<CreatorDonationSchemeLogic>& logic) {
        setProperty("kind", s.Cate.value_or(QString()));
        // Only "alone" is paid once; every other kind is labelled per month.
        const bool once = s.Cate.value_or(QString()) == QLatin1String("alone");
        v->addWidget(schemeHead(money::shownAsSentWith(u"¥", s.Price),
                                once ? QStringLiteral("/次") : QStringLiteral("/月"), hidden, _card));
        v->addWidget(schemeLine(s.Title.value_or(QString()), 15, vs::ink(), true, _card, "schemeTitle"));
        if (s.options && !s.options->isEmpty()) {
            for (const InfoTippingOption& o : *s.options)
                v->addWidget(schemeLine(o.OptionTitle.value_or(QString()), 13, vs::secondary(), false, _card,
                                        "schemeRight"));
        } else {
            v->addSpacing(12);
        }
        // The two sets of actions exclude each other: a Total of 0 or none gives delete and edit,
        // while a Total of 3 gives the hide button and the sponsor count.
        if (schemeNoSponsors(s)) {
            auto* actions = new QHBoxLayout;
            actions->setSpacing(12);
            QPushButton* remove = schemeButton(QStringLiteral("删除"), false, "schemeDelete", _card);
            QPushButton* edit = schemeButton(QStringLiteral("编辑"), true, "schemeEdit", _card);
            QObject::connect(remove, &QPushButton::clicked, remove, [this, logic, id] {
                showConfirmDialog(this, QStringLiteral("确认删除方案？"),
                                  [logic, id] { spawn(removeScheme(logic, id)); });
            });
            QObject::connect(edit, &QPushButton::clicked, edit,
                             [logic, id] { spawn(editScheme(logic, id)); });
            actions->addWidget(remove, 1);
            actions->addWidget(edit, 1);
            v->addLayout(actions);
        } else {
            // A visible scheme gets the filled "隐藏", a hidden one the outlined "取消隐藏".
            QPushButton* hide = schemeButton(hidden ? QStringLiteral("取消隐藏") : QStringLiteral("隐藏"),
                                             !hidden, "schemeHideButton", _card);
            const PageManageTippingModel record = s;
            QObject::connect(hide, &QPushButton::clicked, hide,
                             [this, logic, index, record] { askHide(this, logic, index, record); });
            v->addWidget(hide);
            QLabel* count = schemeLine(counts::shownWith(u"当前发电人数 ", s.Total, u"人"), 12, vs::muted(),
                                       false, _card, "schemeSponsors");
            count->setAlignment(Qt::AlignCenter);
            v->addWidget(count);
        }
    }

    QPointer<CreatorDonationSchemeLogic> _logic;
    QWidget* _card = nullptr;
};

} // namespace

// ---- the controller ----

void CreatorDonationSchemeLogic::onInit() {
    // The base is set up before the first load is started. The load is spawned, not awaited, so
    // this returns before any row has arrived.
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<PageManageTippingModel>> CreatorDonationSchemeLogic::getState() {
    return std::make_unique<PagingState<PageManageTippingModel>>();
}

// The page number is read before the request goes out. The first-load mark is cleared whether or
// not a page came, so a failed load ends that state too. If the controller is gone by then, the
// state is left alone and the answer is merely handed back.
QCoro::Task<std::optional<PagingData<PageManageTippingModel>>> CreatorDonationSchemeLogic::loadData() {
    const QPointer<CreatorDonationSchemeLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEMANAGETIPPING"), pagingState().pageIndex);
    std::optional<PagingData<PageManageTippingModel>> page = co_await walletApi().pageManageTipping(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// No answer and a refusal both end in false with the list untouched. The guard is tested before
// any member is used, because the controller can be destroyed during the await; the other changing
// methods follow the same pattern.
QCoro::Task<bool> CreatorDonationSchemeLogic::removeTipping(QString id) {
    const QPointer<CreatorDonationSchemeLogic> self(this);
    const std::optional<bool> done = co_await walletApi().removeTipping(id);
    if (!self || !done || !*done)
        co_return false;
    co_await refreshData();
    co_return true;
}

QCoro::Task<bool> CreatorDonationSchemeLogic::setHide(int index, QString id, QString value) {
    const QPointer<CreatorDonationSchemeLogic> self(this);
    const std::optional<bool> done = co_await walletApi().hideTipping(id, value);
    if (!self || !done || !*done)
        co_return false;
    // Fetched only after the await, so it is the list as it stands now. If row 2 has become
    // another scheme meanwhile, the id decides, not the index.
    QList<PageManageTippingModel>& rows = pagingState().dataList;
    // The row the card stood for, also when the list moved meanwhile.
    if (index < 0 || index >= rows.size() || rows.at(index).id != id)
        index = int(
            std::find_if(rows.cbegin(), rows.cend(),
                         [&id](const PageManageTippingModel& r) { return r.id.value_or(QString()) == id; }) -
            rows.cbegin());
    // When the id is no longer in the list, the search ends at rows.size() and this test fails, so
    // nothing is written. The result is still true, since the server did accept the change.
    if (index >= 0 && index < rows.size()) {
        rows[index].IsHide = value;
        partialRefresh();
    }
    co_return true;
}

// Loads the list again instead of moving the row here, because the card derives its position mark
// from the row index.
QCoro::Task<bool> CreatorDonationSchemeLogic::sortTipping(QString id, QString direction) {
    const QPointer<CreatorDonationSchemeLogic> self(this);
    const std::optional<bool> done = co_await walletApi().sortTipping(id, direction);
    if (!self || !done || !*done)
        co_return false;
    co_await refreshData();
    co_return true;
}

QCoro::Task<bool> CreatorDonationSchemeLogic::onSave(QString id) {
    // Trimming serves the test only; the name is sent with its outer spaces.
    if (_name.trimmed().isEmpty()) {
        feedback().toast(QStringLiteral("请输入方案名称"), ToastKind::Info);
        co_return false;
    }
    // The name is copied before the request, so typing while it is under way does not alter what
    // is sent.
    const QString name = _name;
    const QPointer<CreatorDonationSchemeLogic> self(this);
    const std::optional<bool> done = co_await walletApi().modifyDefaultTipping(id, name);
    if (!self || !done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("修改成功"), ToastKind::Success);
    co_await refreshData();
    co_return true;
}

// ---- the page ----

CreatorDonationSchemeView::HideQuestion CreatorDonationSchemeView::hideQuestion(const QString& isHide) {
    // Everything except "1", an empty value included, counts as visible. So "1" leads to the
    // question about showing and sends "0", and an empty value leads to the one about hiding and
    // sends "1".
    if (isHide == QLatin1String("1"))
        return {QStringLiteral("确认取消隐藏方案？"),
                QStringLiteral("取消隐藏后该方案将重新在主页展示，新用户可以发现并发电支持"),
                QStringLiteral("0")};
    return {QStringLiteral("确认隐藏方案？"),
            QStringLiteral("隐藏后该方案将不在主页显示，不影响已发电的用户"), QStringLiteral("1")};
}

CreatorDonationSchemeView::CreatorDonationSchemeView(CreatorDonationSchemeLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("creatorDonationSchemeView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(blocks::titleBarWithAction(
        QStringLiteral("发电方案"), QStringLiteral("＋"), QStringLiteral("schemeAdd"),
        [this] { openEditor(QString()); }, this));
    // Without a controller the page consists of its title bar alone.
    if (!_logic)
        return;
    RefreshListOptions<PageManageTippingModel> o;
    o.isShowLoading = false;
    // The row factory is called when the list needs rows, after this constructor may have
    // returned, so it captures a guarded pointer by value and passes it to each row.
    const QPointer<CreatorDonationSchemeLogic> owner = _logic;
    QWidget* list = buildRefreshList<PageManageTippingModel, CreatorDonationSchemeLogic>(
        RowSpec<PageManageTippingModel>{
            [owner](int) -> BoundRow<PageManageTippingModel>* { return new SchemeRow(owner); }},
        std::move(o));
    list->setObjectName(QStringLiteral("schemeList"));
    l->addWidget(list, 1);
}

void CreatorDonationSchemeView::openEditor(const QString& tid) {
    spawn(editScheme(_logic, tid));
}

} // namespace kavri

#include "moc_creator_donation_scheme.cpp"
