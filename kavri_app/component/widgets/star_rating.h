#pragma once
// A row of five stars: shown filled to a tenth of a star (a score of 3.46 fills three stars and
// half of the fourth), or, when editable, set in half stars by a click or a drag.
#include <QWidget>
#include <optional>

namespace kavri {

class StarRating final : public QWidget {
    Q_OBJECT
public:
    explicit StarRating(double starSize = 12, double spacing = 2, QWidget* parent = nullptr);

    // A score as the server writes it ("3.5", "5"); anything that is no number from 0 to 5
    // (also "null") shows five empty stars.
    void setScoreText(const std::optional<QString>& text);
    void setScore(double score);
    double score() const { return _score; }
    // The filled share shown: the score to a tenth, within 0 and 5.
    double shown() const;

    void setEditable(bool on);
    bool isEditable() const { return _editable; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void scoreChanged(double score);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pick(double x);
    double _size;
    double _spacing;
    double _score = 0;
    bool _editable = false;
};

} // namespace kavri
