// A feed of 1,000 post-sized rows (text, avatar, three pictures): the list container against a
// bare list painted in one widget, side by side. Figures: build plus first paint, one viewport
// of scrolling, appending a page of 20, and how many row widgets exist.
#include "bench_program.h"
#include "kavri_app/component/list/virtual_list_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace ui_bench_lists {

namespace {

constexpr int kRows = 1000;
constexpr int kWidth = 420;
constexpr int kHeight = 880;

struct Post {
    QString name;
    QString text;
};

// Texts hold one to four sentences in turn (index 0 has one, index 3 has four, index 4 one again),
// so row heights differ and a list cannot rely on a single height.
QList<Post> makePosts(int n) {
    QList<Post> posts;
    for (int i = 0; i < n; ++i) {
        QString text = QStringLiteral("第%1条动态：今天画了一张新的原创角色，").arg(i);
        for (int k = 0; k < 1 + i % 4; ++k)
            text += QStringLiteral("配色参考了夏天傍晚的天空，背景是一条安静的小街。");
        posts.append({QStringLiteral("创作者%1").arg(i), text});
    }
    return posts;
}

// A painted stand-in for a picture or an avatar.
class Picture final : public QWidget {
public:
    Picture(int w, int h, bool round) : _round(round) { setFixedSize(w, h); }

protected:
    // Plain shapes keep image loading, decoding and scaling out of the figures.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        if (_round)
            p.drawEllipse(rect());
        else
            p.drawRoundedRect(rect(), 4, 4);
    }

private:
    bool _round;
};

// A post card made of widgets, as a page would build it.
class PostRow final : public QWidget {
public:
    // Labels and pictures are created without a parent. They become children of the row when their
    // layout is attached to it, so the row deletes them all.
    PostRow() {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(new Picture(38, 38, true), 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        _name = new QLabel;
        _text = new QLabel;
        // With wrapping on, the height of the row depends on its width and on the bound text.
        _text->setWordWrap(true);
        column->addWidget(_name);
        column->addWidget(_text);
        auto* pictures = new QHBoxLayout;
        for (int i = 0; i < 3; ++i)
            pictures->addWidget(new Picture(100, 100, false));
        pictures->addStretch();
        column->addLayout(pictures);
        row->addLayout(column, 1);
    }
    // Only the two texts differ between posts, so binding a row again fully replaces what it
    // showed.
    void bind(const Post& post) {
        _name->setText(post.name);
        _text->setText(post.text);
    }

private:
    QLabel* _name;
    QLabel* _text;
};

// Holds its own list, left public so that a benchmark can grow or cut it. The view is not told of
// such a change by the adapter: the caller must follow it with itemsAppended() or reload().
class PostAdapter final : public kavri::ListAdapter {
public:
    explicit PostAdapter(QList<Post> posts) : posts(std::move(posts)) {}
    int count() const override { return int(posts.size()); }
    QWidget* createRow(int) override { return new PostRow; }
    // The cast is valid because createRow() makes nothing but PostRow.
    void bindRow(QWidget* row, int index) override { static_cast<PostRow*>(row)->bind(posts[index]); }
    QList<Post> posts;
};

// The bare list: every row laid out and painted by one widget.
class PaintedList final : public QWidget {
public:
    // Lays out the text of all rows up front, so the constructor carries most of the work that
    // depends on the row count. Painting later reuses these layouts.
    explicit PaintedList(const QList<Post>& posts) : _posts(posts) {
        int y = 0;
        // Left margin 12, avatar 38, gap 10 and right margin 12 leave 348 px of the 420. The first
        // three add up to 60, the x at which paintEvent() starts the text.
        const int textWidth = kWidth - 12 - 38 - 10 - 12;
        for (const Post& post : _posts) {
            auto layout = std::make_unique<QTextLayout>(post.text, font());
            layout->beginLayout();
            double h = 0;
            // createLine() returns an invalid line once the text is used up. A line must be given
            // its width before its height is read, since the width decides where it breaks.
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(textWidth);
                line.setPosition(QPointF(0, h));
                h += line.height();
            }
            layout->endLayout();
            // Top margin, name line, text, gap, pictures and bottom margin. A text 40 px high
            // makes a row of 184 px. These numbers and the offsets in paintEvent() have to be
            // changed together.
            const int rowHeight = 10 + 18 + int(h) + 6 + 100 + 10;
            _rows.push_back({y, rowHeight, std::move(layout)});
            y += rowHeight;
        }
        _total = y;
    }
    int total() const { return _total; }
    // Does not ask for a repaint; the benchmark calls render() itself after each change.
    void setOffset(int o) { _offset = o; }

protected:
    // Rows are stored by rising y, so those above the viewport are skipped and the first one below
    // it ends the loop. At offset 880 a row with y 500 and height 184 has its top at -380 and its
    // bottom at -196, and is skipped. The walk starts at row 0 each time, so it grows longer
    // further down the list.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        for (size_t i = 0; i < _rows.size(); ++i) {
            const Row& r = _rows[i];
            const int top = r.y - _offset;
            if (top + r.height < 0)
                continue;
            if (top > height())
                break;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE0, 0xE0, 0xE0));
            p.drawEllipse(QRect(12, top + 10, 38, 38));
            p.setPen(Qt::black);
            p.drawText(QPoint(60, top + 24), _posts[int(i)].name);
            r.text->draw(&p, QPointF(60, top + 30));
            p.setPen(Qt::NoPen);
            // Pictures start 6 px below the text: with top 0 and a text of 40 px that is y 76.
            // Their left edges are 60, 166 and 272, each 100 wide with 6 px between.
            const int py = top + 30 + int(r.text->boundingRect().height()) + 6;
            for (int k = 0; k < 3; ++k)
                p.drawRoundedRect(QRect(60 + k * 106, py, 100, 100), 4, 4);
        }
    }

private:
    struct Row {
        int y;
        int height;
        std::unique_ptr<QTextLayout> text;
    };
    // A reference, not a copy: the list passed in must outlive this widget and keep its rows,
    // because names are read from it while painting.
    const QList<Post>& _posts;
    std::vector<Row> _rows;
    int _total = 0;
    int _offset = 0;
};

// Built on the first call and kept until the program ends, which is what allows PaintedList to
// hold a reference to it.
const QList<Post>& posts() {
    static const QList<Post> p = makePosts(kRows);
    return p;
}

// The list is local to the loop body, so destroying it is timed along with building and painting
// it.
void BM_BarePaintedList_BuildAndFirstPaint(benchmark::State& state) {
    QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        PaintedList list(posts());
        list.resize(kWidth, kHeight);
        list.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

void BM_ListContainer_BuildAndFirstPaint(benchmark::State& state) {
    QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int widgets = 0;
    for (auto _ : state) {
        PostAdapter adapter(posts());
        kavri::VirtualListView view;
        view.resize(kWidth, kHeight);
        view.setAdapter(&adapter);
        view.settle();
        view.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        // findChildren() searches the whole tree, so this counts the parts of the rows too: one
        // PostRow adds seven widgets, namely itself, two labels and four pictures. It has to be
        // read before the adapter is detached.
        widgets = view.findChildren<QWidget*>().size();
        view.setAdapter(nullptr);
    }
    state.counters["widgets"] = widgets;
}

void BM_BarePaintedList_ScrollOneViewport(benchmark::State& state) {
    QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PaintedList list(posts());
    list.resize(kWidth, kHeight);
    int offset = 0;
    for (auto _ : state) {
        // The remainder keeps the offset below total - kHeight, so a full viewport can always be
        // painted. The divisor must be positive; 1,000 rows of at least 144 px each see to that.
        offset = (offset + kHeight) % (list.total() - kHeight);
        list.setOffset(offset);
        list.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

void BM_ListContainer_ScrollOneViewport(benchmark::State& state) {
    QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PostAdapter adapter(posts());
    kavri::VirtualListView view;
    view.resize(kWidth, kHeight);
    view.setAdapter(&adapter);
    view.settle();
    double offset = 0;
    for (auto _ : state) {
        offset += kHeight;
        // Wraps while more than a viewport is still left below. With an extent of 10,000 the limit
        // is 8,240: offset 7,920 is kept, 8,800 becomes 0.
        if (offset > view.contentExtent() - 2 * kHeight)
            offset = 0;
        view.scrollToOffset(offset);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    // Covers the whole run, including the rows made before the loop. Against 1,000 posts it shows
    // how far rows are reused.
    state.counters["rows made"] = view.createdRowCount();
    view.setAdapter(nullptr);
}

// A page of 20 arriving while the end of the list is on screen.
void BM_ListContainer_AppendPage(benchmark::State& state) {
    // Starts with posts 0 to 39; the page appended below holds posts 40 to 59.
    PostAdapter adapter(posts().mid(0, 40));
    kavri::VirtualListView view;
    view.resize(kWidth, kHeight);
    view.setAdapter(&adapter);
    view.settle();
    // An offset far beyond the content, to ask for the end of the list without working out its
    // extent.
    view.scrollToOffset(1e9);
    const QList<Post> page = posts().mid(40, 20);
    for (auto _ : state) {
        // Taken before the append, because it is the index of the first new row: 40 in every
        // iteration.
        const int old = adapter.count();
        adapter.posts.append(page);
        view.itemsAppended(old);
        view.settle();
        // The untimed part cuts the list back to 40 rows and returns to its end, so each iteration
        // appends to the same state. Rows were removed here, which itemsAppended() cannot express,
        // hence the full reload().
        state.PauseTiming();
        adapter.posts.resize(40);
        view.reload();
        view.settle();
        view.scrollToOffset(1e9);
        state.ResumeTiming();
    }
    view.setAdapter(nullptr);
}

} // namespace

// No iteration count is fixed, so the library chooses one and may call a benchmark several times,
// repeating the setup before its loop.
KAVRI_BENCH_PROGRAM(ui_bench_lists) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_BarePaintedList_BuildAndFirstPaint",
                                 BM_BarePaintedList_BuildAndFirstPaint)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListContainer_BuildAndFirstPaint", BM_ListContainer_BuildAndFirstPaint)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BarePaintedList_ScrollOneViewport", BM_BarePaintedList_ScrollOneViewport)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListContainer_ScrollOneViewport", BM_ListContainer_ScrollOneViewport)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListContainer_AppendPage", BM_ListContainer_AppendPage)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ui_bench_lists
