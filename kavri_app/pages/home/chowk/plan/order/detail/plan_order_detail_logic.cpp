/*
 * Loads one order, derives from it the node in progress, the viewer's side and the painter's
 * manuscript list, and runs the page's actions against the plans service. Data goes one way:
 * loadData fetches a record, applyDetail replaces _detail and calls getNode to set the current
 * node, and the widgets are told through update(). An action first checks that nothing else is
 * running, raises _acting or goes through PaymentFlow, and starts a fresh load once the server has
 * agreed. Coroutines hold a QPointer to the controller and test it after a wait, because the page
 * can be closed while a request is out.
 */
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <QSet>

namespace kavri {

namespace {

// A missing key and a null value both become nullopt, while an empty string stays an empty string.
// Numbers come back as text, so an IsCurrent of 1 reads as "1", the form getNode compares with.
Text orderMapText(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

// Manuscripts are the delivered work: they go up as picked, not re-encoded.
UploadRecipe manuscriptRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false;
    options.reencode = false;
    return pictureRecipe(options);
}

} // namespace

OrderNode orderNodeFromMap(const QVariantMap& map) {
    OrderNode n;
    n.id = orderMapText(map, "id");
    n.Name = orderMapText(map, "Name");
    n.Pre = orderMapText(map, "Pre");
    n.IsPayed = orderMapText(map, "IsPayed");
    n.IsUpload = orderMapText(map, "IsUpload");
    n.IsConfirm = orderMapText(map, "IsConfirm");
    n.IsCurrent = orderMapText(map, "IsCurrent");
    n.Amount = orderMapText(map, "Amount");
    n.UploadTimeTitle = orderMapText(map, "UploadTimeTitle");
    // The key's presence is kept apart from its content: without "Images" the field stays unset,
    // while a key holding an empty list gives a list with no entries.
    if (map.contains(QStringLiteral("Images"))) {
        QStringList images;
        for (const QVariant& v : map.value(QStringLiteral("Images")).toList())
            images << v.toString();
        n.Images = images;
    }
    return n;
}

// Anything but a QVariantList gives no nodes, and entries that are not maps are dropped, so
// positions in the result can differ from positions in the input.
QList<OrderNode> orderNodesFromList(const QVariant& list) {
    QList<OrderNode> nodes;
    if (list.typeId() != QMetaType::QVariantList)
        return nodes;
    for (const QVariant& v : list.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            nodes << orderNodeFromMap(v.toMap());
    return nodes;
}

std::optional<QDateTime> planDeadlineOf(const std::optional<QString>& text) {
    if (ValueUtil::isEmptyString(text))
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char('-'));
    if (parts.size() < 3)
        return std::nullopt;
    // The fallback covers only text that is no integer. A number out of range, such as month 13,
    // passes through and is carried over by the date arithmetic below.
    const auto part = [&parts](int i, int fallback) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        return ok ? v : fallback;
    };
    // A day past its month's end carries over, as the date the server wrote would.
    const QDate first(part(0, 2026), 1, 1);
    // Month and day are added as offsets from 1 January instead of being given to QDate directly,
    // which would make an impossible date invalid. "2026-2-30" becomes 1 January plus 1 month plus
    // 29 days, which is 2 March 2026.
    const QDate day = first.addMonths(part(1, 1) - 1).addDays(part(2, 1) - 1);
    // QDate has no year 0, so a text like "0-5-1" ends here with no deadline.
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0));
}

// Compared as sets: {a, a, b} equals {b, a}. For uploadNode this means that reordering or
// repeating pictures does not count as a new submission.
bool planListsEqual(const QStringList& a, const QStringList& b) {
    const QSet<QString> left(a.begin(), a.end());
    const QSet<QString> right(b.begin(), b.end());
    return left == right;
}

std::optional<Money> planFeeDifference(const InfoApply& apply) {
    const std::optional<Money> current = money::shown(apply.CurrentAmount);
    const std::optional<Money> adjusted = money::shown(apply.AdjustedAmount);
    // Both amounts must be readable and the subtraction must itself give a value; otherwise there
    // is no difference, which is not the same as a difference of 0.
    const std::optional<Money> d = current && adjusted ? current->minus(*adjusted) : std::nullopt;
    if (!d)
        return std::nullopt;
    // The sign is dropped, so a raise and a cut give the same figure: 5000 fen against 8000 gives
    // -3000, returned as 3000.
    return d->isNegative() ? Money::fromFen(-d->fen()) : *d;
}

// _endTime starts as a copy of _openTime, which works because _openTime is declared before it in
// the class. The upload slots are a child of this controller and are deleted with it.
PlanOrderDetailLogic::PlanOrderDetailLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))), _form(routeParameter(route, QStringLiteral("form"))),
      _openTime(clock().now()), _endTime(_openTime), _pending(new UploadSlots(manuscriptRecipe(), this)) {
    // The manuscript grid follows the slots itself; the page is rebuilt only for the order.
}

PlanOrderDetailLogic::~PlanOrderDetailLogic() = default;

QString PlanOrderDetailLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PlanOrderDetailLogic"), route);
}

void PlanOrderDetailLogic::onInit() {
    // The last known balance fills the field at once; getBalance replaces it when a reading
    // arrives. Neither the balance nor the order waits for the other.
    _balance = lastWalletBalance();
    spawn(getBalance());
    spawn(loadData());
}

QCoro::Task<void> PlanOrderDetailLogic::loadData() {
    const QPointer<PlanOrderDetailLogic> self(this);
    const QString id = _id;
    // Each load takes the next number and keeps it in its own frame. If loads 1 and 2 are both out
    // and 2 answers first, 1 later finds _loadSerial at 2 and drops its answer.
    const quint64 serial = ++_loadSerial;
    auto request = plansApi().planOrderDetail(id);
    std::optional<PlanOrderDetailModel> answer = co_await std::move(request);
    // An older load that answers after a newer one must not put back what it saw.
    if (!self || serial != self->_loadSerial)
        co_return;
    // An empty answer is passed on as well, since applyDetail turns it into the failed state of
    // the page.
    self->applyDetail(std::move(answer));
}

// The order of steps matters: the viewer's side must be known and getNode must have run before the
// manuscripts are filled in, because getNode may empty the working list and the fill happens only
// when it is empty.
void PlanOrderDetailLogic::applyDetail(std::optional<PlanOrderDetailModel> detail) {
    _uploadedImages.clear();
    _detail = std::move(detail);
    _loadedOnce = true;
    if (!_detail) {
        update();
        return;
    }
    // The closing step is added to the freshly received record, so a reload does not pile up
    // copies. An order with no log entries gets no closing step.
    if (_detail->NodeLogs && !_detail->NodeLogs->isEmpty()) {
        NodeProgress closing;
        closing.Name = QStringLiteral("企划完成");
        _detail->NodeLogs->append(closing);
    }
    _isPainter = _detail->isCreatorView();
    initEndTime(_detail->EnlistEndTimeTitle);
    const QList<OrderNode> nodes = _detail->Nodes.value_or(QList<OrderNode>());
    if (!nodes.isEmpty()) {
        getNode(nodes);
        if (_isPainter && _currentNode && _currentNode->Images && !_currentNode->Images->isEmpty()) {
            // Kept in stored-path form, the same form pendingImages returns, so that uploadNode
            // can compare the two lists.
            for (const QString& url : *_currentNode->Images)
                _uploadedImages << storedImagePath(url);
            // Stored pictures are put in only when the working list is empty. On a reload of the
            // same node, the painter's unsent picks and deletions in a list that still has entries
            // therefore survive.
            if (_pending->count() == 0)
                for (const QString& path : std::as_const(_uploadedImages))
                    _pending->addDone({imageUrl(path), path, path});
        }
        // Without a node in progress there is nothing to confirm, so nothing to pay either.
        _nextNodeUnpaid = _currentNode && _currentIndex < nodes.size() - 1 &&
                          ValueUtil::shownText(nodes[_currentIndex + 1].IsPayed) == QLatin1String("0");
    } else {
        _shownNodes.clear();
        _currentNode.reset();
        _nextNodeUnpaid = false;
    }
    update();
}

// Shows the nodes up to and including the first one marked current. With IsCurrent values 0, 1, 0
// the first two are shown and _currentIndex is 1; if none is marked, all are shown and there is no
// current node.
void PlanOrderDetailLogic::getNode(const QList<OrderNode>& nodes) {
    // Read before the reset below, as the old name is needed at the end to tell whether the order
    // has moved to another node.
    const QString before = _currentNode ? ValueUtil::shownText(_currentNode->Name) : QString();
    _currentNode.reset();
    _shownNodes.clear();
    for (int i = 0; i < nodes.size(); ++i) {
        _shownNodes << nodes[i];
        if (ValueUtil::shownText(nodes[i].IsCurrent) == QLatin1String("1")) {
            _currentNode = nodes[i];
            _currentIndex = i;
            break;
        }
    }
    const QString now = _currentNode ? ValueUtil::shownText(_currentNode->Name) : QString();
    // The painter's working list belongs to one node and never carries over to the next.
    if (now != before)
        while (_pending->count() > 0)
            _pending->remove(0);
}

// A text that gives no deadline leaves _endTime as it was, which before any readable one is the
// time the page was opened.
void PlanOrderDetailLogic::initEndTime(const std::optional<QString>& text) {
    if (const std::optional<QDateTime> end = planDeadlineOf(text))
        _endTime = *end;
}

QCoro::Task<void> PlanOrderDetailLogic::getBalance() {
    const QPointer<PlanOrderDetailLogic> self(this);
    auto reading = readWalletBalance();
    const std::optional<Money> read = co_await std::move(reading);
    // A failed reading keeps the earlier balance instead of clearing it.
    if (self && read)
        self->_balance = read;
}

QString PlanOrderDetailLogic::unreadableFeeText() {
    return QStringLiteral("稿酬金额无法读取，暂不能支付，请稍后重试");
}

std::optional<Money> PlanOrderDetailLogic::getCurrentAmount() const {
    // With three nodes and _currentIndex 2, 3 >= 3 holds and the fee is a real zero. With
    // _currentIndex 1 the fee is that of the third node. Callers must keep zero apart from
    // nullopt, which means unreadable.
    if (!_detail || !_detail->Nodes || _currentIndex + 1 >= _detail->Nodes->size())
        return Money();
    // A fee that came unreadable is no fee of 0: the sheet shows none and nothing is paid.
    return money::shown((*_detail->Nodes)[_currentIndex + 1].Amount);
}

QString PlanOrderDetailLogic::currentNodeId() const {
    return _currentNode ? ValueUtil::shownText(_currentNode->id) : QString();
}

QCoro::Task<bool> PlanOrderDetailLogic::confirmNode() {
    if (_acting || payBusy())
        co_return false;
    // Raised before the first wait, so a second tap that arrives while the request is out is
    // turned away by the check above.
    _acting = true;
    update();
    const QPointer<PlanOrderDetailLogic> self(this);
    auto request = plansApi().confirmNodeImages(currentNodeId(), _id);
    const std::optional<bool> done = co_await std::move(request);
    if (!self)
        co_return false;
    self->_acting = false;
    self->update();
    // No answer and a refusal are treated alike: the page is usable again, but nothing is
    // announced or reloaded.
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("已确认当前节点"));
    auto reload = self->loadData();
    co_await std::move(reload);
    co_return true;
}

QCoro::Task<PaymentOutcome> PlanOrderDetailLogic::payOrder(PaymentOrder order, std::optional<Money> shown) {
    // Only a wallet payment carries the amount shown and the known balance into the flow; for
    // other channels both stay as the caller left them.
    if (order.channel == PayChannel::Wallet) {
        order.expectedTotal = shown;
        order.walletBalance = _balance;
    }
    order.badTotalText = QStringLiteral("商品价格不符合规格");
    order.successText = QStringLiteral("已支付");
    const QPointer<PlanOrderDetailLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    owner.leave = [](const QString&) {}; // the order stays on screen and reloads
    auto paying = PaymentFlow::pay(owner, std::move(order));
    // A QCoro task begins running when it is called, so the flow may already be holding the guard
    // here and the redraw can show the buttons as busy.
    update();
    PaymentOutcome outcome = co_await std::move(paying);
    if (!self)
        co_return outcome;
    // The balance is read again whenever an order was made, paid or not, while the order itself is
    // reloaded only after a payment.
    if (outcome.order)
        spawn(self->getBalance());
    self->update();
    if (outcome.paid()) {
        auto reload = self->loadData();
        co_await std::move(reload);
    }
    co_return outcome;
}

QCoro::Task<PaymentOutcome> PlanOrderDetailLogic::confirmAndPayNode(QString channel) {
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    // A second tap while one runs, or a channel this sheet does not offer, sends nothing.
    if (!payChannel || _acting || payBusy())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    const QString nodeId = currentNodeId();
    const QString id = _id;
    PaymentOrder order;
    order.label = QStringLiteral("企划订单");
    order.channel = *payChannel;
    // The request is wrapped in a function, so building the order sends nothing. The values are
    // captured by copy because the flow calls it later, when the current node may have changed.
    order.create = [nodeId, id, channel] { return plansApi().confirmNodeWithPay(nodeId, id, channel); };
    order.name = [](const OrderCreateEntity& o) {
        return QString(QStringLiteral("企划订单") + ValueUtil::orEmpty(o.BookNumber));
    };
    const std::optional<Money> fee = getCurrentAmount();
    // This must come before payOrder: returning here means order.create is never called, so the
    // node is not confirmed with a fee nobody could read.
    if (!fee) {
        feedback().toast(unreadableFeeText(), ToastKind::Info);
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    auto paying = payOrder(std::move(order), fee);
    co_return co_await std::move(paying);
}

QCoro::Task<PaymentOutcome> PlanOrderDetailLogic::agreeAmountOrder(QString applyId, QString channel) {
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    if (!payChannel || _acting || payBusy())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    // The amount comes from the request in the loaded order with this id, as the absolute
    // difference between its two amounts. It stays empty if no request matches.
    std::optional<Money> shown;
    if (_detail && _detail->AmountsApply)
        for (const InfoApply& a : *_detail->AmountsApply)
            if (ValueUtil::shownText(a.id) == applyId)
                shown = planFeeDifference(a);
    PaymentOrder order;
    order.label = QStringLiteral("调整薪酬");
    order.channel = *payChannel;
    order.create = [applyId] { return plansApi().agreeAmountOrder(applyId); };
    order.name = [](const OrderCreateEntity& o) {
        return QString(QStringLiteral("调整薪酬") + ValueUtil::orEmpty(o.BookNumber));
    };
    auto paying = payOrder(std::move(order), shown);
    co_return co_await std::move(paying);
}

QStringList PlanOrderDetailLogic::pendingImages() const {
    return _pending->originalPaths();
}

QCoro::Task<bool> PlanOrderDetailLogic::uploadNode() {
    if (_acting || payBusy())
        co_return false;
    const QStringList images = pendingImages();
    // An empty list alone is not enough to ask for pictures: while the first ones are uploading
    // none is finished yet, and the next check gives the fitting message.
    if (images.isEmpty() && !_pending->isBusy()) {
        feedback().toast(QStringLiteral("请先上传稿件"));
        co_return false;
    }
    // Only finished uploads are ever sent: a picture still on its way waits for its answer.
    if (_pending->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"));
        co_return false;
    }
    // If the stored pictures are a and b and the list holds b and a, nothing is sent; adding c or
    // removing a makes it a new submission.
    if (planListsEqual(images, _uploadedImages)) {
        feedback().toast(QStringLiteral("已经提交过了，等待买家确认"));
        co_return false;
    }
    QVariantList sent;
    for (const QString& path : images)
        sent << path;
    _acting = true;
    update();
    const QPointer<PlanOrderDetailLogic> self(this);
    auto request = plansApi().uploadNodeImages(currentNodeId(), _id, sent);
    const std::optional<bool> done = co_await std::move(request);
    if (!self)
        co_return false;
    self->_acting = false;
    self->update();
    if (!done || !*done)
        co_return false;
    // Emptied before the reload, so that applyDetail finds no entries and fills the list from what
    // the server now holds.
    while (self->_pending->count() > 0)
        self->_pending->remove(0);
    feedback().toast(QStringLiteral("上传成功，等待买家确认"));
    auto reload = self->loadData();
    co_await std::move(reload);
    co_return true;
}

QCoro::Task<bool> PlanOrderDetailLogic::setEndTime(QDate day) {
    if (_acting || !day.isValid())
        co_return false;
    _acting = true;
    const QPointer<PlanOrderDetailLogic> self(this);
    // Month and day are written without leading zeros, 5 March 2026 as "2026-3-5", the layout
    // planDeadlineOf also reads.
    auto request = plansApi().applyDaysOrder(_id, day.toString(QStringLiteral("yyyy-M-d")));
    const std::optional<bool> done = co_await std::move(request);
    if (!self)
        co_return false;
    self->_acting = false;
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("已提交申请"));
    auto reload = self->loadData();
    co_await std::move(reload);
    co_return true;
}

QCoro::Task<void> PlanOrderDetailLogic::pickMultiImage() {
    const QPointer<PlanOrderDetailLogic> self(this);
    const QStringList picked = co_await DesktopMedia::pickImages(true);
    // An empty choice changes nothing. The controller is tested first because the page may close
    // while the picker is open.
    if (self && !picked.isEmpty())
        self->addPicked(picked);
}

void PlanOrderDetailLogic::addPicked(const QStringList& paths) {
    _pending->add(paths);
}

void PlanOrderDetailLogic::deleteNodeImage(int index) {
    _pending->remove(index);
}

QCoro::Task<void> PlanOrderDetailLogic::onRefresh() {
    const QPointer<PlanOrderDetailLogic> self(this);
    auto reload = loadData();
    co_await std::move(reload);
    // The signal follows the load whatever its result, so the refresh indicator also stops after a
    // failed load.
    if (self)
        Q_EMIT self->refreshed();
}

// Shared course of the simple answers to requests. The call comes in as a function so that it is
// sent only after the busy check has passed.
QCoro::Task<bool> PlanOrderDetailLogic::answer(std::function<QCoro::Task<std::optional<bool>>()> send,
                                               QString toast) {
    if (_acting || payBusy())
        co_return false;
    _acting = true;
    update();
    const QPointer<PlanOrderDetailLogic> self(this);
    auto request = send();
    const std::optional<bool> done = co_await std::move(request);
    if (!self)
        co_return false;
    self->_acting = false;
    self->update();
    if (!done || !*done)
        co_return false;
    feedback().toast(toast);
    // The reload is started but not waited for, so the caller gets true without waiting for the
    // new record.
    spawn(self->loadData());
    co_return true;
}

QCoro::Task<bool> PlanOrderDetailLogic::agreeDaysOrder(QString applyId) {
    return answer([applyId] { return plansApi().agreeDaysOrder(applyId); },
                  QStringLiteral("已同意截稿日期修改申请"));
}

QCoro::Task<bool> PlanOrderDetailLogic::rejectDaysOrder(QString applyId) {
    return answer([applyId] { return plansApi().rejectDaysOrder(applyId); },
                  QStringLiteral("已拒绝截稿日期修改申请"));
}

QCoro::Task<bool> PlanOrderDetailLogic::cancelDaysOrder(QString applyId) {
    return answer([applyId] { return plansApi().cancelDaysOrder(applyId); },
                  QStringLiteral("已撤销截稿日期修改申请"));
}

// Takes the plain answer path with no payment, unlike agreeAmountOrder, which pays the order it
// creates.
QCoro::Task<bool> PlanOrderDetailLogic::painterAgreeAmountOrder(QString applyId) {
    return answer([applyId] { return plansApi().painterAgreeAmountOrder(applyId); },
                  QStringLiteral("已同意薪酬修改申请"));
}

QCoro::Task<bool> PlanOrderDetailLogic::rejectAmountOrder(QString applyId) {
    return answer([applyId] { return plansApi().rejectAmountOrder(applyId); },
                  QStringLiteral("已拒绝薪酬修改申请"));
}

QCoro::Task<bool> PlanOrderDetailLogic::cancelAmountOrder(QString applyId) {
    return answer([applyId] { return plansApi().cancelAmountOrder(applyId); },
                  QStringLiteral("已撤销薪酬修改申请"));
}

std::optional<OrderNode> PlanOrderDetailLogic::lastConfirmedNode() const {
    if (!_detail || !_detail->Nodes || _detail->Nodes->isEmpty())
        return std::nullopt;
    // With _currentIndex 2 this gives the second node, and with 0 the first. The minimum below
    // keeps the position inside the list: index 5 with three nodes gives the third.
    const int at = _currentIndex > 0 ? _currentIndex - 1 : 0;
    return (*_detail->Nodes)[std::min<int>(at, int(_detail->Nodes->size()) - 1)];
}

QVariantMap PlanOrderDetailLogic::endApplyArguments() const {
    QVariantMap m;
    const auto text = [this](const std::optional<QString> PlanOrderDetailModel::*key) {
        return _detail ? ValueUtil::shownText((*_detail).*key) : QString();
    };
    m.insert(QStringLiteral("title"), text(&PlanOrderDetailModel::Title));
    m.insert(QStringLiteral("endTimeTitle"), text(&PlanOrderDetailModel::EnlistEndTimeTitle));
    // The amounts travel to the next page as the money rules read them: one that is no amount
    // goes as none.
    m.insert(QStringLiteral("enlistPayAmount"),
             _detail ? money::shownAsSent(_detail->EnlistPayAmount) : QString());
    m.insert(QStringLiteral("enlistAmount"), _detail ? money::shownAsSent(_detail->EnlistAmount) : QString());
    const std::optional<OrderNode> node = lastConfirmedNode();
    // The key is always present; without a node it holds an invalid QVariant, which the receiver
    // must expect.
    m.insert(QStringLiteral("currentNode"), node ? QVariant(node->toJson()) : QVariant());
    m.insert(QStringLiteral("isPainter"), _isPainter);
    m.insert(QStringLiteral("id"), _id);
    return m;
}

QVariantMap PlanOrderDetailLogic::amountApplyArguments() const {
    QVariantList nodes;
    // All nodes go along, not just the shown ones, each as a map that orderNodeFromMap can read
    // back.
    if (_detail && _detail->Nodes)
        for (const OrderNode& n : *_detail->Nodes)
            nodes << n.toJson();
    QVariantMap m;
    m.insert(QStringLiteral("node"), nodes);
    m.insert(QStringLiteral("amount"), _detail ? money::shownAsSent(_detail->EnlistAmount) : QString());
    m.insert(QStringLiteral("payAmount"), _detail ? money::shownAsSent(_detail->EnlistPayAmount) : QString());
    m.insert(QStringLiteral("isPlan"), !_isPainter);
    m.insert(QStringLiteral("id"), _id);
    return m;
}

} // namespace kavri

#include "moc_plan_order_detail_logic.cpp"
