#pragma once
// "选择评论范围": whether a reply to an OC ask accepts interaction from all OCs ("1") or not
// ("0"). Pushed over the window with the reply's current value; "完成" hands the chosen value back.
#include <QWidget>

namespace kavri {

class ChoiceRow;

class SelectType final : public QWidget {
    Q_OBJECT
public:
    explicit SelectType(const QString& current, QWidget* parent = nullptr);
    void setType(const QString& value);
    const QString& chosen() const { return _chosen; }
    // What "完成" does.
    void done();

    // Pushes the page; `onResult` hears the chosen value, or an invalid one when it was left by back.
    static void open(const QString& current, std::function<void(const QVariant&)> onResult);

private:
    void rebuild();

    QString _chosen;
    ChoiceRow* _all;
    ChoiceRow* _none;
};

} // namespace kavri
