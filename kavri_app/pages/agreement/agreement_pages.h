#pragma once
// The three agreement pages: the service's own web pages under its website address.
#include <QDate>
#include <QWidget>

class QPushButton;

namespace kavri {

// The address of an agreement page: the website base, the path and a date stamp of year,
// month and day without leading zeros or separators.
QString agreementUrl(const QString& path, const QDate& day);

// Shows a web address inside the page; where no embedded web view can start, says so and
// offers the system browser.
class AgreementWebView final : public QWidget {
    Q_OBJECT
public:
    explicit AgreementWebView(QString url, QWidget* parent = nullptr);
    const QString& url() const { return _url; }
    QPushButton* browserButton() const { return _browser; }

private:
    QString _url;
    QPushButton* _browser = nullptr;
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
