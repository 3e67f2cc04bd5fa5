#pragma once
// A title bar with a back arrow and a centred title.
#include <QLabel>
#include <QWidget>
#include <functional>

namespace kavri {

class DocumentTitleBar final : public QWidget {
    Q_OBJECT
public:
    // onBack: what the arrow does; the navigator's back() when empty.
    DocumentTitleBar(const QString& title, QWidget* parent = nullptr, std::function<void()> onBack = {});
    void setTitle(const QString& title) { _title->setText(title); }
    QString title() const { return _title->text(); }

private:
    QLabel* _title;
};

} // namespace kavri
