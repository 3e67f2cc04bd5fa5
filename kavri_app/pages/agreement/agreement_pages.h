#pragma once
// The three agreement pages: the service's own web pages under its website address.
#include "kavri_app/pages/agreement/agreement_rules.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace kavri {

// Shows a web address inside the page: in the embedded web view where one can start here,
// otherwise as text fetched from the address. A progress indicator stands in while it loads;
// a page that cannot be shown says so and offers the system browser.
class AgreementWebView final : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Shown, Failed };

    explicit AgreementWebView(QString url, QWidget* parent = nullptr);
    const QString& url() const { return _url; }
    State state() const { return _state; }
    bool embedded() const { return _web != nullptr; }
    QPushButton* browserButton() const { return _browser; }
    QTextBrowser* textView() const { return _text; }
    QProgressBar* progress() const { return _progress; }
    QLabel* failureText() const { return _failureText; }

private:
    void startText();
    // A named coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
    static QCoro::Task<void> fetch(QPointer<AgreementWebView> self, QString url);
    void setState(State state, const QString& failure = {});
    void openInBrowser();

    QString _url;
    State _state = State::Loading;
    QWidget* _web = nullptr;
    QTextBrowser* _text = nullptr;
    QWidget* _loading = nullptr;
    QProgressBar* _progress = nullptr;
    QWidget* _failure = nullptr;
    QLabel* _failureText = nullptr;
    QPushButton* _browser = nullptr;
    QPushButton* _retry = nullptr;
};

class AgreementPage : public QWidget {
    Q_OBJECT
public:
    AgreementPage(const QString& title, const QString& path, QWidget* parent = nullptr);
    AgreementWebView* view() const { return _view; }

private:
    AgreementWebView* _view;
};

class AgreementUser final : public AgreementPage {
    Q_OBJECT
public:
    explicit AgreementUser(QWidget* parent = nullptr);
};

class AgreementPrivacy final : public AgreementPage {
    Q_OBJECT
public:
    explicit AgreementPrivacy(QWidget* parent = nullptr);
};

class AgreementService final : public AgreementPage {
    Q_OBJECT
public:
    explicit AgreementService(QWidget* parent = nullptr);
};

} // namespace kavri
