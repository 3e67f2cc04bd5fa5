#pragma once
// The standard title bar of a page: a back arrow on the left and a centred title, in the
// app bar colours of the current theme.
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kavri {

class TitleBar final : public QWidget {
    Q_OBJECT
public:
    // onBack: what the arrow does; when empty it closes the page: in its desktop column, or the
    // route (closePanelPage).
    explicit TitleBar(const QString& title, QWidget* parent = nullptr, std::function<void()> onBack = {});
    void setTitle(const QString& title);
    QString title() const;
    QPushButton* backButton() const { return _back; }

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    void fitTitle();
    QPushButton* _back;
    QLabel* _title;
    QString _full;
};

} // namespace kavri
