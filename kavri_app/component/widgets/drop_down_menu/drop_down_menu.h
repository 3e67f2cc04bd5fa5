#pragma once
// The row of filter tabs above a paged list. A tap drops the tab's panel under the bar over a
// dimmed page, one panel at a time; a result goes to the page's model callback before the panel
// closes. The back keys close an open panel before they leave the page.
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace kavri {

// The dimmed layer under the bar with the panel on top; a tap on the dim part closes.
class DropDownOverlay final : public QWidget {
    Q_OBJECT
public:
    DropDownOverlay(QWidget* host, std::function<void()> onBarrier);
    void setPanel(QWidget* panel);
    QWidget* panel() const { return _panel; }
    void setProgress(double t);
    double progress() const { return _progress; }
    void tapBarrier();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QWidget* _panel = nullptr;
    double _progress = 1;
    std::function<void()> _onBarrier;
};

// Shared by the filter bar and the backpack filter: the overlay's life, its animation and the
// back keys while it is open.
class DropDownHost : public QWidget {
    Q_OBJECT
public:
    explicit DropDownHost(QWidget* parent = nullptr);
    ~DropDownHost() override;
    bool isOpen() const { return bool(_overlay); }
    DropDownOverlay* overlay() const { return _overlay; }
    // The back action: closes an open panel and answers true, else false (the page may leave).
    bool handleBack();
    virtual void hideOverlay();

protected:
    // Shows `panel` under this widget; animates only from the closed state.
    void showOverlay(QWidget* panel, bool animate);
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void closedByHost() {}

private:
    QPointer<DropDownOverlay> _overlay;
    QVariantAnimation* _animation;
    bool _filtering = false;
};

class DropDownMenu final : public DropDownHost {
    Q_OBJECT
public:
    DropDownMenu(QList<DropDownMenuModel> models, bool equalWidth,
                 std::optional<QColor> tabColor = std::nullopt, QWidget* parent = nullptr);
    // The page's rebuild with its new models (keeps openIndex).
    void setModels(QList<DropDownMenuModel> models);
    const QList<DropDownMenuModel>& models() const { return _models; }
    int openIndex() const { return _openIndex; }
    void onTabClick(int index);
    void hideOverlay() override;
    QRectF tabRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changeOverlay(int index);
    QList<QRectF> tabRects(double width) const;
    QList<DropDownMenuModel> _models;
    bool _equalWidth;
    std::optional<QColor> _tabColor;
    int _openIndex = -1;
};

// The OC backpack records' one-tab filter in its dark colours; chips change the model in place.
class BackpackRecordDropDownMenu final : public DropDownHost {
    Q_OBJECT
public:
    explicit BackpackRecordDropDownMenu(DropDownMenuModel* model, QWidget* parent = nullptr);
    void setDisabled(bool disabled) { _disabled = disabled; }
    void onTabClick();
    void tapChip(int index);
    void hideOverlay() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DropDownMenuModel* _model;
    bool _disabled = false;
};

} // namespace kavri
