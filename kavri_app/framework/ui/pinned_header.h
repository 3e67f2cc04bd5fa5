#pragma once
// A pinned header whose minimum and maximum heights are measured from two prototype views
// instead of being given as numbers. The host scroll view sets the shrink offset as it scrolls.
//
// Two layers fill the header: the maximum prototype, sliding up by the shrink offset, and the
// minimum prototype pinned at the top above it. With both prototypes made from one builder
// the header keeps that view's height and shows it at the top at every offset.
#include <QWidget>
#include <functional>

namespace kavri {

class MySliverPinnedPersistentHeaderDelegate final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;
    MySliverPinnedPersistentHeaderDelegate(const Builder& minPrototype, const Builder& maxPrototype,
                                           QWidget* parent = nullptr);

    int minExtent() const;
    int maxExtent() const;
    int shrinkOffset() const { return _shrink; }
    // Clamped to [0, maxExtent - minExtent]; the header's height follows.
    void setShrinkOffset(int offset);

    QWidget* minLayer() const { return _min; }
    QWidget* maxLayer() const { return _max; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* _min;
    QWidget* _max;
    int _shrink = 0;
};

} // namespace kavri
