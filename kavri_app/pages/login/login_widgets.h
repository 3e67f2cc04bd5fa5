#pragma once
// The pieces the sign-in, code, password-reset and profile pages share: the logo, rounded
// input panels, the main button with its busy state, the agreement row and a bottom sheet.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class QVBoxLayout;

namespace kavri {

class AssetIcon;

QWidget* makeLogo(QWidget* parent = nullptr);
// A white page whose content scrolls vertically; children go into the returned column.
QVBoxLayout* makeScrollingPage(QWidget* page, int topMargin = 72);
// A title bar with only a back arrow.
QWidget* makeBackBar(QWidget* parent);
QLineEdit* makeField(const QString& hint, QWidget* parent = nullptr);

class SubmitButton;
// Enter in a field moves on to the next one; in the last it presses the main button, unless
// that button is busy with the request of an earlier press.
void submitOnEnter(const QList<QLineEdit*>& fields, SubmitButton* button);

// A text that reacts to a click, and to Enter or Space when it has the focus. It paints its one
// line itself: a label that takes the focus lays its text out as a whole document, which cost
// the sign-in page a millisecond a link before its first frame.
class LinkLabel final : public QWidget {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    QString text() const { return _text; }
    void setText(const QString& text);
    void setActive(bool active); // highlighted and clickable, or greyed
    // The colour of the active text, the primary one unless a page gives its own.
    void setActiveColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Enter or Space follows the link, as a click does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString _text;
    QColor _activeColor;
    bool _active = true;
};

// Rows of label, field and an optional trailing widget, divided by thin lines.
class InputPanel final : public QFrame {
    Q_OBJECT
public:
    explicit InputPanel(QWidget* parent = nullptr);
    void addRow(const QString& label, QWidget* field, QWidget* trailing = nullptr);
    // Panels stacked on one page share the widest label, so their fields start in one line.
    static void alignLabels(const QList<InputPanel*>& panels);
    int labelWidth() const;

private:
    void setLabelWidth(int width);
    QVBoxLayout* _rows;
    QList<QLabel*> _labels;
};

// The main button: its label, or greyed with the busy label while busy (taps ignored).
class SubmitButton final : public QPushButton {
    Q_OBJECT
public:
    SubmitButton(const QString& label, const QString& busyLabel, QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }

private:
    void restyle();
    QString _label, _busyLabel;
    bool _busy = false;
};

// A tick box followed by words and document links. A click on a link opens it; a click
// anywhere else on the row toggles the tick.
class AgreementRow final : public QWidget {
    Q_OBJECT
public:
    struct Part {
        QString text;
        QString route; // empty: plain words
    };
    explicit AgreementRow(const QList<Part>& parts, QWidget* parent = nullptr);
    void setTicked(bool ticked);
    bool isTicked() const { return _ticked; }
    // The tick box's stop for Tab.
    QWidget* tick() const { return _tick; }
    // What Enter on the tick presses: the form's own button.
    void submitsWith(SubmitButton* button) { _submit = button; }

Q_SIGNALS:
    void toggled();
    void linkActivated(const QString& route);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* _tick;
    AssetIcon* _box;
    QPointer<SubmitButton> _submit;
    bool _ticked = false;
};

// A modal sheet over the lower part of a page, with rounded top corners.
class BottomSheet final : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString title;
        QString subtitle;
        std::function<void()> action; // empty: only closes
    };
    // Shows itself over `host`; an entry closes the sheet, then runs its action.
    static BottomSheet* open(QWidget* host, const QList<Entry>& entries, int height = 0);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit BottomSheet(QWidget* host);
    void placePanel();
    QFrame* _panel = nullptr;
};

} // namespace kavri
