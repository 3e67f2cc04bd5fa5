#pragma once
// "/settings/autoreply/manage" ("管理自动回复"): the member's goods on sale, one page each behind a
// strip of their pictures, with the reply the server sends a buyer once the goods is paid for;
// the editor of one goods' reply replaces the list until it is left, saved or deleted.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/models/market_goods.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;

namespace kavri {

class ManageAutoReplyLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kLimit = 200;
    static inline const QString kInitId = QStringLiteral("init");

    void onInit() override;

    const std::optional<QList<MarketGoods>>& goods() const { return _goods; }
    bool loading() const { return _loading; }
    bool editing() const { return _editing; }
    bool saving() const { return _saving; }
    int currentIndex() const { return _currentIndex; }
    const std::optional<MarketGoods>& current() const { return _current; }
    // The reply field's text.
    const QString& replyText() const { return _reply; }
    void setReplyText(const QString& text) { _reply = text.left(kLimit); }

    QCoro::Task<void> loadData();
    void setCurrent(int index, const MarketGoods& goods);
    void setEdit(bool editing);
    QCoro::Task<void> saveGoodsReply();
    QCoro::Task<void> deleteReply(QString goodsId);

Q_SIGNALS:
    // The reply field's text was set by the logic (a goods chosen, a save or a delete).
    void replyTextSet();

private:
    std::optional<QList<MarketGoods>> _goods;
    bool _loading = true;
    bool _editing = false;
    bool _saving = false;
    int _currentIndex = 0;
    std::optional<MarketGoods> _current;
    QString _reply;
};

class ManageAutoReplyView final : public QWidget, public BackHandler {
    Q_OBJECT
public:
    explicit ManageAutoReplyView(ManageAutoReplyLogic* logic, QWidget* parent = nullptr);
    ManageAutoReplyLogic* controller() const { return _logic; }
    // The shown goods page (the tab strip and the pages follow each other).
    int shownPage() const { return _shown; }
    void showPage(int index);
    QPlainTextEdit* replyField() const { return _field; }
    // The back action inside the editor only leaves the editor.
    bool handleBack(QWidget* origin, QPoint pointer) override;

private:
    void rebuildList();
    void rebuildEditorGoods();
    void switchFace();
    QWidget* goodsPage(int index, const MarketGoods& goods);

    QPointer<ManageAutoReplyLogic> _logic;
    QStackedWidget* _faces;
    QWidget* _listFace;
    QWidget* _listBody = nullptr;
    QWidget* _editFace;
    QWidget* _editorGoods = nullptr;
    EmojiPlainEdit* _field;
    QLabel* _counter;
    QHBoxLayout* _tabs = nullptr;
    QScrollArea* _strip = nullptr;
    QStackedWidget* _pages = nullptr;
    int _shown = 0;
};

} // namespace kavri
