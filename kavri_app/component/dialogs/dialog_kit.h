#pragma once
// The pieces every shared dialog and sheet is made of, and the two ways to show one: inside the
// caller's desktop column when the shell takes it, else over the caller's whole window.
//
// A dialog closes through the close action it was built with, then calls its caller back, so the
// callback may open the next route, sheet or dialog at once. A closing dialog takes no input, and
// each dialog lets one action through (OnceGate), so a double click never calls back twice.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/theme/theme_carry.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPainter;
class QScrollArea;

class QVariantAnimation;

namespace kavri {

// Lets the first call through and refuses the rest.
class OnceGate {
public:
    bool pass() { return !std::exchange(_used, true); }
    bool used() const { return _used; }

private:
    bool _used = false;
};

// Centres `body` in the space it is given, at most 320 pixels wide, any height.
QWidget* desktopDialogWidthCap(QWidget* body);
// The body with 16-pixel margins at both sides, inside the width cap.
QWidget* cappedDialog(QWidget* body);
// The width a capped dialog takes in `available` pixels.
int desktopDialogWidth(int available);

// A rounded box filled with one colour; the upper and lower corners may differ.
class DialogSurface : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override { _fill = carry.background(_fill); }
    DialogSurface(QColor fill, int topRadius, int bottomRadius, QWidget* parent = nullptr);
    void setFill(QColor fill);
    QColor fill() const { return _fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _fill;
    int _top;
    int _bottom;
};

// The round choice mark of the dialogs' lists: a tick on a filled disc when marked, else a ring.
void paintRoundCheck(QPainter& p, const QRectF& box, bool marked, const QColor& fill);

// A label in a given colour and font.
QLabel* dialogLabel(const QString& text, QColor color, const QFont& font, QWidget* parent = nullptr);
// A frameless vertical scroll area whose viewport lets the dialog's surface show through.
QScrollArea* dialogScrollArea();

// A button that draws its text, optionally on a filled or outlined rounded box.
class DialogTextButton : public QAbstractButton, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override {
        // Text on a fill that no theme changes (white on the brand's red) keeps its colour: only a
        // text on the theme's own ground follows the theme's texts.
        const QColor fill = carry.background(_fill);
        if (!_fill.isValid() || fill != _fill)
            _ink = carry.text(_ink);
        _fill = fill;
        _outline = carry.background(_outline);
    }
    DialogTextButton(const QString& text, QColor ink, const QFont& font, QWidget* parent = nullptr);
    void setFill(QColor fill, int radius);
    void setOutline(QColor outline, int radius);
    void setInk(QColor ink);
    void setAlignment(Qt::Alignment alignment);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _ink;
    QColor _fill;
    QColor _outline;
    int _radius = 0;
    Qt::Alignment _alignment = Qt::AlignCenter;
};

// A whole row that reacts to a click anywhere on it (its labels let clicks through).
class DialogTapRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit DialogTapRow(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The red bar under a dialog: "取消" at the left, the confirm label at the right, a short white
// divider between them.
class DialogActionBar : public QWidget {
    Q_OBJECT
public:
    DialogActionBar(const QString& confirmText, int height, int bottomRadius, QWidget* parent = nullptr);
    DialogTextButton* cancelButton() const { return _cancel; }
    DialogTextButton* confirmButton() const { return _confirm; }
    // "取消" closes; the confirm label closes, then calls onConfirm. One of the two goes through,
    // once. `beforeClose` takes what the dialog hands on while its fields still stand.
    void wire(PanelClose close, std::function<void()> onConfirm, std::function<void()> beforeClose = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnceGate _gate;
    int _radius;
    DialogTextButton* _cancel;
    DialogTextButton* _confirm;
};

// A dialog over a whole window: a dimmed barrier (a tap on it closes the dialog when allowed) and
// the content in the centre. While it closes it takes no input.
class WindowDialog final : public WindowLayer {
    Q_OBJECT
public:
    static WindowDialog* show(QWidget* anchor, const PanelBuilder& builder, bool barrierCloses = true,
                              std::function<void()> onComplete = {});
    static WindowDialog* newestIn(const QWidget* window) { return newestOf<WindowDialog>(window); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void place() override;
    bool closesOnBarrier() const override { return _barrierCloses; }

private:
    WindowDialog(QWidget* window, bool barrierCloses, std::function<void()> onComplete);

    bool _barrierCloses;
};

// Shows a dialog in the caller's column, else over its window. The builder gets the close action.
void showDialogFor(QWidget* context, const PanelBuilder& builder, bool barrierCloses = true);
// Shows a bottom sheet in the caller's column, else over its window.
void showSheetFor(QWidget* context, const PanelBuilder& builder, bool scrollControlled = true);
// Shows a dialog over the caller's whole window, never in a column.
void showWindowDialog(QWidget* context, const PanelBuilder& builder, bool barrierCloses = true);
// Shows a bottom sheet over the caller's whole window, never in a column.
void showWindowSheet(QWidget* context, const PanelBuilder& builder, bool scrollControlled = true);

// "100.0", "99.5", "0.01": the shortest decimal text of an amount in fen, keeping one decimal
// for a whole number, as amounts are written in the payment sheets.
QString shortAmountText(qint64 fen);

} // namespace kavri
