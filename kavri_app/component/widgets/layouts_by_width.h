#pragma once
// The layouts of one long text at the few widths asked for, shared by the widgets that lay such a
// text out a slice at a time (`LongText`, `DisposableRichText`).
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kavri {

// How far a text's first layout at a width goes: a screen's height, or its window's; no window
// shows more of it at once.
inline int firstLayoutHeight(const QWidget& widget) {
    const QScreen* s = widget.screen();
    const QWidget* window = widget.window();
    return std::max(s ? s->geometry().height() : 0, window != &widget ? window->height() : 0);
}

// `Layout` has an `int width`. A few are kept: the widget's own and what its layouts ask about
// besides (a scroll area asks with and without its bar). A small layout may keep more: a page of a
// stack is asked at every width any of its pages is, the shown one laid out or not.
template <class Layout, std::size_t Kept = 3> class LayoutsByWidth {
public:
    static constexpr std::size_t kKept = Kept;

    Layout* find(int width) const {
        for (const auto& l : _kept)
            if (l->width == width)
                return l.get();
        return nullptr;
    }
    // The layout whose width is nearest `width`, or none while none is kept.
    const Layout* nearest(int width) const {
        const Layout* found = nullptr;
        for (const auto& l : _kept)
            if (!found || std::abs(l->width - width) < std::abs(found->width - width))
                found = l.get();
        return found;
    }
    // Keeps `made`; when as many are kept as may be, the oldest whose width is not `ownWidth` goes.
    Layout& keep(std::unique_ptr<Layout> made, int ownWidth) {
        if (_kept.size() >= kKept) {
            const auto old = std::find_if(_kept.begin(), _kept.end(),
                                          [ownWidth](const auto& l) { return l->width != ownWidth; });
            _kept.erase(old != _kept.end() ? old : _kept.begin());
        }
        _kept.push_back(std::move(made));
        return *_kept.back();
    }
    bool empty() const { return _kept.empty(); }
    void clear() { _kept.clear(); }

private:
    std::vector<std::unique_ptr<Layout>> _kept;
};

} // namespace kavri
