/*
 * Shows how much space chats and caches take, and lets the member empty the cache or delete chosen
 * conversations. StorageSpaceLogic measures the two figures in separate coroutines, and each card
 * follows its own id. ClearChatRecordsLogic reads the conversations from the local store, adds
 * names and avatars from the server, and keeps the selection; its view redraws on each update.
 * After a deletion the list is loaded again and the storage page, if it still exists, measures
 * anew. Run and load counters drop the results of calls that a later one has overtaken.
 */
#include "kavri_app/pages/settings/storage_space/storage_space.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/cache_utils.h"

#include <QDebug>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <stdexcept>

namespace kavri {

namespace {

// Both pages are registered as a side effect of initialising these constants, each together with
// its logic class.
const PageRegistered kStorageSpaceView = registerPage<StorageSpaceView, StorageSpaceLogic>(
    PageName::StorageSpaceView, BindingName::StorageSpaceBinding);
const PageRegistered kClearChatRecordsView = registerPage<ClearChatRecordsView, ClearChatRecordsLogic>(
    PageName::ClearChatRecordsView, BindingName::ClearChatRecordsBinding);

// The size as the storage page writes it: a large number and a small unit.
void showStorageFigure(QLabel* label, qint64 bytes, bool measured) {
    // Tells "not measured yet" apart from a real size of zero, which would otherwise look the same
    // on the card.
    if (!measured) {
        label->setText(QStringLiteral("<span style=\"font-size:20px; color:%1\">计算中…</span>")
                           .arg(settings_style::storageNote.name()));
        label->setAccessibleName(QStringLiteral("计算中"));
        return;
    }
    const auto [number, unit] = UtilsHelper::fileSizeParts(bytes);
    const QString colour = settings_style::ink().name();
    QString html = QStringLiteral("<span style=\"font-size:36px; color:%1\">%2</span>").arg(colour, number);
    // white-space:pre keeps spaces in the unit text, which rich text would otherwise collapse.
    if (!unit.isEmpty())
        html += QStringLiteral("<span style=\"font-size:14px; color:%1; white-space:pre\">%2</span>")
                    .arg(colour, unit);
    label->setText(html);
    // The label's own text is HTML, so the plain figure is set separately for screen readers and
    // for lookups by accessible name.
    label->setAccessibleName(number + unit);
}

// The white circle of dots that turns while the caches empty: 21 px, one turn in 1200 ms.
class FadingCircleSpinner final : public QWidget {
public:
    explicit FadingCircleSpinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(21, 21);
        // Clicks pass through to the widget underneath, the pill that carries the spinner.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _turn = new QVariantAnimation(this);
        _turn->setStartValue(0);
        // Twelve steps in 1200 ms give 100 ms per dot. The end value 12 draws the same picture as
        // 0, because the paint code takes the position modulo 12, so the loop has no visible jump.
        _turn->setEndValue(12);
        _turn->setDuration(1200);
        _turn->setLoopCount(-1);
        connect(_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
        _turn->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        const int head = _turn->currentValue().toInt();
        for (int i = 0; i < 12; ++i) {
            QColor dot = settings_style::onAccent;
            // Opacity grows with the distance from the head dot, from 0.15 to 1. With head at 3,
            // dot 3 gets (0 + 12) % 12 = 0 and is faintest, while dot 2 gets (-1 + 12) % 12 = 11
            // and is fully opaque. Adding 12 keeps the left operand of % from going negative.
            dot.setAlphaF(0.15 + 0.85 * double((i - head + 12) % 12) / 11.0);
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            // Each dot is drawn at the same spot above the centre; the 30 degree turn after it
            // moves the next one on, and twelve turns close the circle. The outer edge lies 8 +
            // 1.6 = 9.6 px out, inside the 10.5 px half width.
            p.drawEllipse(QPointF(0, -8), 1.6, 1.6);
            p.rotate(30);
        }
    }

private:
    QVariantAnimation* _turn;
};

// "清理": the red gradient pill, or the spinner while the caches empty.
class ClearPill final : public QAbstractButton {
public:
    explicit ClearPill(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("clearCacheButton"));
        setFixedSize(65, 35);
        setCursor(Qt::PointingHandCursor);
        setText(QStringLiteral("清理"));
        _spinner = new FadingCircleSpinner(this);
        // Centres the 21 px spinner in the 65 by 35 pill, at (22, 7) after integer division.
        _spinner->move((65 - 21) / 2, (35 - 21) / 2);
        _spinner->hide();
    }
    void setClearing(bool clearing) {
        _spinner->setVisible(clearing);
        // The pill itself must repaint too, since its text is left out while the spinner shows.
        update();
    }
    // The spinner's visibility is the state; no separate flag has to be kept in step with it.
    bool clearing() const { return _spinner->isVisible(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
        g.setColorAt(0, settings_style::accent);
        g.setColorAt(1, settings_style::storageGradientEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // A radius of 17.5 is half the height of 35, which makes the ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 17.5, 17.5);
        if (clearing())
            return;
        p.setPen(settings_style::onAccent);
        p.setFont(pixelFont(12));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    FadingCircleSpinner* _spinner;
};

// One listed conversation: the mark, the avatar, the name and what it holds.
class ChatRecordRow final : public QWidget {
public:
    ChatRecordRow() {
        setObjectName(QStringLiteral("chatRecordRow"));
        setCursor(Qt::PointingHandCursor);
        QHBoxLayout* l = blocks::rowOf(this, 0, QMargins(16, 10, 16, 10));
        _mark = new QWidget(this);
        _mark->setFixedSize(24, 24);
        l->addWidget(_mark);
        l->addSpacing(12);
        _face = new QWidget(this);
        _face->setFixedSize(38, 38);
        l->addWidget(_face);
        l->addSpacing(10);
        auto* texts = new QWidget(this);
        QVBoxLayout* tl = blocks::columnOf(texts, 4);
        _name = textLabel(QString(), 15, settings_style::ink(), texts);
        _name->setObjectName(QStringLiteral("chatRecordName"));
        tl->addWidget(_name);
        _counts = textLabel(QString(), 11, settings_style::quietText, texts);
        _counts->setObjectName(QStringLiteral("chatRecordCounts"));
        tl->addWidget(_counts);
        l->addWidget(texts, 1);
        // Without this the children would receive the mouse events, and a tap on the name or
        // avatar would not land on the row itself.
        for (QWidget* w : {static_cast<QWidget*>(_mark), _face, texts})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Can run many times on the same row, for a new selection or another record, so it sets every
    // visible part and retires the widgets it replaces.
    void bind(const ChatRecordItem& item) {
        blocks::retire(_markIcon);
        _markIcon = new CustomizeSelectionIcon(item.selected, 24, 14, std::nullopt, _mark);
        _markIcon->setObjectName(item.selected ? QStringLiteral("selectedMark")
                                               : QStringLiteral("unselectedMark"));
        _markIcon->setGeometry(0, 0, 24, 24);
        _markIcon->show();
        // The avatar is rebuilt only for another address, so toggling the selection leaves the
        // picture alone. The second test covers the first bind: an empty address equals the
        // initial _avatarUrl, and without it the row would get no avatar.
        if (_avatarUrl != item.avatar || !_avatar) {
            blocks::retire(_avatar);
            AvatarOptions o;
            o.width = 38;
            o.height = 38;
            o.cir = 19;
            _avatar = ImageHelper::avatar(blocks::picture(item.avatar), o);
            _avatar->setParent(_face);
            _avatar->setGeometry(0, 0, 38, 38);
            _avatar->show();
            _avatarUrl = item.avatar;
        }
        const QFontMetrics metrics(_name->font());
        // The name is cut to the row's width less 130 px for margins, mark, avatar and gaps: a 360
        // px row leaves 230. The floor of 60 covers a row that has not been laid out yet and is
        // still narrow.
        _name->setText(emoji::elidedText(metrics, _name->font(), item.name, Qt::ElideRight,
                                         std::max(60, width() - 130)));
        // The tooltip keeps the full name within reach when the label shows a shortened one.
        _name->setToolTip(item.name);
        _counts->setText(QString::number(item.messageCount) + QStringLiteral("条对话  ") +
                         ChatImageCache::formatFileSize(item.imageSize));
    }

private:
    QWidget* _mark;
    QWidget* _markIcon = nullptr;
    QWidget* _face;
    QWidget* _avatar = nullptr;
    QString _avatarUrl;
    QLabel* _name;
    QLabel* _counts;
};

} // namespace

// Feeds the list straight from the logic's current records and keeps no copy, so a changed
// selection shows as soon as the rows are bound again. With the logic gone it reports zero rows.
class ChatRecordAdapter final : public ListAdapter {
public:
    explicit ChatRecordAdapter(QPointer<ClearChatRecordsLogic> logic) : _logic(std::move(logic)) {}
    int count() const override { return _logic ? int(_logic->records().size()) : 0; }
    // bindRow casts its row to ChatRecordRow without a check, which holds because this is where
    // the adapter's rows are made.
    QWidget* createRow(int) override { return new ChatRecordRow; }
    void bindRow(QWidget* row, int index) override {
        // The index can lie past the end when the records shrank after the row was laid out; such
        // a row keeps its old content.
        if (_logic && index < _logic->records().size())
            static_cast<ChatRecordRow*>(row)->bind(_logic->records().at(index));
    }

private:
    QPointer<ClearChatRecordsLogic> _logic;
};

// ---- the storage page's logic -----------------------------------------------------------------

void StorageSpaceLogic::onInit() {
    Controller::onInit();
    // The two measurements run side by side and each notifies its own id, so the quicker figure
    // appears without waiting for the other.
    spawn(computeCache());
    spawn(computeChatSize());
}

QCoro::Task<void> StorageSpaceLogic::computeChatSize() {
    const QPointer<StorageSpaceLogic> self(this);
    // Each call takes the next number, and only the latest may publish. If the run from onInit is
    // number 1 and one after a deletion is number 2, a late finish of run 1 finds 1 != 2 and is
    // dropped, so it cannot bring the old size back.
    const quint64 run = ++_chatRuns;
    qint64 size = 0;
    try {
        // The local shared pointers keep the store and the image cache alive across the awaits
        // below.
        const std::shared_ptr<ChatStorage> store = ChatStorage::instance();
        const std::shared_ptr<ChatImageCache> images = ChatImageCache::instance();
        if (!store || !images)
            throw std::runtime_error("chat store not started");
        const qint64 database = ChatStorage::getChatDatabaseSize();
        const qint64 imageBytes = co_await images->getTotalImageSize();
        const qint64 messages = co_await store->getTotalMessageCount();
        const QList<QVariantMap> stats = co_await store->dao().getConversationImageStats();
        qint64 imageCount = 0;
        // The total image count is used for one question, whether there are images at all; their
        // bytes come from getTotalImageSize.
        for (const QVariantMap& row : stats)
            imageCount += row.value(QStringLiteral("image_count")).toLongLong();
        // A database file takes up space even when it holds nothing. With no messages and no
        // images the size is therefore written as 0; a single message is enough to count the whole
        // file plus the image bytes.
        size = messages == 0 && imageCount == 0 ? 0 : database + imageBytes;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("聊天存储大小无法读取: ") + errorText(e);
        // A failed reading still ends as a measured 0, so the card does not stay at "计算中…".
        size = 0;
    }
    // The counter is a member, so self has to be tested first; after the awaits the logic may no
    // longer exist.
    if (!self || run != self->_chatRuns)
        co_return;
    self->_chatSize = size;
    self->_chatMeasured = true;
    self->update({kChatId});
}

QCoro::Task<void> StorageSpaceLogic::computeCache() {
    const QPointer<StorageSpaceLogic> self(this);
    const qint64 total = co_await CacheUtils::total();
    if (!self)
        co_return;
    self->_cacheSize = total;
    // Set together with the size and before the update, because the card shows the figure only
    // once this is true.
    self->_cacheMeasured = true;
    self->update({kCacheId});
}

// Empties the caches, then measures them again, with the pill and a loading overlay showing the
// work. _clearing goes up before the first await, so a second call meanwhile returns at once.
QCoro::Task<void> StorageSpaceLogic::removeCache() {
    if (_clearing)
        co_return;
    const QPointer<StorageSpaceLogic> self(this);
    _clearing = true;
    update({kCacheId});
    feedback().showLoading(QStringLiteral("清除中..."));
    try {
        co_await CacheUtils::clear();
    } catch (const std::exception& e) {
        // A failure is logged and the run goes on: the measurement that follows shows what is
        // really left on disk, and the overlay is still taken down.
        qWarning().noquote() << QStringLiteral("清除缓存失败: ") + errorText(e);
    }
    if (self)
        co_await self->computeCache();
    // Comes before the test of self, because the overlay does not belong to the page and would
    // stay up if the member left during the clearing.
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_clearing = false;
    // computeCache has already notified this id, but _clearing was still true then. The second
    // update is what turns the spinner back into the text.
    self->update({kCacheId});
}

// ---- the storage page ---------------------------------------------------------------------------

StorageSpaceView::StorageSpaceView(StorageSpaceLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("storageSpaceView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("存储空间"), this));
    auto* content = new QWidget;
    QVBoxLayout* cl = blocks::columnOf(content, 10, QMargins(16, 12, 16, 12));

    auto* manage = new DialogTextButton(QStringLiteral("管理"), settings_style::ink(), pixelFont(12));
    manage->setObjectName(QStringLiteral("manageChatButton"));
    manage->setOutline(settings_style::storageOutline, 17);
    manage->setFixedSize(65, 35);
    manage->setCursor(Qt::PointingHandCursor);
    connect(manage, &QAbstractButton::clicked, this,
            [] { navigation().toNamed(QStringLiteral("/settings/clearChatRecords")); });
    cl->addWidget(itemWidget(QStringLiteral("聊天与图片"), StorageSpaceLogic::kChatId,
                             QStringLiteral("包含聊天记录、图片的资源。"), manage));

    // Created without a parent; itemWidget places it in the card, which then owns it.
    auto* clear = new ClearPill(nullptr);
    const QPointer<StorageSpaceLogic> owner = _logic;
    const QPointer<StorageSpaceView> self(this);
    // Does nothing while a clearing is under way, so the confirmation cannot be opened again until
    // it has ended.
    connect(clear, &QAbstractButton::clicked, this, [owner, self] {
        if (!owner || !self || owner->clearing())
            return;
        showSheetFor(self, [owner](PanelClose close) { return bottomConfirm(owner, close); });
    });
    cl->addWidget(itemWidget(QStringLiteral("缓存数据"), StorageSpaceLogic::kCacheId,
                             QStringLiteral("使用墨舟产生的临时数据，清理不影响正常使用。"), clear));
    cl->addStretch(1);
    l->addWidget(settings_ui::scrollColumn(content, this), 1);
    // Uses the same id as the cache figure, so the pill and the number change on the same
    // notification.
    if (_logic)
        follow(
            _logic, clear, [clear, owner] { clear->setClearing(owner && owner->clearing()); },
            StorageSpaceLogic::kCacheId);
}

// Builds one card. The id does three jobs: it names the card, it is the notification the figure
// follows, and it decides which measurement is shown. An id other than kChatId reads the cache
// size, so another kind of card would need its own case here.
QWidget* StorageSpaceView::itemWidget(const QString& title, const QString& id, const QString& description,
                                      QWidget* action) {
    auto* card = new blocks::Card(QColor(), nullptr, 16);
    card->setObjectName(QString(QStringLiteral("storageCard_") + id));
    QVBoxLayout* l = blocks::columnOf(card, 0, QMargins(16, 14, 16, 16));
    auto* top = new QWidget(card);
    QHBoxLayout* tl = blocks::rowOf(top);
    tl->addWidget(textLabel(title, 13, settings_style::ink(), top), 1, Qt::AlignTop);
    // The button arrives without a parent or with another one, and moves into the card's top line.
    action->setParent(top);
    tl->addWidget(action, 0, Qt::AlignTop);
    l->addWidget(top);
    auto* figure = new Label(card);
    figure->setObjectName(QStringLiteral("storageFigure"));
    figure->setTextFormat(Qt::RichText);
    l->addWidget(figure);
    l->addSpacing(12);
    QLabel* note = textLabel(description, 11, settings_style::storageNote, card);
    note->setWordWrap(true);
    l->addWidget(note);
    const QPointer<StorageSpaceLogic> owner = _logic;
    const bool chat = id == StorageSpaceLogic::kChatId;
    if (_logic)
        follow(
            _logic, figure,
            [figure, owner, chat] {
                if (!owner)
                    return;
                // Size and measured flag have to come from the same measurement; mixing them would
                // show a figure that is not ready.
                showStorageFigure(figure, chat ? owner->chatSize() : owner->cacheSize(),
                                  chat ? owner->chatMeasured() : owner->cacheMeasured());
            },
            id);
    return card;
}

// Builds the confirmation sheet with a red clear entry and a cancel entry. It touches no view
// state: what it needs are the logic, held weakly, and the function that closes the sheet.
QWidget* StorageSpaceView::bottomConfirm(StorageSpaceLogic* logic, std::function<void()> close) {
    auto* sheet = new DialogSurface(settings_style::card(), 8, 0);
    sheet->setObjectName(QStringLiteral("clearCacheSheet"));
    QVBoxLayout* l = blocks::columnOf(sheet);
    const QPointer<StorageSpaceLogic> owner(logic);
    auto* clear = blocks::tapBox(
        [owner, close] {
            // The sheet is closed before the work starts, and the logic is tested afterwards, as
            // it can have gone while the sheet was open.
            close();
            if (owner)
                spawn(owner->removeCache());
        },
        sheet);
    clear->setObjectName(QStringLiteral("confirmClearCache"));
    clear->setFixedHeight(73);
    QVBoxLayout* cl = blocks::columnOf(clear, 6, QMargins(0, 16, 0, 16));
    QLabel* title = textLabel(QStringLiteral("清除缓存"), 14, settings_style::danger, clear);
    title->setAlignment(Qt::AlignCenter);
    cl->addWidget(title);
    QLabel* note =
        textLabel(QStringLiteral("将清空墨舟本地的缓存记录"), 12, settings_style::valueText, clear);
    note->setAlignment(Qt::AlignCenter);
    cl->addWidget(note);
    l->addWidget(clear);
    auto* band = new QWidget(sheet);
    band->setFixedHeight(4);
    band->setAutoFillBackground(true);
    fillBackground(band, settings_style::band);
    l->addWidget(band);
    // Cancelling closes the sheet and leaves the logic untouched.
    auto* cancel = blocks::tapBox([close] { close(); }, sheet);
    cancel->setObjectName(QStringLiteral("cancelClearCache"));
    cancel->setFixedHeight(49);
    QLabel* cancelText = textLabel(QStringLiteral("取消"), 13, settings_style::valueText, cancel);
    cancelText->setAlignment(Qt::AlignCenter);
    blocks::rowOf(cancel)->addWidget(cancelText);
    l->addWidget(cancel);
    return sheet;
}

// ---- the chat-record page's logic -----------------------------------------------------------------

void ClearChatRecordsLogic::onInit() {
    Controller::onInit();
    spawn(loadChatRecords());
}

// Reads the local conversations and joins them with their image sizes. It throws when the store
// has not started or a read fails; loadChatRecords catches that and shows an empty list.
QCoro::Task<QList<ChatRecordItem>> ClearChatRecordsLogic::readRecords() {
    const std::shared_ptr<ChatStorage> store = ChatStorage::instance();
    if (!store)
        throw std::runtime_error("chat store not started");
    const QList<LocalConversationModel> conversations = co_await store->getConversations();
    const QList<QVariantMap> stats = co_await store->dao().getConversationImageStats();
    // Sizes by conversation id, so the join is one lookup per conversation. A conversation without
    // a statistics row gets 0.
    QHash<QString, qint64> sizes;
    for (const QVariantMap& row : stats)
        sizes.insert(row.value(QStringLiteral("conversation_id")).toString(),
                     row.value(QStringLiteral("total_size")).toLongLong());
    QList<ChatRecordItem> items;
    items.reserve(conversations.size());
    for (const LocalConversationModel& c : conversations) {
        ChatRecordItem item;
        item.conversationId = c.conversationId;
        item.targetUid = c.targetUid;
        // The member's id stands in as the name until the server supplies one, so a row is never
        // left without a label for lack of an answer.
        item.name = c.targetUid;
        item.imageSize = sizes.value(c.conversationId, 0);
        item.messageCount = co_await store->getMessageCount(c.conversationId);
        items.append(std::move(item));
    }
    // Largest image size first. The sort is stable, so equal sizes keep the store's order: 0, 5,
    // 0, 9 becomes 9, 5, 0, 0 with the two zeros in their old order.
    std::stable_sort(items.begin(), items.end(), [](const ChatRecordItem& a, const ChatRecordItem& b) {
        return a.imageSize > b.imageSize;
    });
    co_return items;
}

// Loads the list in two steps, the local records and then names and avatars, and publishes once at
// the end. Until then _records keeps the previous content while _loading makes the view show its
// spinner.
QCoro::Task<void> ClearChatRecordsLogic::loadChatRecords() {
    const QPointer<ClearChatRecordsLogic> self(this);
    // Numbers the load. An overtaken one leaves without clearing _loading, since the newer load is
    // still running and will do that itself.
    const quint64 load = ++_loads;
    _loading = true;
    update();
    QList<ChatRecordItem> items;
    try {
        items = co_await readRecords();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("读取本地聊天记录失败: ") + errorText(e);
        items.clear();
    }
    if (!self || load != self->_loads)
        co_return;
    QStringList ids;
    // Collects each member once, in list order, and skips empty ids: "7", "", "7", "9" is sent as
    // "7,9".
    QSet<QString> seen;
    for (const ChatRecordItem& item : items)
        if (!item.targetUid.isEmpty() && !seen.contains(item.targetUid)) {
            seen.insert(item.targetUid);
            ids << item.targetUid;
        }
    if (!ids.isEmpty()) {
        const QString joined = ids.join(QLatin1Char(','));
        const QHash<QString, ChatApi::MemberAvatar> named = co_await chatApi().getChatAvatars(joined);
        // Tested again because the request was a second suspension, in which the logic can have
        // gone or a newer load begun.
        if (!self || load != self->_loads)
            co_return;
        // Fills in what the server knows. A member missing from the answer, or an empty name,
        // leaves the id as the name, and an empty face leaves the avatar as it was.
        for (ChatRecordItem& item : items) {
            const auto it = named.constFind(item.targetUid);
            if (it == named.cend())
                continue;
            if (!it->name.isEmpty())
                item.name = it->name;
            if (!it->face.isEmpty())
                item.avatar = it->face;
        }
    }
    self->_records = std::move(items);
    self->_loading = false;
    // Selections are not carried over from the old records, so the select-all state starts again
    // with them.
    self->_allSelected = false;
    self->update();
}

void ClearChatRecordsLogic::setIsSelected(int index) {
    // Ignores an index outside the list, and ignores taps during a deletion, when the chosen set
    // has already been taken.
    if (index < 0 || index >= _records.size() || _deleting)
        return;
    _records[index].selected = !_records[index].selected;
    // Worked out anew from the rows, so the label follows single taps too. With three rows and two
    // selected, a tap on the third makes this true, and another tap on it makes it false.
    _allSelected =
        std::all_of(_records.cbegin(), _records.cend(), [](const ChatRecordItem& i) { return i.selected; });
    update();
}

void ClearChatRecordsLogic::setAllSelected() {
    if (_deleting)
        return;
    // A partial selection counts as not all selected, so the first tap completes it and the next
    // one clears it.
    const bool select = !_allSelected;
    for (ChatRecordItem& item : _records)
        item.selected = select;
    _allSelected = select;
    update();
}

// Adds up image bytes alone. A selection of conversations without images gives 0, and the view
// then hides the line about freed space.
qint64 ClearChatRecordsLogic::getSize() const {
    qint64 sum = 0;
    for (const ChatRecordItem& item : _records)
        if (item.selected)
            sum += item.imageSize;
    return sum;
}

// Deletes the chosen conversations one after another, then compacts the store, reports failures,
// tells the rest of the app and loads the list again. One failing conversation does not stop the
// others.
QCoro::Task<void> ClearChatRecordsLogic::removeRecords() {
    if (_deleting)
        co_return;
    // Copies, not references: the loop below suspends many times, and _records may be replaced or
    // destroyed in between. The copies live in the coroutine's frame.
    QList<ChatRecordItem> chosen;
    for (const ChatRecordItem& item : _records)
        if (item.selected)
            chosen.append(item);
    if (chosen.isEmpty())
        co_return;
    const QPointer<ClearChatRecordsLogic> self(this);
    _deleting = true;
    update();
    feedback().showLoading(QStringLiteral("删除中..."));
    int failed = 0;
    // With three chosen and the second one failing, the first and third are deleted, failed ends
    // at 1, the toast names one, and the refresh still goes out because 1 < 3.
    for (const ChatRecordItem& item : chosen) {
        bool cleared = false;
        try {
            const std::shared_ptr<ChatStorage> store = ChatStorage::instance();
            if (!store)
                throw std::runtime_error("chat store not started");
            co_await store->deleteConversationData(item.conversationId);
            cleared = true;
        } catch (const std::exception& e) {
            ++failed;
            qWarning().noquote() << QStringLiteral("删除本地聊天记录失败 [") + item.conversationId +
                                        QStringLiteral("]: ") + errorText(e);
        }
        // A conversation whose records stay keeps its place in the list as well.
        if (cleared) {
            const QString member = item.targetUid;
            co_await chatApi().doHideMsgList(member);
        }
    }
    // The pages the deleted records took go back to the file system, on the store's own thread.
    try {
        // Runs once after the loop instead of per conversation. A failure here is logged and not
        // shown, since the records themselves are already deleted.
        if (const std::shared_ptr<ChatStorage> store = ChatStorage::instance())
            co_await store->compact();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("整理聊天存储失败: ") + errorText(e);
    }
    // Done before the test of self, like the toast and the event after it, because they matter
    // even when the member has left the page.
    feedback().dismissLoading();
    if (failed > 0)
        feedback().toast(QStringLiteral("%1个聊天记录删除失败，请稍后重试").arg(failed), ToastKind::Error);
    // Sent if at least one conversation was deleted; when every deletion failed the message list
    // has nothing to refresh.
    if (failed < chosen.size())
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageListRefresh, QString(),
                                                          ZorvConfig::profileUid().value_or(QString())));
    if (!self)
        co_return;
    // Released before the reload, as setIsSelected and setAllSelected ignore taps while it is
    // true.
    self->_deleting = false;
    co_await self->loadChatRecords();
    // The storage page's logic is looked up and not held, and there may be none. When it is found,
    // its chat figure is measured again to match the deletion.
    if (auto* storage = di().find<StorageSpaceLogic>())
        co_await storage->computeChatSize();
    // Tested once more, because both awaits above can outlast the page. The signal carries the
    // number of failed deletions.
    if (self)
        Q_EMIT self->recordsRemoved(failed);
}

// ---- the chat-record page ---------------------------------------------------------------------------

ClearChatRecordsView::ClearChatRecordsView(ClearChatRecordsLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("clearChatRecordsView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("清理聊天记录"), this));
    // rebuild() swaps the contents of this area between spinner, empty note and list; the bar
    // below is built once and only its texts change.
    _body = new QWidget(this);
    blocks::columnOf(_body);
    l->addWidget(_body, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("chatRecordsBar"));
    bar->setFixedHeight(83);
    bar->setAutoFillBackground(true);
    fillBackground(bar, settings_style::band);
    QHBoxLayout* bl = blocks::rowOf(bar, 8, QMargins(16, 12, 16, 0));
    const QPointer<ClearChatRecordsLogic> owner = _logic;
    auto* all = blocks::tapBox(
        [owner] {
            if (owner)
                owner->setAllSelected();
        },
        bar);
    all->setObjectName(QStringLiteral("selectAllButton"));
    _allLabel = textLabel(QStringLiteral("全选"), 16, settings_style::ink(), all);
    blocks::rowOf(all)->addWidget(_allLabel);
    bl->addWidget(all, 0, Qt::AlignTop);
    bl->addStretch(1);
    _freed = textLabel(QString(), 14, settings_style::quietText, bar);
    _freed->setObjectName(QStringLiteral("freedSpace"));
    bl->addWidget(_freed, 0, Qt::AlignTop);
    bl->addStretch(1);
    // Capturing this is enough here, as the box is a child of the bar and so is destroyed with the
    // view.
    auto* remove = blocks::tapBox([this] { askToDelete(); }, bar);
    remove->setObjectName(QStringLiteral("deleteRecordsButton"));
    blocks::rowOf(remove)->addWidget(textLabel(QStringLiteral("删除"), 16, settings_style::danger, remove));
    bl->addWidget(remove, 0, Qt::AlignTop);
    l->addWidget(bar);
    // Follows without an id, matching the plain update() calls of the logic, so loads and
    // selection changes both end in rebuild().
    if (_logic)
        follow(_logic, this, [this] { rebuild(); });
}

// The adapter is a member and is destroyed before the base class deletes the child widgets.
// Detaching it first keeps the list from holding a pointer to a dead adapter.
ClearChatRecordsView::~ClearChatRecordsView() {
    if (_list)
        _list->setAdapter(nullptr);
}

// Brings the page in line with the logic's state. The bar texts are always refreshed; the body is
// kept when a list is already shown and still wanted, and is otherwise cleared and built for the
// present state.
void ClearChatRecordsView::rebuild() {
    if (!_logic)
        return;
    _allLabel->setText(_logic->allSelected() ? QStringLiteral("取消全选") : QStringLiteral("全选"));
    const qint64 size = _logic->getSize();
    _freed->setVisible(size > 0);
    _freed->setText(QStringLiteral("预计释放空间:") + UtilsHelper::ParseFileSize(size));
    const bool listed = !_logic->loading() && !_logic->records().isEmpty();
    // Keeping the existing list spares the page from rebuilding its rows on each tap.
    if (listed && _list) {
        // A selection changes the rows on screen; a new load changes the list.
        if (_shownLoad == _logic->loadCount()) {
            _list->rebindVisible();
        } else {
            // Remembers which load the rows come from, so later updates of the same load take the
            // cheaper path above.
            _shownLoad = _logic->loadCount();
            _list->reload();
        }
        return;
    }
    QLayout* layout = _body->layout();
    // The list is let go of before the layout is cleared: it loses its adapter, and the pointer is
    // reset so that the next pass does not use a removed widget.
    if (_list) {
        _list->setAdapter(nullptr);
        _list = nullptr;
    }
    clearLayout(layout);
    if (_logic->loading()) {
        auto* spinner = new WaveSpinner(25, std::nullopt, _body);
        spinner->setObjectName(QStringLiteral("chatRecordsLoading"));
        layout->addWidget(spinner);
        static_cast<QVBoxLayout*>(layout)->setAlignment(spinner, Qt::AlignCenter);
        return;
    }
    if (_logic->records().isEmpty()) {
        QLabel* none = textLabel(QStringLiteral("暂无聊天记录"), 14, settings_style::quietText, _body);
        none->setObjectName(QStringLiteral("noChatRecords"));
        none->setAlignment(Qt::AlignCenter);
        layout->addWidget(none);
        return;
    }
    // Made once and reused by later lists. It refers to the logic and not to a list, so it stays
    // valid when the list is replaced.
    if (!_adapter)
        _adapter = std::make_unique<ChatRecordAdapter>(_logic);
    _list = new VirtualListView(_body);
    _list->setObjectName(QStringLiteral("chatRecordList"));
    // The list gets a plain pointer; the view keeps ownership, which is why the adapter is
    // detached wherever the list goes away.
    _list->setAdapter(_adapter.get());
    _shownLoad = _logic->loadCount();
    const QPointer<ClearChatRecordsLogic> owner = _logic;
    // A tap changes the record in the logic, whose update leads back to rebuild() and binds the
    // visible rows again. The handler changes no row itself.
    connect(_list, &VirtualListView::itemClicked, this, [owner](int index) {
        if (owner)
            owner->setIsSelected(index);
    });
    layout->addWidget(_list);
}

void ClearChatRecordsView::askToDelete() {
    if (!_logic || _logic->deleting())
        return;
    // Also true for an empty list, so pressing delete while nothing is listed gives the same hint.
    if (std::none_of(_logic->records().cbegin(), _logic->records().cend(),
                     [](const ChatRecordItem& i) { return i.selected; })) {
        feedback().toast(QStringLiteral("请选择要删除的聊天记录"));
        return;
    }
    const QPointer<ClearChatRecordsLogic> owner = _logic;
    // The dialog's callback starts the deletion, and removeRecords collects the selection itself
    // at that moment instead of receiving one from here.
    showConfirmContentDialog(this, QStringLiteral("确认删除选中的聊天？"),
                             QStringLiteral("将删除选中的聊天，包括其中的文字、图片等所有聊天信息。"),
                             [owner] {
                                 if (owner)
                                     spawn(owner->removeRecords());
                             });
}

} // namespace kavri

#include "moc_storage_space.cpp"
