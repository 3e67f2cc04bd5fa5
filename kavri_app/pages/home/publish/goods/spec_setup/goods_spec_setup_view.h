#pragma once
// The options and SKU sheet: the options and their values, the SKUs they make (one by one or as a
// batch), and price and stock for the chosen SKUs, as three pages the controller moves between.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class GoodsSpecSetupLogic;
class ListAdapter;
class VirtualListView;

class GoodsSpecSetupView final : public QWidget {
    Q_OBJECT
public:
    // `onSave` gets the options and SKUs; `close` closes the sheet.
    using SaveHandler = std::function<void(const QVariantList&)>;
    GoodsSpecSetupView(GoodsSpecSetupLogic* logic, SaveHandler onSave, PanelClose close,
                       QWidget* parent = nullptr);
    ~GoodsSpecSetupView() override;

    GoodsSpecSetupLogic* logic() const { return _logic; }
    QStackedWidget* pages() const { return _pages; }
    VirtualListView* skuList() const { return _skuList; }
    QLineEdit* nameField() const { return _name; }
    QLineEdit* valueField(int position) const { return _values[position]; }
    void askClose();
    // "保存" of the preview page.
    void save();
    void openPriceDialog();
    void openStockKeypad();
    // Four fifths of the window it is shown over.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pageFrame(const QString& title, QVBoxLayout** body, QVBoxLayout** bottom, bool scrolling = true);
    void refreshClassify();
    void refreshPreview();
    void refreshPrice();
    void refreshCounters();
    QWidget* specCard(int position, bool pending);

    QPointer<GoodsSpecSetupLogic> _logic;
    SaveHandler _onSave;
    PanelClose _close;
    QStackedWidget* _pages = nullptr;
    QVBoxLayout* _classifyBody = nullptr;
    QVBoxLayout* _previewBody = nullptr;
    QVBoxLayout* _previewBottom = nullptr;
    QVBoxLayout* _priceBody = nullptr;
    QLineEdit* _name = nullptr;
    QLineEdit* _values[2] = {nullptr, nullptr};
    std::unique_ptr<ListAdapter> _skuAdapter;
    VirtualListView* _skuList = nullptr;
};

} // namespace kavri
