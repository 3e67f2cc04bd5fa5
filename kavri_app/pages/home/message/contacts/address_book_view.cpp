/*
 * Draws the address book held by an AddressBookLogic and turns taps into calls on it: a list of
 * group headers, contacts and load-more rows, a reorder view, menu sheets, and a chooser that
 * moves a contact to another group. The logic's updates come back through follow(): the list id
 * flattens the groups into entries and reloads the list, while the sort and mode ids rebuild the
 * reorder rows and the mode id also switches the stacked pages. Callbacks that wait for a later
 * tap hold QPointers to the view or the logic and do nothing once it is gone.
 */
#include "kavri_app/pages/home/message/contacts/address_book_view.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavri {

namespace {

// Must spell a missing id as the logic does, because the result is handed to foldItem and compared
// with expandedGroupId.
QString groupIdOf(const ContactGroup& g) {
    return g.id.value_or(QStringLiteral("null"));
}

// The drop arrow drawn in code: a chevron, pointing down when closed and up (turned half a turn)
// when open.
void paintDropArrow(QPainter& p, const QRectF& box, double turn, const QColor& color) {
    p.save();
    // The origin moves to the box's centre before the rotation, so the chevron turns on the spot.
    // The save and restore around it keep the caller's later text upright.
    p.translate(box.center());
    p.rotate(turn);
    QPen pen(color, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double s = box.width() / 4;
    // For the 22 px box s is 5.5, so the line runs from (-5.5, -2.75) down to (0, 2.75) and up to
    // (5.5, -2.75); at 180 degrees it is upside down.
    p.drawPolyline(QPolygonF({QPointF(-s, -s / 2), QPointF(0, s / 2), QPointF(s, -s / 2)}));
    p.restore();
}

// A group's header: a low plain row for the default group, a card row with the arrow, the name
// and the count for the others.
class GroupHeaderRow final : public ChatTapBox {
public:
    GroupHeaderRow() { setCursor(Qt::PointingHandCursor); }
    void bind(const ContactGroup& g, bool open) {
        // The same group opening or closing turns its arrow; a recycled row just shows its state.
        const bool turns = _g.id == g.id && _open != open;
        _g = g;
        _open = open;
        // Ends a turn still under way before another starts, so two animations never drive _turn
        // at once. The QPointer is null when there is none, and deleting null does nothing.
        delete _turning;
        if (turns) {
            _turning = new QVariantAnimation(this);
            _turning->setDuration(500);
            // Opening runs from 0 to 180 degrees and closing runs back. Each step only stores the
            // angle and asks for a repaint; paintEvent does the drawing.
            _turning->setStartValue(open ? 0.0 : 180.0);
            _turning->setEndValue(open ? 180.0 : 0.0);
            connect(_turning, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                _turn = v.toDouble();
                update();
            });
            _turning->start();
        } else {
            _turn = open ? 180.0 : 0.0;
        }
        // Decided on every bind, because a recycled row can go from the default group to another
        // one. sizeHint depends on it (29 or 39 px), which is why updateGeometry has to follow.
        _default = groupIdOf(g) == QLatin1String("0");
        setObjectName(_default ? QStringLiteral("defaultGroupHeader") : QStringLiteral("groupHeader"));
        setProperty("groupId", groupIdOf(g));
        setFill(_default ? std::nullopt : std::optional<QColor>(chat_colors::surface()), 0);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override { return {200, _default ? 29 : 39}; }

protected:
    void paintEvent(QPaintEvent* e) override {
        ChatTapBox::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        int x = 16;
        if (!_default) {
            // In a 39 px row the arrow's top is at (39 - 22) / 2 = 8.5, and the name then starts
            // at 16 + 22 + 6 = 44. SortRow uses the same figures, so the names stand in the same
            // column in both views.
            paintDropArrow(p, QRectF(x, (height() - 22) / 2.0, 22, 22), _turn,
                           _open ? themePrimary() : chat_colors::offlineGrey);
            x += 22 + 6;
        }
        const QFont bold = pixelFont(14, true);
        p.setFont(bold);
        p.setPen(chat_colors::text());
        const QString name = ValueUtil::shownText(_g.Name);
        // The name's measured width also places the count, which begins 10 px after it. The
        // default group shows its name alone and returns before that.
        const int w = QFontMetrics(bold).horizontalAdvance(name);
        p.drawText(QRect(x, 0, w + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        if (_default)
            return;
        const QString count =
            ValueUtil::shownText(_g.Count).isEmpty() ? QStringLiteral("0") : ValueUtil::shownText(_g.Count);
        p.setFont(pixelFont(12, true));
        p.setPen(chat_colors::secondaryText());
        p.drawText(QRect(x + w + 10, 0, 80, height()), Qt::AlignLeft | Qt::AlignVCenter, count);
    }

private:
    ContactGroup _g;
    bool _open = false;
    bool _default = false;
    double _turn = 0;
    QPointer<QVariantAnimation> _turning;
};

// A contact's row with two tap targets: the avatar has its own tap box and opens the member's
// detail page, while the rest of the row opens the chat through the onTap that the adapter sets.
class ContactRow final : public ChatTapBox {
public:
    ContactRow() {
        setObjectName(QStringLiteral("contactRow"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(60);
        _avatarTap = new ChatTapBox(this);
        _avatarTap->setObjectName(QStringLiteral("contactAvatar"));
        _avatarTap->setGeometry(16, 10, 40, 40);
        (new QVBoxLayout(_avatarTap))->setContentsMargins(0, 0, 0, 0);
    }
    // Fills a new or recycled row. Everything that depends on the contact is set again here, the
    // avatar's tap included, so nothing of the previously bound contact remains.
    void bind(const ContactModel& c) {
        _contact = c;
        setProperty("contactId", ValueUtil::shownText(c.id));
        setFill(chat_colors::surface(), 0);
        // The picture view is built anew for each contact. Deleting the old one also takes it out
        // of the tap box's layout, which therefore holds at most one.
        delete _avatar;
        LoadStateBuilder states;
        states.width = states.height = 40;
        _avatar = new NetworkImageView(
            ImageSource(cards::pictureAddress(ValueUtil::shownText(c.mbr_Pic)), 1, 80), states, _avatarTap);
        _avatar->setFixedSize(40, 40);
        // A radius of 20 on a 40 px square makes the picture a circle.
        _avatar->setRadii(CornerRadii::all(20));
        // The picture covers the whole tap box and would take the mouse presses itself;
        // transparent to them, it lets them reach _avatarTap.
        _avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        _avatarTap->layout()->addWidget(_avatar);
        const QString uid = ValueUtil::shownText(c.ToMemberId);
        // The id is captured by value, so the tap does not depend on the row's fields.
        _avatarTap->onTap = [uid] {
            navigation().toNamed(QStringLiteral("/painter/detail?id=") + uid + QStringLiteral("&timeTag=") +
                                 UtilsHelper::currentTimeMillis());
        };
        update();
    }
    const ContactModel& contact() const { return _contact; }
    QSize sizeHint() const override { return {200, 60}; }

protected:
    void paintEvent(QPaintEvent* e) override {
        ChatTapBox::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont small = pixelFont(10);
        const QString time = ValueUtil::shownText(_contact.LastTimeTitle);
        // The time is measured first, because the name gets only the width that is left over.
        const int timeW = QFontMetrics(small).horizontalAdvance(time);
        p.setFont(small);
        p.setPen(chat_colors::secondaryText());
        p.drawText(QRect(width() - 16 - timeW, 0, timeW, height()), Qt::AlignRight | Qt::AlignVCenter, time);
        const bool online = ValueUtil::shownText(_contact.IsOnline) == QLatin1String("1");
        const QFont name = pixelFont(15, true);
        // The name starts after the 16 px margin, the 40 px avatar and a 10 px gap. In a row 375
        // px wide with a 40 px time it gets 375 - 66 - 40 - 26 = 243 px, the 26 being the right
        // margin and a 10 px gap. The max keeps a very narrow row from giving a negative width.
        const int left = 66, nameW = std::max(0, width() - left - timeW - 26);
        p.setFont(name);
        p.setPen(chat_colors::text());
        // An offline contact's name is centred in the full height; an online one's moves up into a
        // 22 px band to leave room for the status line.
        emoji::drawText(
            p, QRect(left, online ? 10 : 0, nameW, online ? 22 : height()), Qt::AlignLeft | Qt::AlignVCenter,
            emoji::elidedText(QFontMetrics(name), name, ValueUtil::shownText(_contact.mbr_FirstName),
                              Qt::ElideRight, nameW));
        if (!online)
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(chat_colors::onlineGreen);
        // The dot spans 39 to 45 and the text beside it 34 to 50, so both are centred on 42.
        p.drawEllipse(QRectF(left, 39, 6, 6));
        p.setFont(small);
        p.setPen(chat_colors::secondaryText());
        p.drawText(QRect(left + 10, 34, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("在线"));
    }

private:
    ContactModel _contact;
    ChatTapBox* _avatarTap;
    QPointer<NetworkImageView> _avatar;
};

// The last row of a group that has further pages; the adapter makes its tap fetch the next one.
class MoreRow final : public ChatTapBox {
public:
    MoreRow() {
        setObjectName(QStringLiteral("loadMoreContacts"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
    }
    QSize sizeHint() const override { return {200, 36}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(pixelFont(12));
        p.setPen(chat_colors::secondaryText());
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("点击加载更多"));
    }
};

// These values are also the adapter's row kinds. createRow chooses the row class by them and
// bindRow casts by them without a check, so a new kind needs a branch in both.
enum BookRowKind { headerKind, contactKind, moreKind };

// One line of the flattened list: positions in groups() and in that group's contacts, with contact
// -1 on header and load-more rows. The positions hold for the lists as they were at the last
// rebuild.
struct BookEntry {
    BookRowKind kind;
    int group;
    int contact;
};

} // namespace

// Turns the logic's groups and their contacts into one flat run of rows for the list view. It owns
// neither the view nor the logic.
class AddressBookView::Rows final : public ListAdapter {
public:
    explicit Rows(AddressBookView* view) : _view(view) {}
    // Two groups, "0" with 2 loaded contacts and more pages, and a closed one never loaded, give
    // five entries: header, contact, contact, more, header. It has to run before the list's
    // reload, which would otherwise work from the old entries.
    void rebuild() {
        _entries.clear();
        AddressBookLogic* l = _view->_logic;
        if (!l)
            return;
        for (int g = 0; g < l->groups().size(); ++g) {
            const QString id = groupIdOf(l->groups()[g]);
            _entries.push_back({headerKind, g, -1});
            if (l->showsContacts(id))
                for (int c = 0; c < l->contacts().value(id).size(); ++c)
                    _entries.push_back({contactKind, g, c});
            if (l->hasMore(id))
                _entries.push_back({moreKind, g, -1});
        }
    }
    int count() const override { return int(_entries.size()); }
    int kindOf(int index) const override { return _entries[size_t(index)].kind; }
    QWidget* createRow(int kind) override {
        if (kind == headerKind)
            return new GroupHeaderRow;
        if (kind == contactKind)
            return new ContactRow;
        return new MoreRow;
    }
    void bindRow(QWidget* row, int index) override {
        AddressBookLogic* l = _view->_logic;
        const BookEntry e = _entries[size_t(index)];
        // value() gives an empty group for a position past the end, where an index operator would
        // read out of range; the logic can clear its groups before the entries are rebuilt.
        const ContactGroup group = l->groups().value(e.group);
        const QString id = groupIdOf(group);
        QPointer<AddressBookView> view(_view);
        auto* tap = static_cast<ChatTapBox*>(row);
        if (e.kind == headerKind) {
            // Group "0" is passed as not open although expandedGroupId is "0" when no other group
            // is open; its header has no arrow to turn.
            static_cast<GroupHeaderRow*>(row)->bind(group,
                                                    id == l->expandedGroupId() && id != QLatin1String("0"));
            // The handlers are replaced on each bind and capture ids and models by value, so a
            // recycled row acts on the entry it shows now, not on the one it was created for.
            tap->onTap = [view, id] {
                if (view && view->_logic)
                    view->_logic->foldItem(id);
            };
            tap->onLongPress = [view, group] {
                if (view)
                    view->showGroupMenu(group);
            };
        } else if (e.kind == contactKind) {
            const ContactModel c = l->contacts().value(id).value(e.contact);
            static_cast<ContactRow*>(row)->bind(c);
            tap->onTap = [view, c] {
                if (view)
                    view->goToChat(c);
            };
            // The group's id goes along with the contact, because the move needs to know which
            // loaded list to take the entry from.
            tap->onLongPress = [view, c, id] {
                if (view)
                    view->showContactMenu(c, id);
            };
        } else {
            tap->onTap = [view, id] {
                // The true asks for the next page to be appended to what is already listed.
                if (view && view->_logic)
                    spawn(view->_logic->msgPageContacts(id, true));
            };
            tap->onLongPress = {};
        }
    }

private:
    AddressBookView* _view;
    std::vector<BookEntry> _entries;
};

namespace {

// A menu sheet: 49 px entries with thin rules between them and a thicker one above "取消".
QWidget* menuSheet(const QStringList& labels, const std::function<void(int)>& chosen, PanelClose close) {
    auto* sheet = new DialogSurface(chat_colors::surface(), 12, 0);
    sheet->setObjectName(QStringLiteral("addressBookMenu"));
    auto* l = new QVBoxLayout(sheet);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const auto rule = [l](int h) {
        auto* r = new QWidget;
        r->setFixedHeight(h);
        fillBackground(r, chat_colors::page());
        l->addWidget(r);
    };
    // Four labels give 4 * 49 px of entries and rules of 1, 1 and 6 px, 204 px in all. With two
    // labels the only rule is the thick one, which makes 104 px.
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0)
            rule(i == labels.size() - 1 ? 6 : 1);
        auto* entry = new DialogTextButton(labels[i], chat_colors::text(), pixelFont(15));
        entry->setObjectName(QStringLiteral("menuEntry"));
        entry->setProperty("label", labels[i]);
        entry->setFixedHeight(49);
        QObject::connect(entry, &QAbstractButton::clicked, sheet,
                         [close, chosen, i, last = labels.size() - 1] {
                             // The menu is told to close before the choice runs, since a choice
                             // may put up a dialog or sheet of its own. The last label only
                             // closes, so it must be the cancel entry and chosen never receives
                             // its index.
                             close();
                             if (i != last)
                                 chosen(i);
                         });
        l->addWidget(entry);
    }
    return sheet;
}

} // namespace

// Builds both pages once and then follows the logic. `embedded` only affects the title bar;
// whether a contact opens through a callback or a route depends on onOpenChat.
AddressBookView::AddressBookView(AddressBookLogic* logic, bool embedded,
                                 std::function<void(const QString&, const QString&)> onOpenChat,
                                 QWidget* parent)
    : QWidget(parent), _logic(logic), _embedded(embedded), _onOpenChat(std::move(onOpenChat)),
      _rows(std::make_unique<Rows>(this)) {
    setObjectName(QStringLiteral("AddressBookView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, chat_colors::page());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The list page must be added first and the reorder page second: the mode follower below
    // switches by index, 0 and 1.
    _modes = new QStackedWidget(this);
    column->addWidget(_modes);

    // Normal view.
    auto* normal = new QWidget;
    auto* nl = new QVBoxLayout(normal);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(0);
    auto* bar = new TitleBar(QStringLiteral("联系人"), normal);
    bar->backButton()->setVisible(!embedded);
    auto* add = new QPushButton(QStringLiteral("+"), bar);
    add->setObjectName(QStringLiteral("addGroupButton"));
    add->setFlat(true);
    add->setFixedSize(40, 40);
    add->setFont(pixelFont(22));
    add->setCursor(Qt::PointingHandCursor);
    // The cast is unchecked, and the next line takes the last item for the spacer, so this depends
    // on TitleBar's layout being a QHBoxLayout that ends with it.
    auto* barRow = static_cast<QHBoxLayout*>(bar->layout());
    barRow->removeItem(barRow->itemAt(barRow->count() - 1)); // the spacer that balanced the arrow
    if (embedded)
        barRow->insertSpacing(0, 40 - bar->backButton()->width());
    barRow->addWidget(add);
    connect(add, &QPushButton::clicked, this, [this] { showAddGroupDialog(); });
    nl->addWidget(bar);
    _list = new VirtualListView(normal);
    _list->setObjectName(QStringLiteral("addressBookList"));
    // The list gets a plain pointer while the view keeps the ownership; the destructor has to undo
    // this link.
    _list->setAdapter(_rows.get());
    nl->addWidget(_list, 1);
    _modes->addWidget(normal);

    // Reorder view.
    _sortView = new QWidget;
    _sortView->setObjectName(QStringLiteral("addressBookSort"));
    auto* sl = new QVBoxLayout(_sortView);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    auto* sortBar = new TitleBar(QStringLiteral("联系人"), _sortView);
    sortBar->backButton()->hide();
    sl->addWidget(sortBar);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rowsBox = new QWidget;
    _sortRows = new QVBoxLayout(rowsBox);
    _sortRows->setContentsMargins(0, 0, 0, 0);
    // SortRow counts this 1 px gap as part of a row's step when it turns a drag into positions, so
    // the two must change together.
    _sortRows->setSpacing(1);
    scroll->setWidget(rowsBox);
    sl->addWidget(scroll, 1);
    auto* foot = new QWidget;
    fillBackground(foot, chat_colors::surface());
    auto* fl = new QVBoxLayout(foot);
    fl->setContentsMargins(16, 8, 16, 12);
    fl->addWidget(
        plainTextLabel(QStringLiteral("拖动联系分组可以调整联系分组排序"), 10, chat_colors::secondaryText()),
        0, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new DialogTextButton(QStringLiteral("取消"), chat_colors::text(), pixelFont(15));
    cancel->setObjectName(QStringLiteral("sortCancel"));
    cancel->setOutline(chat_colors::offlineGrey, 20);
    cancel->setFixedHeight(40);
    auto* save = new DialogTextButton(QStringLiteral("保存"), chat_colors::white, pixelFont(15, true));
    save->setObjectName(QStringLiteral("sortSave"));
    save->setFill(chat_colors::accent, 20);
    save->setFixedHeight(40);
    buttons->addWidget(cancel, 2);
    buttons->addWidget(save, 3);
    fl->addLayout(buttons);
    sl->addWidget(foot);
    _modes->addWidget(_sortView);
    // Nothing has to be undone on cancel: the dragged order exists only in the logic's copy, which
    // is filled again when the mode is next entered.
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        if (_logic)
            _logic->setSortMode(false);
    });
    connect(save, &QAbstractButton::clicked, this, [this] {
        // The mode is left by saveSort itself, and only after success. When the server refuses,
        // the reorder view stays up with the dragged order, ready for another try.
        if (_logic)
            spawn(_logic->saveSort());
    });

    // Without a logic the page is still laid out, but it has nothing to follow and its list stays
    // empty.
    if (!logic)
        return;
    QPointer<AddressBookView> self(this);
    follow(
        logic, this,
        [self] {
            if (!self)
                return;
            // The entries are renewed first, because the reload reads counts and kinds from them.
            self->_rows->rebuild();
            self->_list->reload();
        },
        AddressBookLogic::kGroupsId);
    follow(
        logic, this,
        [self] {
            if (self)
                self->rebuildSortRows();
        },
        AddressBookLogic::kSortId);
    follow(
        logic, this,
        [self] {
            if (!self || !self->_logic)
                return;
            // Entering the mode refills the logic's sort copy under the mode id alone, without a
            // sort update, so the rows have to be rebuilt here too.
            self->rebuildSortRows();
            self->_modes->setCurrentIndex(self->_logic->sortMode() ? 1 : 0);
        },
        AddressBookLogic::kModeId);
}

AddressBookView::~AddressBookView() {
    // Members are destroyed before QWidget deletes its children, so _rows goes while the list
    // still exists. Detaching it here keeps the list from holding a dead adapter.
    _list->setAdapter(nullptr);
}

namespace {

// One row of the reorder view; dragging it vertically moves it among its siblings.
class SortRow final : public QWidget {
public:
    // `index` is the row's position when it was built and is never updated; it stays right because
    // every successful move rebuilds all the rows.
    SortRow(const ContactGroup& g, int index, std::function<void(int, int)> moved)
        : _g(g), _index(index), _moved(std::move(moved)) {
        setObjectName(QStringLiteral("sortRow"));
        setProperty("groupId", groupIdOf(g));
        setFixedHeight(39);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), chat_colors::surface());
        paintDropArrow(p, QRectF(16, 8.5, 22, 22), 0, chat_colors::offlineGrey);
        const QFont bold = pixelFont(14, true);
        p.setFont(bold);
        p.setPen(chat_colors::text());
        const QString name = ValueUtil::shownText(_g.Name);
        const int w = QFontMetrics(bold).horizontalAdvance(name);
        p.drawText(QRect(44, 0, w + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setFont(pixelFont(12, true));
        p.setPen(chat_colors::secondaryText());
        p.drawText(QRect(44 + w + 10, 0, 80, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(_g.contacts ? _g.contacts->size() : 0));
    }
    // Only the height of the press is kept. The row does not follow the pointer during a drag; the
    // whole move is worked out on release.
    void mousePressEvent(QMouseEvent* e) override { _pressY = e->position().y(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const double dy = e->position().y() - _pressY;
        // A step is the 39 px row plus the 1 px gap. A drag of 70 px gives 1.75, rounded to 2
        // rows; less than 20 px either way rounds to 0 and counts as no move.
        const int steps = int(std::lround(dy / (height() + 1)));
        if (steps != 0)
            callCopy(_moved, _index, steps > 0 ? _index + steps + 1 : _index + steps);
    }

private:
    ContactGroup _g;
    int _index;
    std::function<void(int, int)> _moved;
    double _pressY = 0;
};

} // namespace

void AddressBookView::rebuildSortRows() {
    // The old rows and the stretch below them go first; without this each update would add another
    // full set.
    clearLayout(_sortRows);
    if (!_logic)
        return;
    QPointer<AddressBookLogic> logic = _logic;
    for (int i = 0; i < _logic->sortGroups().size(); ++i)
        _sortRows->addWidget(new SortRow(_logic->sortGroups()[i], i, [logic](int from, int to) {
            // A drag past either end lands on the end: -1 becomes 0, and with 4 groups a target of
            // 6 becomes 4, the place after the last one.
            if (logic)
                logic->doSort(from, std::clamp(to, 0, int(logic->sortGroups().size())));
        }));
    // Takes up the spare height, so a few rows stay together at the top.
    _sortRows->addStretch(1);
}

// With a callback the chat opens wherever the embedding page wants it; without one this navigates
// to the chat route with the same uid and name.
void AddressBookView::goToChat(const ContactModel& contact) {
    const QString uid = ValueUtil::shownText(contact.ToMemberId);
    const QString name = ValueUtil::shownText(contact.mbr_FirstName);
    if (_onOpenChat) {
        _onOpenChat(uid, name);
        return;
    }
    navigation().toNamed(QStringLiteral("/message/chat?uid=") + uid + QStringLiteral("&pName=") + name);
}

void AddressBookView::showAddGroupDialog() {
    // The dialog may be confirmed after this page has gone, so its callback holds the logic weakly
    // and does not use the view.
    QPointer<AddressBookLogic> logic = _logic;
    showConfirmTextDialog(this, QStringLiteral("添加分组"), [logic](const QString& name) {
        if (logic)
            spawn(logic->addMsgGroups(name));
    });
}

void AddressBookView::showGroupMenu(const ContactGroup& group) {
    QPointer<AddressBookView> self(this);
    // The id and name are copied now, so rename and delete act on the group that was pressed, even
    // if the list is reloaded while the menu is open.
    const QString id = groupIdOf(group);
    const QString name = ValueUtil::shownText(group.Name);
    showSheetFor(
        this,
        [self, id, name](PanelClose close) {
            return menuSheet(
                {QStringLiteral("重命名"), QStringLiteral("调整排序"), QStringLiteral("删除分组"),
                 QStringLiteral("取消")},
                [self, id, name](int i) {
                    if (!self || !self->_logic)
                        return;
                    // A second weak pointer, because the dialogs opened below are answered later
                    // still, when either the view or the logic may have gone.
                    QPointer<AddressBookLogic> logic = self->_logic;
                    if (i == 0)
                        showConfirmTextDialog(
                            self, QStringLiteral("重命名"),
                            [logic, id](const QString& text) {
                                if (logic)
                                    spawn(logic->saveGroups(text, id));
                            },
                            name);
                    else if (i == 1)
                        logic->setSortMode(true);
                    else
                        showConfirmContentDialog(self, QStringLiteral("确认删除该分组"),
                                                 QStringLiteral("删除后分组内联系人将返回“最近联系人”列表"),
                                                 [logic, id] {
                                                     if (logic)
                                                         spawn(logic->deleteGroups(id));
                                                 });
                },
                close);
        },
        false);
}

void AddressBookView::showContactMenu(const ContactModel& contact, const QString& groupId) {
    QPointer<AddressBookView> self(this);
    showSheetFor(
        this,
        [self, contact, groupId](PanelClose close) {
            return menuSheet(
                {QStringLiteral("选择分组"), QStringLiteral("取消")},
                [self, contact, groupId](int) {
                    // The index is ignored: with two labels only 0 can arrive, since menuSheet
                    // keeps the cancel entry to itself.
                    if (self)
                        self->showGroupChooser(contact, groupId);
                },
                close);
        },
        false);
}

void AddressBookView::showGroupChooser(const ContactModel& contact, const QString& groupId) {
    if (!_logic)
        return;
    QPointer<AddressBookLogic> logic = _logic;
    const QString id = ValueUtil::shownText(contact.id);
    // The chooser works on a copy of the groups, so a reload underneath does not shift its rows
    // while it is open.
    const QList<ContactGroup> groups = _logic->groups();
    // A window 968 px high gives a sheet of 800 px; without a window the 760 gives 628.
    const int height = int((window() ? window()->height() : 760) / 1.21);
    showSheetFor(this, [logic, id, groupId, groups, height](PanelClose close) -> QWidget* {
        auto* sheet = new GroupSelectionSheet(
            id, groupId, groups,
            [logic, id](const QString& from, const QString& to) {
                // Runs after the sheet has had the move accepted by the server, and only brings
                // the loaded lists into line with it.
                if (logic)
                    logic->moveContactToGroup(from, to, id);
            },
            close);
        sheet->setFixedHeight(height);
        return sheet;
    });
}

// ---- group chooser -------------------------------------------------------------------------------

GroupSelectionSheet::GroupSelectionSheet(QString contactId, QString currentGroupId,
                                         QList<ContactGroup> groups,
                                         std::function<void(const QString&, const QString&)> onGroupSelected,
                                         std::function<void()> close, QWidget* parent)
    : QWidget(parent), _contactId(std::move(contactId)), _currentId(std::move(currentGroupId)),
      _groups(std::move(groups)), _onGroupSelected(std::move(onGroupSelected)), _close(std::move(close)),
      _selectedId(_currentId) {
    // The selection starts at the contact's present group, so the sheet opens with that row
    // ticked. _selectedName is still unset then; tapping a row or calling select() sets it
    // together with the id.
    setObjectName(QStringLiteral("groupSelectionSheet"));
    auto* surface = new DialogSurface(chat_colors::surface(), 16, 0, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    auto* l = new QVBoxLayout(surface);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(0);
    l->addWidget(plainTextLabel(QStringLiteral("选择分组"), 18, chat_colors::text(), true), 0,
                 Qt::AlignCenter);
    l->addSpacing(12);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* box = new QWidget;
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const ContactGroup& g : _groups) {
        auto* row = new ChatTapBox;
        row->setObjectName(QStringLiteral("groupChoice"));
        row->setProperty("groupId", groupIdOf(g));
        row->setFixedHeight(39);
        row->setCursor(Qt::PointingHandCursor);
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(4, 0, 4, 0);
        rl->addWidget(plainTextLabel(ValueUtil::shownText(g.Name), 14, chat_colors::text()), 1);
        auto* mark = plainTextLabel(QStringLiteral("✓"), 16, chat_colors::accent, true);
        rl->addWidget(mark);
        // One mark per group in the same order as _groups; repaintRows relies on equal positions.
        _marks.append(mark);
        const QString gid = groupIdOf(g);
        const QString name = ValueUtil::shownText(g.Name);
        QPointer<GroupSelectionSheet> self(this);
        // A tap only changes the choice and the ticks. Nothing is sent until the confirm button.
        row->onTap = [self, gid, name] {
            if (!self)
                return;
            self->_selectedId = gid;
            self->_selectedName = name;
            self->repaintRows();
        };
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(box);
    l->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new DialogTextButton(QStringLiteral("取消"), chat_colors::text(), pixelFont(15));
    cancel->setObjectName(QStringLiteral("chooserCancel"));
    cancel->setOutline(chat_colors::offlineGrey, 20);
    cancel->setFixedHeight(40);
    auto* ok = new DialogTextButton(QStringLiteral("确认"), chat_colors::white, pixelFont(15, true));
    ok->setObjectName(QStringLiteral("chooserConfirm"));
    ok->setFill(chat_colors::accent, 20);
    ok->setFixedHeight(40);
    buttons->addWidget(cancel, 2);
    buttons->addWidget(ok, 3);
    l->addSpacing(12);
    l->addLayout(buttons);
    connect(cancel, &QAbstractButton::clicked, this, [this] { callCopy(_close); });
    connect(ok, &QAbstractButton::clicked, this, [this] { confirm(); });
    // Every mark was created alike, so this first pass leaves a tick only at the present group.
    repaintRows();
}

// Makes the same choice as a tap, by id. An id that is not among the groups leaves the earlier
// choice in place.
void GroupSelectionSheet::select(const QString& groupId) {
    for (const ContactGroup& g : _groups)
        if (groupIdOf(g) == groupId) {
            _selectedId = groupId;
            _selectedName = ValueUtil::shownText(g.Name);
        }
    repaintRows();
}

void GroupSelectionSheet::repaintRows() {
    for (int i = 0; i < _marks.size(); ++i)
        _marks[i]->setVisible(groupIdOf(_groups.value(i)) == _selectedId);
}

void GroupSelectionSheet::confirm() {
    // While a save is in flight further confirms are ignored, so repeated taps send one request.
    if (_saving)
        return;
    if (_selectedId.isEmpty()) {
        feedback().toast(QStringLiteral("请选择一个分组"));
        return;
    }
    // Choosing the group the contact is already in needs no request; the sheet just closes.
    if (_selectedId == _currentId) {
        _close();
        return;
    }
    // Past the check above the id differs from the starting one, so it was set by a tap or by
    // select(), each of which also set the name.
    spawn(save(_selectedName.value_or(QString()), _selectedId));
}

QCoro::Task<void> GroupSelectionSheet::save(QString name, QString gid) {
    const QPointer<GroupSelectionSheet> self(this);
    // Set before the wait. A QCoro task runs at once up to its first suspension, so the flag is
    // already up when confirm returns.
    _saving = true;
    // The same call that renames a group, here with the contact's id added and the chosen group's
    // own name passed along.
    const std::optional<bool> ok = co_await chatApi().saveMsgGroups(name, gid, _contactId);
    if (!self)
        co_return;
    // Cleared whether the save worked or not. After a failure the sheet stays open with its choice
    // and can be confirmed again.
    _saving = false;
    if (!ok || !*ok)
        co_return;
    // Callbacks and id are copied into the coroutine first, because either call may lead to the
    // sheet's destruction, and its members must not be read after that.
    const auto onSelected = _onGroupSelected;
    const auto close = _close;
    const QString from = _currentId;
    onSelected(from, gid);
    close();
}

// ---- registration ---------------------------------------------------------------------------------

namespace {

// Ties the page and its controller to their names in the registry. The returned value carries
// nothing; it exists so that a constant can be initialised by this call.
PageRegistered registerAddressBook() {
    PageRegistry& r = PageRegistry::instance();
    r.addBinding(BindingName::AddressBookBinding, [](const RouteInfo&) {
        // Only the recipe is stored here; the logic is created when it is first looked up.
        di().lazyPut<AddressBookLogic>([] { return std::make_unique<AddressBookLogic>(); });
    });
    r.addPage(PageName::AddressBookView, [](const RouteInfo&) -> QWidget* {
        std::function<void(const QString&, const QString&)> open;
        // Looks for actions put under this page's name by an embedding page. If there are none, or
        // they have no openChat, `open` stays empty.
        if (auto* a = di().find<EmbeddedActions>(nameOf(PageName::AddressBookView)); a && a->openChat)
            open = a->openChat;
        // An empty `open` means a page of its own: the back button is shown and chats open by
        // route. A filled one makes the view embedded and receives the chats.
        return new AddressBookView(di().find<AddressBookLogic>(), static_cast<bool>(open), open);
    });
    return {};
}

// Initialising this constant at program start is what runs the registration; nothing in the code
// above calls it.
const PageRegistered kAddressBookRegistered = registerAddressBook();

} // namespace

} // namespace kavri

#include "moc_address_book_view.cpp"
