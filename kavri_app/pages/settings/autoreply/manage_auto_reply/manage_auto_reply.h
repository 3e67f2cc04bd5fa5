#pragma once
// "/settings/autoreply/manage" ("管理自动回复"): the member's goods on sale, one page each behind a
// strip of their pictures, with the reply the server sends a buyer once the goods is paid for;
// the editor of one goods' reply replaces the list until it is left, saved or deleted.
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/models/market_goods.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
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

// A goods' reply: at most eight lines, the last one ending in an ellipsis when more would follow.
//
// A reply may be a body's length (ten thousand characters, or thousands of joined emoji each a
// search through the fallback fonts), and a label would lay all of it out at every question about
// its size and at every paint, on every goods page of the strip. This one lays out only as much
// of the text as the eight lines can hold, once per width.
class GoodsReplyText final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 8;
    GoodsReplyText(QString text, QWidget* parent);
    const QString& text() const { return _text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // The lines shown at `width`, the last one elided when the text goes on.
    const QStringList& linesFor(int width) const;
    // The characters handed to layout in all, at every width.
    qint64 charactersLaidOut() const { return _handed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines {
        int width = 0;
        QStringList lines;
    };
    QStringList layOut(int width) const;

    QString _text;
    mutable LayoutsByWidth<Lines> _widths;
    mutable qint64 _handed = 0;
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
    QPlainTextEdit* _field;
    QLabel* _counter;
    QHBoxLayout* _tabs = nullptr;
    QScrollArea* _strip = nullptr;
    QStackedWidget* _pages = nullptr;
    int _shown = 0;
};

} // namespace kavri
