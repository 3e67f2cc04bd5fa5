#pragma once
// The self-service desk of the message centre: a fixed question bank in three categories, one
// fixed reply to typed questions, and the offer of a person when the user asks for one or
// types a third question within five minutes. Nothing goes to the server: the conversation
// lives in memory while the page is open.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <optional>

namespace kavri {

namespace customer_service {

// One item of the conversation.
struct Message {
    enum class Kind { QUESTIONBANK, QUESTION, ANSWER, ARTIFICIAL };
    std::optional<QDateTime> time; // none for the question bank
    Kind kind = Kind::QUESTIONBANK;
    QString text;
};

enum class ProblemState { guess, market, factory };
inline constexpr ProblemState kProblemStates[] = {ProblemState::guess, ProblemState::market,
                                                  ProblemState::factory};
QString problemLabel(ProblemState state);

// The category's questions with their answers, in the order they are listed.
const QList<QPair<QString, QString>>& questionBank(ProblemState state);

// The reply to every typed question that is not a call for a person.
QString standardReply();

} // namespace customer_service

struct CustomerServiceState {
    // The typed questions asked shortly before: at most two.
    QList<customer_service::Message> recentQuestions;
    customer_service::ProblemState problemState = customer_service::ProblemState::guess;
    QList<customer_service::Message> messages{customer_service::Message{}};
};

class CustomerServiceLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kJumpDelayMs = 500;

    explicit CustomerServiceLogic(QString avatarUrl = {}, QObject* parent = nullptr);

    // Route parameter "url": the user's avatar.
    static std::unique_ptr<CustomerServiceLogic> fromRoute(const RouteInfo& route);

    const CustomerServiceState& state() const { return _state; }
    QString avatarUrl() const { return _avatarUrl; }

    // A typed question; an empty text is refused with a message.
    void addMessage(const QString& text);
    // A question of the selected category, by its 0-based position.
    void choice(int position);
    void setProblemState(customer_service::ProblemState state);
    // Rebuilds the view, and a moment later asks it to show the end of the conversation.
    void moveToEnd();

    static bool isContains(const QString& text);
    // Whole minutes between the two, truncated towards zero and without sign, above five.
    static bool isMoreThanFiveMinutesApart(const QDateTime& a, const QDateTime& b);

Q_SIGNALS:
    void jumpToEnd();

private:
    void offerPerson(const QDateTime& at);

    CustomerServiceState _state;
    QString _avatarUrl;
};

} // namespace kavri
