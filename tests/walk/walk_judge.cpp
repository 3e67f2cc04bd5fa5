#include "walk/walk_judge.h"

#include "kavri_app/framework/ui/window_sheet.h"

#include "support/paint_record.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <cmath>

namespace kavri::walk {

QStringList gWarnings;
QtMessageHandler gPreviousHandler = nullptr;

bool frameworkWarning(const QString& message) {
    static const QStringList prefixes = {
        "QWidget",          "QObject",         "QLayout",        "QBoxLayout",
        "QGridLayout",      "QPainter",        "QPixmap",        "QFont",
        "QBackingStore",    "QAbstractButton", "QStackedWidget", "QMetaObject",
        "QCoreApplication", "QSocketNotifier", "QTimer",         "QBasicTimer",
        "QScrollArea",      "QLabel",          "QGraphics",      "QImage"};
    for (const QString& p : prefixes)
        if (message.startsWith(p))
            return true;
    return message.contains(QStringLiteral("绑定尚未实现"));
}

void walkMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && frameworkWarning(message))
        gWarnings << message;
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

int openLayers(QWidget* window) {
    int n = 0;
    if (!window)
        return 0;
    for (auto* layer : window->findChildren<WindowLayer*>())
        n += layer->isVisible() && !layer->isClosing();
    return n;
}

// The pages laid over a whole window outside its routes and layers (a document opened over the
// window): a window's own children that show and take the mouse, beside its navigator.
QList<QWidget*> windowCovers(QWidget* window) {
    QList<QWidget*> covers;
    if (!window)
        return covers;
    for (QObject* child : window->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !w->isVisible() || w->isWindow() || w->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            qobject_cast<QStackedWidget*>(w) || qobject_cast<WindowLayer*>(w))
            continue;
        if (w->width() * w->height() * 2 >= window->width() * window->height())
            covers << w;
    }
    return covers;
}

// The top-level widgets, guarded: closing one while walking them may delete another.
QList<QPointer<QWidget>> topLevels() {
    QList<QPointer<QWidget>> all;
    for (QWidget* w : QApplication::topLevelWidgets())
        all << w;
    return all;
}

int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

// The share of a picture's pixels unlike its top left one.
double paintedShare(const QImage& image) {
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    if (x.isNull() || x.width() == 0 || x.height() == 0)
        return 0;
    const QRgb background = x.pixel(0, 0);
    qint64 painted = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            painted += p[col] != background;
    }
    return double(painted) / (qint64(x.width()) * x.height());
}

// The bottom of a page's bar: the row across the page that holds its back control; 0 without one.
int barBottom(QWidget* page) {
    for (auto* back : page->findChildren<QWidget*>(QStringLiteral("backButton"))) {
        if (!back->isVisibleTo(page->window()))
            continue;
        for (QWidget* up = back; up && up != page; up = up->parentWidget())
            if (up->width() >= page->width() * 4 / 5)
                return up->mapTo(page, QPoint(0, up->height())).y();
    }
    return 0;
}

// The share of the pixels below a page's bar that its content paints.
double paintedBeyondBar(QWidget* page) {
    const int top = std::clamp(barBottom(page), 0, std::max(0, page->height() - 1));
    return paintedShare(page->grab(QRect(0, top, page->width(), page->height() - top)).toImage());
}

namespace {

bool isCurrencySign(QChar c) {
    return c == QChar(0x00A5) || c == QChar(0xFFE5);
}

// Whether the figure of a currency sign that ends `sign` is shown right beside it: painted in a
// call of its own, as a price drawn in two sizes is ("¥" small, "12.00" large, often two labels),
// or typed by the user into the field the sign stands before.
bool figureBeside(const QList<kavri::testing::PaintOp>& ops, const kavri::testing::PaintOp& sign,
                  const QList<QRectF>& fields) {
    const auto beside = [&](const QRectF& box) {
        const bool sameLine = box.top() < sign.box.bottom() && sign.box.top() < box.bottom();
        const double gap = box.left() - sign.box.right();
        return sameLine && gap > -4 && gap < 24;
    };
    for (const kavri::testing::PaintOp& op : ops) {
        if (op.kind != kavri::testing::PaintOp::text || &op == &sign)
            continue;
        const QString value = op.value.trimmed();
        if (!value.isEmpty() && (value.front().isDigit() || value.front() == '-' || value.front() == '+') &&
            beside(op.box))
            return true;
    }
    return std::any_of(fields.cbegin(), fields.cend(), beside);
}

// A line of text reaches the painter in runs, one per font its characters need (a Chinese word, a
// digit, a colon): the runs a widget paints end to end on one line are read as the one text they show.
QList<kavri::testing::PaintOp> joinedRuns(const QList<kavri::testing::PaintOp>& ops) {
    QList<kavri::testing::PaintOp> joined;
    for (const kavri::testing::PaintOp& op : ops) {
        if (op.kind != kavri::testing::PaintOp::text)
            continue;
        if (!joined.isEmpty()) {
            kavri::testing::PaintOp& last = joined.last();
            const bool sameLine = std::abs(op.box.center().y() - last.box.center().y()) < 2;
            const double gap = op.box.left() - last.box.right();
            if (last.widget == op.widget && sameLine && gap > -2 && gap < 2) {
                last.value += op.value;
                last.box = last.box.united(op.box);
                continue;
            }
        }
        joined << op;
    }
    return joined;
}

} // namespace

QList<RawValue> rawValues(QWidget* page, const QStringList& emojiCodes) {
    static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(null|undefined|NaN)(?![A-Za-z])"));
    QList<RawValue> found;
    QSet<QString> seen;
    if (!page)
        return found;
    const QList<kavri::testing::PaintOp> ops = joinedRuns(kavri::testing::PaintRecord::recordTree(page));
    QList<QRectF> fields;
    for (auto* field : page->findChildren<QLineEdit*>())
        if (field->isVisibleTo(page))
            fields << QRectF(QPointF(field->mapTo(page, QPoint())), QSizeF(field->size()));
    for (const kavri::testing::PaintOp& op : ops) {
        if (op.kind != kavri::testing::PaintOp::text || op.value.trimmed().isEmpty())
            continue;
        const QString& text = op.value;
        QString what;
        if (const QRegularExpressionMatch m = word.match(text); m.hasMatch())
            what = QStringLiteral("\"") + m.captured(1) + QStringLiteral("\" shown");
        else if (text.contains(QStringLiteral("[object")))
            what = QStringLiteral("an object's text form shown");
        for (const QString& code : emojiCodes)
            if (what.isEmpty() && text.contains(code))
                what = QStringLiteral("the custom emoji %1 left undrawn").arg(code);
        if (what.isEmpty())
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (!isCurrencySign(text[i]))
                    continue;
                qsizetype next = i + 1;
                while (next < text.size() && text[next].isSpace())
                    ++next;
                if (next < text.size() && (text[next].isDigit() || text[next] == '-' || text[next] == '+'))
                    continue;
                if (next >= text.size() && figureBeside(ops, op, fields))
                    continue;
                what = QStringLiteral("a currency sign with no figure");
                break;
            }
        if (what.isEmpty())
            continue;
        const QString line = what + QStringLiteral(": \"") + text.left(80) + QStringLiteral("\" (") +
                             QString::fromLatin1(op.widget ? op.widget->metaObject()->className() : "?") +
                             QLatin1Char('#') + (op.widget ? op.widget->objectName() : QString()) +
                             QLatin1Char(')');
        if (!seen.contains(line)) {
            seen.insert(line);
            found.append({text.trimmed(), line});
        }
    }
    return found;
}

} // namespace kavri::walk
