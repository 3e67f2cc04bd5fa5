#pragma once
// The panels a filter tab drops: one-choice rows (list and sort), a chip grid, goods price chips,
// the goods label tree and the plan price range with its two inputs. Each works on a copy of the
// tab's model and hands the edited copy and its result texts to onResult.
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"

#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace kavri {

using PanelResult = DropDownChanged;

// Money typed by hand: a lone point becomes "0.", at most two decimals, a second point is cut
// with what follows it. Never refuses an edit; the cursor goes to the end.
class MoneyTextInputFormatter final : public QValidator {
    Q_OBJECT
public:
    explicit MoneyTextInputFormatter(QObject* parent = nullptr) : QValidator(parent) {}
    static QString format(const QString& text);
    State validate(QString& input, int& pos) const override;
};

// The plan price inputs: digits only, then the money rule.
class DigitsMoneyValidator final : public QValidator {
    Q_OBJECT
public:
    explicit DigitsMoneyValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};

class FilterPanel : public QWidget {
    Q_OBJECT
public:
    FilterPanel(PanelResult onResult, QWidget* parent);
    const DropDownMenuModel& model() const { return _model; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Named hit areas for tests: "chip:<name>", "row:<name>", "group:<name>", "mode:<name>",
    // "tag:<name>", "重置", "确定".
    bool tap(const QString& name);
    bool isChecked(const QString& name) const;

protected:
    struct Area {
        QString name;
        QString text;
        QRectF box;
        bool checked = false;
        enum Kind { chip, row, heading, reset, confirm, divider } kind = chip;
        std::function<void()> act;
    };
    // Lays out the areas for a width; returns the height.
    virtual double layAreas(QList<Area>& areas, double width) const = 0;
    void refresh();
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Helpers for layAreas.
    static double grid(QList<Area>& areas, double top, double width, const QString& prefix,
                       const QList<CategoryModel>& choices, std::function<void(int)> act);
    static double flow(QList<Area>& areas, double top, double width, const QList<CategoryModel>& choices,
                       std::function<void(int)> act);
    static double buttons(QList<Area>& areas, double top, double width, std::function<void()> reset,
                          std::function<void()> confirm);
    // "确定" of the grid and price panels: checked names and results joined by ",".
    void confirmChips();

    DropDownMenuModel _model;
    PanelResult _onResult;
    QList<Area> _areas;
    double _height = 0;
};

// Rows with one choice; the result comes with the tap. The sort panel behaves the same.
class ListCateGory final : public FilterPanel {
    Q_OBJECT
public:
    ListCateGory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent = nullptr);

protected:
    double layAreas(QList<Area>& areas, double width) const override;
};
using GoodsSortCateGory = ListCateGory;

class GridCateGory final : public FilterPanel {
    Q_OBJECT
public:
    GridCateGory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent = nullptr);

protected:
    double layAreas(QList<Area>& areas, double width) const override;

private:
    std::optional<QString> _givenResetName;
};

class GoodsPriceCategory final : public FilterPanel {
    Q_OBJECT
public:
    GoodsPriceCategory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent = nullptr);

protected:
    double layAreas(QList<Area>& areas, double width) const override;
};

class GoodsLabelCategory final : public FilterPanel {
    Q_OBJECT
public:
    GoodsLabelCategory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent = nullptr);
    int groupIndex() const { return _groupIndex; }
    QString mode() const { return _mode; }

protected:
    double layAreas(QList<Area>& areas, double width) const override;

private:
    void tapGroup(int g);
    void tapTag(int t);
    void confirm();
    int _groupIndex = 0;
    QString _mode;
};

class PlanPriceCategory final : public FilterPanel {
    Q_OBJECT
public:
    PlanPriceCategory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent = nullptr);
    QLineEdit* minInput() const { return _min; }
    QLineEdit* maxInput() const { return _max; }
    void unFocus();

protected:
    double layAreas(QList<Area>& areas, double width) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void confirm();
    QLineEdit* _min;
    QLineEdit* _max;
    int _minValue = 0;
    int _maxValue = 0;
    double _inputsTop = 0;
    bool _filling = false;
};

// The panel for a tab model, by its type; an empty box for none.
QWidget* panelFor(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent);

} // namespace kavri
