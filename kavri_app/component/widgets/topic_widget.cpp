/*
 * Measures a topic chip, turns it into drawing steps and shows it as a widget. TopicChipSpec picks
 * one of three forms from the id and image, and both size() and appendTopicChip() follow that
 * form, so their fonts, gaps and padding have to agree. TopicWidget rebuilds its steps in
 * setTopic() and only replays them in paintEvent(), while painted cards can append the same steps
 * to their own list.
 */
#include "kavri_app/component/widgets/topic_widget.h"

#include "kavri_app/utils/value_util.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr double kTopicChipHeight = 21;
constexpr double kTopicChipPadding = 6;
constexpr double kTopicPictureGap = 4;
constexpr int kTopicShownLength = 6;
constexpr int kTopicPictureScale = 3; // pictures are decoded at three times their drawn size

QFont topicChipFont(bool bold) {
    QFont f;
    f.setPixelSize(13);
    f.setBold(bold);
    return f;
}

} // namespace

bool TopicChipSpec::isCharacter() const {
    return name.startsWith(u"OC_"_s);
}

// The order matters: the highlighted id wins even when it has an image. The text "null" counts as
// no image, just like an empty one.
TopicChipSpec::Form TopicChipSpec::form() const {
    if (id == QStringView(kHighlightTopicId))
        return Form::highlight;
    if (image.isEmpty() || image == u"null"_s)
        return Form::plain;
    return Form::pictured;
}

QString TopicChipSpec::shownName() const {
    if (form() == Form::highlight)
        return name;
    QString shown = name;
    // "OC_12_Mika" shows "Mika". The prefix guarantees at least one "_", so lastIndexOf() cannot
    // fail here.
    if (isCharacter())
        shown = shown.mid(shown.lastIndexOf(u'_') + 1);
    return ValueUtil::truncateString(shown, kTopicShownLength);
}

QSize TopicChipSpec::pictureSize() const {
    return isCharacter() ? QSize(21, 21) : QSize(28, 21);
}

// Repeats the measures appendTopicChip() draws with; a change to one alone would clip the label or
// leave a gap. A plain label 50 wide gives 50 + 2 * 6 = 62.
QSizeF TopicChipSpec::size() const {
    switch (form()) {
    case Form::highlight:
        return {QFontMetricsF(topicChipFont(true)).horizontalAdvance(name), kTopicChipHeight};
    case Form::plain:
        return {QFontMetricsF(topicChipFont(false)).horizontalAdvance(u"# "_s + shownName()) +
                    2 * kTopicChipPadding,
                kTopicChipHeight};
    case Form::pictured:
        return {pictureSize().width() + kTopicPictureGap +
                    QFontMetricsF(topicChipFont(true)).horizontalAdvance(shownName()) + kTopicChipPadding,
                kTopicChipHeight};
    }
    // Each form returns above; this line only gives the function an end.
    return {};
}

QSizeF appendTopicChip(std::vector<cards::Step>& steps, QPointF at, const TopicChipSpec& chip,
                       cards::CardPictures* pictures) {
    const QSizeF size = chip.size();
    const QRectF box(at, size);
    cards::Step fill{cards::Step::fill, box};
    fill.radius = cards::smallRadius;
    cards::Step label{cards::Step::text, box};
    label.align = Qt::AlignCenter;
    switch (chip.form()) {
    case TopicChipSpec::Form::highlight:
        fill.ink = cards::Ink::topicHighlight;
        label.value = chip.name;
        label.ink = cards::Ink::white;
        label.font = topicChipFont(true);
        steps.push_back(fill);
        steps.push_back(label);
        break;
    case TopicChipSpec::Form::plain:
        fill.ink = cards::Ink::topicChip;
        label.value = u"# "_s + chip.shownName();
        label.ink = cards::Ink::muted;
        label.font = topicChipFont(false);
        steps.push_back(fill);
        steps.push_back(label);
        break;
    case TopicChipSpec::Form::pictured: {
        fill.ink = cards::Ink::topicChip;
        steps.push_back(fill);
        const QSize edge = chip.pictureSize();
        cards::Step picture{cards::Step::picture, QRectF(at, QSizeF(edge)), chip.image};
        picture.radius = cards::smallRadius;
        steps.push_back(picture);
        // A caller without a picture store still gets the picture step, only no request is made. A
        // picture 28 wide is requested at 84.
        if (pictures)
            pictures->request(chip.image, edge.width() * kTopicPictureScale);
        const double textLeft = at.x() + edge.width() + kTopicPictureGap;
        // The box comes out exactly as wide as the measured name: for a picture of 28 and a name
        // of 40 the chip is 78 wide and the label runs from 32 to 72.
        label.box = QRectF(textLeft, at.y(), box.right() - kTopicChipPadding - textLeft, size.height());
        label.value = chip.shownName();
        label.ink = cards::Ink::name;
        label.font = topicChipFont(true);
        label.align = Qt::AlignLeft | Qt::AlignVCenter;
        steps.push_back(label);
        break;
    }
    }
    return size;
}

TopicWidget::TopicWidget(QString name, QString id, QString image, QWidget* parent)
    : QWidget(parent), _pictures(new cards::CardPictures(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setTopic(std::move(name), std::move(id), std::move(image));
}

void TopicWidget::setTopic(QString name, QString id, QString image) {
    _chip = {std::move(name), std::move(id), std::move(image)};
    // appendTopicChip() only adds, so the old steps must go first or the previous topic would be
    // painted under the new one.
    _pictures->reset();
    _steps.clear();
    appendTopicChip(_steps, QPointF(0, 0), _chip, _pictures);
    updateGeometry();
    update();
}

QSize TopicWidget::sizeHint() const {
    const QSizeF s = _chip.size();
    // The width is rounded up because cutting the fraction off could clip the last letter; the
    // height is already whole.
    return {int(std::ceil(s.width())), int(s.height())};
}

void TopicWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    cards::paintSteps(p, _steps, *_pictures);
}

} // namespace kavri

#include "moc_topic_widget.cpp"
