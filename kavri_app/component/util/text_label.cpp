/*
 * Builds record-text labels in layers: the shortest textLabel makes the Label and gives it size
 * and colour, the bold one adds the weight to that result, and plainTextLabel then fixes the
 * format to plain text. Colours are set on a copy of the widget's palette, one role at a time, so
 * its other roles stay as they were.
 */
#include "kavri_app/component/util/text_label.h"

#include "kavri_app/utils/bounded_text.h"

#include "kavri_app/component/util/label.h"

namespace kavri {

qint64 charactersMeasured(const QLabel* label) {
    const auto* own = dynamic_cast<const Label*>(label);
    // A null pointer or a QLabel that is not a Label makes the cast give null, hence 0.
    return own ? own->charactersMeasured() : 0;
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, QWidget* parent) {
    // The last guard for a record text that came this far uncut: no label lays out more than
    // many screens of text.
    auto* label = new Label(bounded::cut(text, bounded::kBody), parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    setLabelColor(label, color);
    return label;
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, bool bold, QWidget* parent) {
    QLabel* label = textLabel(text, pixelSize, color, parent);
    // Starts from the font the first overload set, so the pixel size is kept.
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* plainTextLabel(const QString& text, int pixelSize, const QColor& color, bool bold, QWidget* parent) {
    QLabel* label = textLabel(text, pixelSize, color, bold, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* fillBackground(QWidget* widget, const QColor& color) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFont pixelFont(int pixelSize, bool bold) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace kavri
