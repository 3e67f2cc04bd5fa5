/*
 * Builds each prototype once, takes both as children and derives all heights from their current
 * size hints. The constructor, a new shrink offset and a resize all end in place(), which lays out
 * both layers from the stored shrink.
 */
#include "kavri_app/framework/ui/pinned_header.h"

#include <algorithm>

namespace kavri {

MySliverPinnedPersistentHeaderDelegate::MySliverPinnedPersistentHeaderDelegate(const Builder& minPrototype,
                                                                               const Builder& maxPrototype,
                                                                               QWidget* parent)
    : QWidget(parent), _min(minPrototype()), _max(maxPrototype()) {
    _max->setParent(this);
    _min->setParent(this);
    _min->raise();
    setFixedHeight(maxExtent());
    place();
}

int MySliverPinnedPersistentHeaderDelegate::minExtent() const {
    return _min->sizeHint().height();
}
int MySliverPinnedPersistentHeaderDelegate::maxExtent() const {
    // Never below minExtent(), so the upper bound of the clamp in setShrinkOffset cannot drop
    // under 0.
    return std::max(_max->sizeHint().height(), minExtent());
}

void MySliverPinnedPersistentHeaderDelegate::setShrinkOffset(int offset) {
    // With extents 40 and 100, an offset of 80 becomes 60: height 40, maximum layer at y = -60.
    _shrink = std::clamp(offset, 0, maxExtent() - minExtent());
    setFixedHeight(maxExtent() - _shrink);
    place();
}

QSize MySliverPinnedPersistentHeaderDelegate::sizeHint() const {
    return {std::max(_min->sizeHint().width(), _max->sizeHint().width()), maxExtent() - _shrink};
}

void MySliverPinnedPersistentHeaderDelegate::resizeEvent(QResizeEvent*) {
    place();
}

void MySliverPinnedPersistentHeaderDelegate::place() {
    const int w = width();
    _max->setGeometry(0, -_shrink, w, maxExtent());
    _min->setGeometry(0, 0, w, minExtent());
}

} // namespace kavri

#include "moc_pinned_header.cpp"
