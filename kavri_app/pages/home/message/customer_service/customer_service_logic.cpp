/*
 * Answers the user from fixed text held in memory and decides when to offer a person. Typed
 * questions arrive through addMessage and tapped ones through choice; once accepted, both append
 * to one conversation list and end in moveToEnd, which refreshes the view first and asks it to
 * scroll later. Only typed questions enter the short window of recent ones that is measured
 * against the five-minute limit. The selected category decides which bank choice reads, so a
 * position has a meaning only together with that category.
 */
#include "kavri_app/pages/home/message/customer_service/customer_service_logic.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"

#include <cstdlib>

namespace kavri {

namespace customer_service {

QString problemLabel(ProblemState state) {
    switch (state) {
    case ProblemState::guess:
        return QStringLiteral("猜你想问");
    case ProblemState::market:
        return QStringLiteral("集市商品");
    case ProblemState::factory:
        return QStringLiteral("墨舟工坊");
    }
    // Reached only by a value outside the three enumerators, which gets an empty label.
    return {};
}

namespace {

using QuestionList = QList<QPair<QString, QString>>;

// The order of the entries is part of the contract: the view numbers them as they stand here, and
// choice takes the same index to find the answer.
QuestionList guessQuestions() {
    QuestionList q;
    q.append(
        {QStringLiteral("墨舟官方客服渠道都有哪些?是否会通过 APP 外的途径收取费用?"),
         QStringLiteral("目前墨舟仅在官方 APP "
                        "内设立了官方客服渠道，并且绝不会通过非官方APP、网址链接、二维码、QQ等其他方式途径"
                        "收取费用。若您遇到此类情况，尤其是要求您扫码、要求提供手机号和验证码等个人信息等，"
                        "均属于诈骗行为，请您务必提高警惕，小心防范，不要相信其他任何渠道的收费要求，避免通"
                        "过墨舟之外的平台完成交易")});
    q.append(
        {QStringLiteral("个人在墨舟的 UID 应在何处查看？"),
         QStringLiteral("您可依照如下步骤进行查找：首先进入“我的”页面，接着点击头像，之后点击右上角的三个"
                        "点，最后选择“编辑资料”，在该页面之中便能查看到 UID 信息。")});
    q.append(
        {QStringLiteral("在使用墨舟 APP 时遭遇 BUG 应如何处理？"),
         QStringLiteral("倘若在使用 APP 期间碰到 BUG "
                        "情况，您可以率先检查是否存在更新版本，以及是否已对相册进行授权操作。若问题仍然未能"
                        "解决，那么可以尝试删除缓存后重新下载 APP。")});
    q.append(
        {QStringLiteral("墨舟客服的回复时间在什么时候？如何向客服咨询问题？"),
         QStringLiteral("墨舟客服在工作日（周一至周五 9:30 - "
                        "18:30）回复咨询信息。若您有问题需要咨询，可先将问题发送至客服窗口，在上班时间将会有"
                        "客服人员统一进行处理并回复。")});
    q.append({QStringLiteral("墨舟支持哪些类型的提现方式？"),
              QStringLiteral("墨舟现阶段支持银行卡、支付宝、微信提现途径。")});
    // This answer tells the user to type 人工客服, one of the phrases isContains looks for. If that
    // phrase changes there, this text must change with it.
    q.append({QStringLiteral("如何向墨舟提交关于产品的建议？"),
              QStringLiteral("若您持有关于产品的相关建议，可转接人工客服进行反馈沟通。您只需在聊天窗口输入 "
                             "“人工客服”，即可开启与人工客服的对话交流并留下您宝贵的建议。")});
    q.append({QStringLiteral("墨舟提现审核要多长时间？"),
              QStringLiteral("3个工作日内，若提现用户处于被举报或封禁状态，将在账号恢复正常后进行处理。")});
    q.append({QStringLiteral("墨舟的各类手续费如何收取？"),
              QStringLiteral("虚拟定制商品（即约稿类商品）收取手续费为3%，其他所有商品收取手续费均为5%，提现"
                             "金额在100元以内时，收取1元手续费；提现金额在100元以上时，收取1%手续费。")});
    return q;
}

QuestionList marketQuestions() {
    QuestionList q;
    q.append({QStringLiteral("墨舟上架商品是否需要画师认证？怎样进行商品上架的操作？"),
              QStringLiteral(
                  " "
                  "墨舟平台目前没有画师认证的流程要求，您只需点击主页下方的“+”号，即可直接上架商品。")});
    q.append({QStringLiteral("墨舟采用何种审核方式？其审核时间是怎样安排的？"),
              QStringLiteral("墨舟运用人工审核的方式开展审核工作。审核时间安排为工作日（周一至周五 9:30 - "
                             "18:30）集中进行审核。周末提交的审核将在 24 小时内处理完成，请您耐心等待。")});
    q.append({QStringLiteral("墨舟商品的下架与编辑功能在何处操作？"),
              QStringLiteral("商品的下架以及编辑相关操作，均能够在“我的”-“我的商品”页面内完成。")});
    q.append(
        {QStringLiteral("墨舟的退单流程是怎样的？"),
         QStringLiteral("在墨舟平台中，仅有买家能够发起退款申请来完成退单流程。如需进行退单，卖家可与买家"
                        "展开沟通交流，由买家来提交退款申请操作。如遇卖家不回复/"
                        "不对退款申请进行处理的情况，需要进行交易仲裁，则在提交退款申请之后，点击我的→我买"
                        "到的→对应订单→右下角查看申请→右上角三个点→申请仲裁。")});
    q.append(
        {QStringLiteral("卖家完成发货流程后，买家却长时间未进行收货确认，这种情况该如何处理？"),
         QStringLiteral("若发货后 14 天买家仍未进行收货操作，您可向人工客服提供相应订单信息，由人工客服协"
                        "助进行确认收货流程。")});
    q.append(
        {QStringLiteral("墨舟寄售服务费是多少？"),
         QStringLiteral("墨舟寄售服务费抽取商品售价的10%，每单快递费暂为5元。发货包装可由个人提供也可使用"
                        "墨舟集采包装（0.4元一单），每月月底连同寄售盈利一起结清，需要寄售的客官可点击【我"
                        "的→我要寄售】咨询更多详情与寄售交接。")});
    q.append(
        {QStringLiteral("商品页面的编辑和在线编辑功能有什么区别？"),
         QStringLiteral("编辑功能可以编辑商品的所有内容，但是需要重新进入审核流程，在线编辑功能可以编辑商"
                        "品的部分内容（如标签、标价、工期、出售数量、截止时间、运费价格）")});
    return q;
}

QuestionList factoryQuestions() {
    QuestionList q;
    q.append(
        {QStringLiteral("订单能加急发货吗？"),
         QStringLiteral("1.若已下单，未与客服沟通并补加急服务的差价，则订单不享受加急服务。\n2."
                        "若未下单，可在下单前，和客服沟通“加急服务”并补差价。注：如果遇到节假日，加急发货时"
                        "间可能会收到影响，具体以下单时也没展示的时间为准")});
    q.append(
        {QStringLiteral("邮费怎么计算？"),
         QStringLiteral("墨舟工坊的大部分商品是包邮的，部分商品和收货地区不包邮。不包邮商品的邮费由系统自"
                        "动计算，提交订单时，系统会根据商品数量、体积、重量、收件地址、快递公司自动计算邮费"
                        "。")});
    q.append(
        {QStringLiteral("墨舟工坊退换货政策"),
         QStringLiteral("在未确认收货状态，墨舟工坊支持商品在出现印刷错误/商品少件/商品严重损坏/"
                        "卖家发错货的情况下的退换货服务。因商品是定制品，无法二次销售，所以不支持无理由退款"
                        "。")});
    // Adjacent literals are joined without a break, so the \n inside them is what starts each
    // numbered point on a new line.
    q.append(
        {QStringLiteral("怎么取消订单？"),
         QStringLiteral(" 1. 若订单处于未付款状态，1小时后系统将自动取消订单。\n2."
                        "若已付款，订单在已付款的1小时内可取消订单。点击“我的”-“我买到的”找到该订单并点击“"
                        "取消订单”即可。\n3."
                        "若已付款，订单在已付款的1小时后，说明商品已经进入生产环节，则不可取消订单。")});
    q.append(
        {QStringLiteral("墨舟工坊发货工期是多久"),
         QStringLiteral("1.大部分商品发货工期为15天左右，部分商品发货工期为20天/"
                        "25天左右，具体商品的发货工期以商品详情页内显示的时间为参考。\n2."
                        "生产+质检完毕后即可发货。\n3.快递发出后无异常情况(如错发、延误等）会在3-"
                        "5天内到达（偏远地区会稍微晚1-2天） "
                        "若下单制品订单件数多过会有延迟生产发货的情况。\n4."
                        "期间若有急单或者固定收货时间的需求，可以考虑下单前与客服沟通并选择【加急服务】。")});
    return q;
}

} // namespace

const QList<QPair<QString, QString>>& questionBank(ProblemState state) {
    // All three banks are built on the first call, whatever the state, and live until the program
    // ends. The returned reference therefore stays valid for callers that hold on to it.
    static const QuestionList guess = guessQuestions();
    static const QuestionList market = marketQuestions();
    static const QuestionList factory = factoryQuestions();
    switch (state) {
    case ProblemState::guess:
        break;
    case ProblemState::market:
        return market;
    case ProblemState::factory:
        return factory;
    }
    // Serves the guess category, and also any value outside the enumerators, so the caller gets a
    // filled list in every case.
    return guess;
}

QString standardReply() {
    return QStringLiteral("您好，您可以查看上方的常见问题是否帮助到您。");
}

} // namespace customer_service

using customer_service::Message;

CustomerServiceLogic::CustomerServiceLogic(QString avatarUrl, QObject* parent)
    : Controller(parent), _avatarUrl(std::move(avatarUrl)) {}

std::unique_ptr<CustomerServiceLogic> CustomerServiceLogic::fromRoute(const RouteInfo& route) {
    QString url = route.parameters.value(QStringLiteral("url"));
    // The route parameter wins; the route arguments are asked only when it is missing or empty. If
    // neither has the key, the avatar url stays empty.
    if (url.isEmpty())
        url = route.arguments.value(QStringLiteral("url")).toString();
    return std::make_unique<CustomerServiceLogic>(url);
}

// Matches either phrase anywhere in the text: 我要转人工 counts as a call for a person, while 人工 alone
// does not.
bool CustomerServiceLogic::isContains(const QString& text) {
    return text.contains(QStringLiteral("转人工")) || text.contains(QStringLiteral("人工客服"));
}

// The division drops the seconds before the comparison: 5 min 59 s gives 5 and is not more than
// five, 6 min 0 s gives 6 and is. The order of the two times does not matter.
bool CustomerServiceLogic::isMoreThanFiveMinutesApart(const QDateTime& a, const QDateTime& b) {
    return std::llabs(a.msecsTo(b) / 60000) > 5;
}

// Emptying the window restarts the count, so the next typed question is the first of a new series.
// The message carries no text because the view draws a fixed card for this kind.
void CustomerServiceLogic::offerPerson(const QDateTime& at) {
    _state.recentQuestions.clear();
    _state.messages.append(Message{at, Message::Kind::ARTIFICIAL, {}});
    moveToEnd();
}

void CustomerServiceLogic::addMessage(const QString& text) {
    if (text.isEmpty()) {
        feedback().toast(QStringLiteral("请输入私信内容"), ToastKind::Info);
        return;
    }
    const QDateTime now = clock().now();
    const Message question{now, Message::Kind::QUESTION, text};
    _state.messages.append(question);
    // Checked before the window is touched: a call for a person brings the offer at once, however
    // few questions came before, and gets no standard reply.
    if (isContains(text)) {
        offerPerson(now);
        return;
    }
    // A reference into the state, so the changes below are kept. Only questions stamped with a
    // time are appended to it, which is why the time can be dereferenced without a check.
    QList<Message>& window = _state.recentQuestions;
    if (window.size() == 1) {
        if (isMoreThanFiveMinutesApart(*window.first().time, now))
            window.clear();
    } else if (window.size() >= 2) {
        // The third typed question within five minutes of the first brings the offer of a person.
        if (!isMoreThanFiveMinutesApart(*window.first().time, now)) {
            // Returns before the append below, so the question that triggers the offer is not
            // counted towards the next one and gets no standard reply.
            offerPerson(now);
            return;
        }
        // The oldest question is out of reach here. After 10:00 and 10:03, one at 10:07 is 7
        // minutes from the first but 4 from the last, so only 10:00 is dropped. Another at 10:08
        // is then 5 minutes from 10:03 and brings the offer. Either branch leaves at most one
        // entry, so the append keeps the limit of two.
        if (isMoreThanFiveMinutesApart(*window.last().time, now))
            window.clear();
        else
            window.removeFirst();
    }
    window.append(question);
    _state.messages.append(Message{now, Message::Kind::ANSWER, customer_service::standardReply()});
    moveToEnd();
}

// Tapped questions leave the recent window alone, so browsing the bank never leads to the offer of
// a person. A position outside the selected bank is ignored.
void CustomerServiceLogic::choice(int position) {
    const auto& bank = customer_service::questionBank(_state.problemState);
    if (position < 0 || position >= bank.size())
        return;
    const QDateTime now = clock().now();
    _state.messages.append(Message{now, Message::Kind::QUESTION, bank[position].first});
    _state.messages.append(Message{now, Message::Kind::ANSWER, bank[position].second});
    moveToEnd();
}

// The conversation stays as it is: the question bank message stores no category, and the view
// draws it from this state. No jump is requested, so the reader is not sent to the end when
// switching category.
void CustomerServiceLogic::setProblemState(customer_service::ProblemState state) {
    _state.problemState = state;
    update();
}

void CustomerServiceLogic::moveToEnd() {
    update();
    // The delay gives the view time to rebuild and lay out the new rows; a jump sent at once could
    // aim at the end of the old content.
    scheduler().singleShot(kJumpDelayMs, this, [this] { Q_EMIT jumpToEnd(); });
}

} // namespace kavri

#include "moc_customer_service_logic.cpp"
