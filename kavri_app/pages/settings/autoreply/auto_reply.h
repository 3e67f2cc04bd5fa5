#pragma once
// "/settings/autoreply" ("自动回复设置"): the offline reply and the goods replies switched on or
// off, each only once the server agreed, with the way to their editors (the goods replies for
// members only); "/settings/autoreply/manageGoods" ("管理离线回复"): the offline reply's text.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace kavri {

class EmojiPlainEdit;

// The two switches, copied from the held profile when the page opens.
class AutoReplySwitches final : public QObject {
    Q_OBJECT
public:
    AutoReplySwitches();
    const QString& isOffAutoReply() const { return _offline; }
    const QString& isAutoReply() const { return _goods; }
    bool busy() const { return _busy; }
    QCoro::Task<void> toggleOffline();
    QCoro::Task<void> toggleGoods();

Q_SIGNALS:
    void changed();

private:
    QString _offline;
    QString _goods;
    bool _busy = false;
};

class AutoReplyView final : public QWidget {
    Q_OBJECT
public:
    explicit AutoReplyView(QWidget* parent = nullptr);
    AutoReplySwitches* switches() const { return _switches; }
    // The goods replies' "管理自动回复": the manager for members, else the membership offer.
    void manageGoodsReplies();

private:
    void rebuild();
    AutoReplySwitches* _switches;
    QWidget* _body = nullptr;
};

class ManageGoodsReplyLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kLimit = 500;
    void onInit() override;
    const QString& text() const { return _text; }
    bool loaded() const { return _loaded; }
    bool saving() const { return _saving; }
    void setText(const QString& text) { _text = text; }
    QCoro::Task<void> loadText();
    // "完成": refused when empty, else saved and the page closes.
    QCoro::Task<void> saveChatReply();

Q_SIGNALS:
    void textLoaded();

private:
    QString _text;
    bool _loaded = false;
    bool _saving = false;
};

class ManageGoodsReplyView final : public QWidget {
    Q_OBJECT
public:
    explicit ManageGoodsReplyView(ManageGoodsReplyLogic* logic, QWidget* parent = nullptr);
    QPlainTextEdit* field() const;

private:
    EmojiPlainEdit* _field;
    QLabel* _counter;
};

} // namespace kavri
