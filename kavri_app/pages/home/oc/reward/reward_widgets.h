#pragma once
// Small marks the gift and rank pages share: the vote mark beside a score, the round question
// mark of the rules, the medals of the first three places, the pink intimacy badge and the red
// vote button.
#include <QPushButton>
#include <QWidget>
#include <functional>

class QPainter;

namespace kavri::oc_reward {

// The vote mark: a small orange ticket, drawn in a square box.
void paintVoteMark(QPainter& p, const QRectF& box);
class VoteMark final : public QWidget {
public:
    explicit VoteMark(int side = 16, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The round "?" that opens the rules; `onTap` may be empty.
class HelpMark final : public QWidget {
public:
    explicit HelpMark(QColor ink, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor _ink;
    std::function<void()> _onTap;
};

// "LV." and a level on a pink badge with the intimacy heart.
class IntimacyBadge final : public QWidget {
public:
    explicit IntimacyBadge(QString level, QWidget* parent = nullptr);
    QString text() const { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

// The medal picture of place 1, 2 or 3 (0-based index), "" for the others.
QString medalAsset(int index);
QWidget* medal(int index, int side);

// The red "投票" button.
QPushButton* voteButton(std::function<void()> onTap, int height = 28, QWidget* parent = nullptr);

} // namespace kavri::oc_reward
