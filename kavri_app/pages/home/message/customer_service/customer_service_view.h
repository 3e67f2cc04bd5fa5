#pragma once
// The self-service desk: app bar, warning marquee, the conversation (the question bank first)
// and an input bar whose "发送" hands the typed question to the logic.
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kavri {

class CustomerServiceLogic;
class RichInput;

class CustomerServiceView final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerServiceView(CustomerServiceLogic* logic, QWidget* parent = nullptr);
    ~CustomerServiceView() override;

    CustomerServiceLogic* logic() const { return _logic.data(); }
    RichInput* field() const { return _field; }
    QWidget* sendButton() const { return _send; }
    QScrollArea* conversation() const { return _scroll; }
    // Takes the focus from the field, hands its text to the logic and empties it.
    void send();
    // The hand-over to a person: the ordinary chat with the service's account.
    static void openHandOver();

private:
    void rebuild();
    QWidget* messageItem(int index);
    QWidget* quickArea();
    QWidget* kavriMessage(const QString& time, const QString& text);
    QWidget* userMessage(const QString& time, const QString& text);
    QWidget* kavriArtificial(const QString& time);

    QPointer<CustomerServiceLogic> _logic;
    QScrollArea* _scroll;
    QVBoxLayout* _rows;
    RichInput* _field;
    QWidget* _send;
};

} // namespace kavri
