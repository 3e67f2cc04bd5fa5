#pragma once
// Small painted controls of the publishing side pages: a row that is chosen by a tick at its end,
// by a highlighted fill or by a radio mark before its text, and a wrapping flow of tag chips.
#include "kavri_app/component/icons/line_icons.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <optional>

namespace kavri {

namespace posts {
enum class Glyph;
}

class ChoiceRow final : public QWidget {
    Q_OBJECT
public:
    enum class Mark { tick, fill, radio };
    ChoiceRow(const QString& text, Mark mark, QWidget* parent = nullptr);
    void setGlyph(LineIcon glyph);
    void setSubtitle(const QString& text);
    void setChosen(bool chosen);
    bool chosen() const { return _chosen; }
    QString text() const { return _text; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString _text;
    QString _subtitle;
    Mark _mark;
    std::optional<LineIcon> _glyph;
    bool _chosen = false;
};

// Chips one after another, wrapping onto further lines, in the order given.
class TagFlow final : public QWidget {
    Q_OBJECT
public:
    enum class Look { plain, accent, pale };
    struct Chip {
        QString text;
        Look look = Look::plain;
        bool closable = false;
    };
    explicit TagFlow(QWidget* parent = nullptr);
    void setChips(QList<Chip> chips);
    const QList<Chip>& chips() const { return _chips; }
    QStringList texts() const;
    QRect chipRect(int index) const;
    // What a tap on chip `index` does.
    void tapChip(int index);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QRect> layOut(int width) const;

    QList<Chip> _chips;
};

} // namespace kavri
