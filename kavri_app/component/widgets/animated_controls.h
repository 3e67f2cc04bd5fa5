#pragma once
// Self-contained animated and text controls: the gift notice lane, marquee texts, text cut to a
// number of lines, the rounded progress bar and the search box.
//
// Animations run on the scheduler and read the clock, so tests drive them with the test clock;
// removing a control cancels its timers.
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/text_style.h"

#include <QColor>
#include <QList>
#include <QStaticText>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace kavri {

struct GiftData {
    QString imageUrl;
    qint64 count = 1;
};

// Plays queued gift notices one after another: 500 ms in, 1 s held, 1 s out of which the last
// 500 ms fade; 2.5 s per gift.
class TicketAnimation final : public QWidget {
    Q_OBJECT
public:
    explicit TicketAnimation(QWidget* parent = nullptr);
    ~TicketAnimation() override;

    void addGift(const GiftData& gift);
    int queued() const { return int(_queue.size()); }
    bool isPlaying() const { return _playing; }
    // The gift on show, if any, and its opacity now.
    std::optional<GiftData> current() const;
    double opacity() const;

    static constexpr int kEnterMs = 500;
    static constexpr int kHoldMs = 1000;
    static constexpr int kExitMs = 1000;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startNext();
    void cancelTimers();
    QList<GiftData> _queue;
    bool _playing = false;
    qint64 _exitStart = -1;
    QList<Scheduler::Id> _timers;
    class GiftCard* _card = nullptr;
};

// One line that scrolls left endlessly when it does not fit: the text twice side by side, moved
// by one copy every `seconds` (10), so the loop is seamless.
class MarqueeText final : public QWidget {
    Q_OBJECT
public:
    MarqueeText(QString text, TextStyle style, qint64 seconds = 10, QWidget* parent = nullptr);
    ~MarqueeText() override;
    // How far the text is moved left now.
    double offset() const;
    double copyWidth() const;
    bool moves() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString _text;
    TextStyle _style;
    qint64 _start;
    // The text's width in its font, measured once, and the text laid out once: every frame of
    // the scroll draws it again.
    mutable double _copyWidth = -1;
    QStaticText _laidOut;
    bool _laidOutReady = false;
    Scheduler::Id _frames = 0;
    int _shownOffset = 0; // the whole pixels the text is drawn moved left by
    void follow();
};

// The text as plain text when it fits on one line, else a marquee with ten spaces after it.
class CustomMarqueeText final : public QWidget {
    Q_OBJECT
public:
    CustomMarqueeText(QString text, TextStyle style, QWidget* parent = nullptr);
    // Whether the text needs the marquee at the current width.
    bool isScrolling() const;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    TextStyle _style;
    MarqueeText* _marquee = nullptr;
};

// Text cut to `maxLines` with an ellipsis; a tappable label under it only when it was cut.
class CustomTextMaxLines final : public QWidget {
    Q_OBJECT
public:
    CustomTextMaxLines(QString text, TextStyle style, int maxLines, QString label,
                       std::function<void()> onTap = {}, Qt::Alignment alignment = Qt::AlignLeft,
                       std::optional<TextStyle> labelStyle = std::nullopt, QWidget* parent = nullptr);
    bool exceeds(int width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int textHeight(int width, bool* cut) const;
    QRect labelRect() const;
    QString _text;
    TextStyle _style;
    int _maxLines;
    QString _label;
    std::function<void()> _onTap;
    Qt::Alignment _alignment;
    TextStyle _labelStyle;
};

// A rounded bar over a rounded track; the value is not clamped (callers clip).
class RoundedLinearProgressIndicator final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double value = 0;
        double height = 6;
        std::optional<double> radius{};
        QColor trackColor{Qt::lightGray};
        QColor barColor{Qt::red};
        QList<QColor> gradient{};
        Qt::Edge gradientBegin = Qt::LeftEdge;
        Qt::Edge gradientEnd = Qt::RightEdge;
    };
    explicit RoundedLinearProgressIndicator(Options options, QWidget* parent = nullptr);
    void setValue(double value);
    double radius() const { return _o.radius.value_or(_o.height / 2); }
    QRectF barRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options _o;
};

struct SearchWidgetOptions {
    QString keyword{};
    QString hintText{};
    double height = 30;
    std::optional<QColor> color{};
    std::optional<QColor> bgColor{};
    std::function<void()> onClear{};
    std::function<void(const QString&)> onChanged{};
    bool autofocus = false;
    double radius = 15;
    std::optional<TextStyle> hintStyle{};
    std::optional<TextStyle> style{};
    std::optional<QColor> iconColor{};
    double prefixPadding = 12;
    std::optional<QMargins> padding{};
};

// The rounded search box: icon, hint, and a clear button while there is text.
class SearchWidget final : public QWidget {
    Q_OBJECT
public:
    SearchWidget(std::function<void(const QString&)> onSubmit, SearchWidgetOptions options = {},
                 QWidget* parent = nullptr);
    QLineEdit* field() const { return _field; }
    bool hasText() const { return _hasText; }
    QWidget* clearButton() const { return _clear; }
    // What the clear button does.
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(const QString&)> _onSubmit;
    SearchWidgetOptions _o;
    QLineEdit* _field;
    QWidget* _clear;
    bool _hasText = false;
};

} // namespace kavri
