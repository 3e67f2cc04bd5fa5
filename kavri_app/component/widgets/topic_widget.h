#pragma once
// The small chip that names one topic: "# name" on the chip fill, or the topic's picture and its
// name, or the one highlighted topic in full on its own colour. It has no tap of its own; the
// place that holds it opens the topic. Painted cards lay the same chip out as drawing steps.
#include "kavri_app/component/widgets/card_paint.h"

#include <QWidget>
#include <vector>

namespace kavri {

// What a chip shows for one topic.
struct TopicChipSpec {
    QString name;
    QString id;
    QString image;

    enum class Form { highlight, plain, pictured };
    Form form() const;
    // A character's topic ("OC_…") shows the part after its last "_"; every name is then
    // shortened to 6 (a longer one shows its first 5 and "..."). The highlight shows it in full.
    QString shownName() const;
    bool isCharacter() const;
    // The picture's size on the chip: 21 by 21 for a character, 28 by 21 for others.
    QSize pictureSize() const;
    QSizeF size() const;
};

// The topic that always shows as the highlighted chip.
inline constexpr auto kHighlightTopicId = u"77594";

// Appends the chip's drawing steps at `at` and starts its picture; answers the chip's size.
QSizeF appendTopicChip(std::vector<cards::Step>& steps, QPointF at, const TopicChipSpec& chip,
                       cards::CardPictures* pictures);

class TopicWidget final : public QWidget {
    Q_OBJECT
public:
    TopicWidget(QString name, QString id, QString image, QWidget* parent = nullptr);
    void setTopic(QString name, QString id, QString image);
    const TopicChipSpec& topic() const { return _chip; }
    int pendingPictures() const { return _pictures->pending(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TopicChipSpec _chip;
    cards::CardPictures* _pictures;
    std::vector<cards::Step> _steps;
};

} // namespace kavri
