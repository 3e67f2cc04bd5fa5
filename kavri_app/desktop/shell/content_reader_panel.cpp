#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/theme/desktop_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace kavri {

namespace {

using M = DesktopMetrics;

// A chip's margins and its two buttons.
constexpr int kChipFrame = 8 + 2 + 36 + 4;

// The least a chip shows of its title: the whole title up to four characters, else the first four
// and an ellipsis. Titles such as "订单详情" and "会员中心" differ from their first character on, but
// one character and "…" left a crowded strip unreadable; the strip scrolls instead.
constexpr int kReadableTitleLength = 4;

QString readableTitle(const QString& title) {
    if (title.size() <= kReadableTitleLength)
        return title;
    qsizetype keep = kReadableTitleLength;
    if (title.at(keep - 1).isHighSurrogate())
        ++keep;
    return keep >= title.size() ? title : QString(title.left(keep) + QChar(0x2026));
}

// One tab of the strip: its title, its own refresh and close; a tap elsewhere selects it.
class ReaderChip final : public QWidget {
public:
    ReaderChip(const QString& title, bool selected, QColor accent, std::function<void()> onSelect,
               std::function<void()> onReload, std::function<void()> onClose, QWidget* parent)
        : QWidget(parent), _selected(selected), _accent(accent), _onSelect(std::move(onSelect)) {
        setObjectName(QStringLiteral("readerChip"));
        setMinimumWidth(M::chipMinWidth);
        setMaximumWidth(M::chipMaxWidth);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 2, 2, 2);
        row->setSpacing(0);
        auto* text = new Label(this);
        text->setObjectName(QStringLiteral("readerChipTitle"));
        QFont f = text->font();
        f.setPixelSize(M::chipTextPx);
        f.setWeight(selected ? QFont::DemiBold : QFont::Normal);
        text->setFont(f);
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, selected ? accent : DesktopColors::secondaryText());
        text->setPalette(pal);
        // The title takes what the chip leaves it and ends in "…" where it does not fit, at any width
        // the row gives the chip.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->setToolTip(title);
        _title = text;
        _fullTitle = title;
        // A short title stays whole; a long one gives way down to the chip that still shows its
        // readable start, so a crowded strip scrolls rather than leaving chips without a name.
        setMinimumWidth(
            std::clamp(kChipFrame + text->fontMetrics().horizontalAdvance(readableTitle(title)) + 1,
                       int(M::chipMinWidth), int(M::chipMaxWidth)));
        row->addWidget(text, 1);
        const QSize cell(18, 18);
        auto* reload =
            new DesktopIconButton(LineIcon::refresh, cell, M::chipIcon, QStringLiteral("刷新"), this);
        reload->setObjectName(QStringLiteral("readerChipReload"));
        reload->iconColor = [] { return DesktopColors::secondaryText(); };
        connect(reload, &QAbstractButton::clicked, this, std::move(onReload));
        auto* close =
            new DesktopIconButton(LineIcon::windowClose, cell, M::chipIcon, QStringLiteral("关闭"), this);
        close->setObjectName(QStringLiteral("readerChipClose"));
        close->iconColor = [] { return DesktopColors::secondaryText(); };
        connect(close, &QAbstractButton::clicked, this, std::move(onClose));
        row->addWidget(reload);
        row->addWidget(close);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(_selected ? DesktopColors::withAlpha(_accent, 80) : DesktopColors::divider(), 1));
        p.setBrush(_selected ? DesktopColors::withAlpha(_accent, 22) : QColor(Qt::transparent));
        p.drawRoundedRect(r, M::chipRadius, M::chipRadius);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onSelect)
            callCopy(_onSelect);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (layout())
            layout()->activate();
        const QString elided = emoji::elidedText(_title->fontMetrics(), _title->font(), _fullTitle,
                                                 Qt::ElideRight, _title->width());
        const QString least = readableTitle(_fullTitle);
        _title->setText(elided == _fullTitle || elided.size() >= least.size() ? elided : least);
    }
    QSize sizeHint() const override {
        const int text = _title->fontMetrics().horizontalAdvance(_fullTitle);
        return {std::clamp(text + kChipFrame, int(M::chipMinWidth), int(M::chipMaxWidth)),
                QWidget::sizeHint().height()};
    }

private:
    QLabel* _title;
    QString _fullTitle;
    bool _selected;
    QColor _accent;
    std::function<void()> _onSelect;
};

class EmptyState final : public QWidget {
public:
    explicit EmptyState(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("readerEmptyState"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor ink = DesktopColors::secondaryText();
        const QPointF c = QRectF(rect()).center();
        paintIcon(p, LineIcon::article,
                  QRectF(c.x() - M::emptyIcon / 2.0, c.y() - M::emptyIcon, M::emptyIcon, M::emptyIcon), ink);
        QFont f = font();
        f.setPixelSize(M::emptyTextPx);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(0, c.y() + 8, width(), 40), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("在列表或聊天中打开内容，会显示在这里"));
    }
};

} // namespace

PanelContentSlot::PanelContentSlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panelContentSlot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PanelContentSlot::show(const std::optional<ContentRef>& ref, int reloadToken) {
    const QString oldKey = _ref ? _ref->key() : QString();
    const QString newKey = ref ? ref->key() : QString();
    if (_ref.has_value() == ref.has_value() && oldKey == newKey && reloadToken == _token)
        return;
    const bool reloaded = oldKey == newKey && reloadToken != _token;
    _ref = ref;
    _token = reloadToken;
    _attached = false;
    // A page that stays beneath the new one hides; any other old page goes now, a frame before
    // the new one is made.
    if (_content && !reloaded && keptKeys().contains(oldKey) && _kept.value(oldKey) == _content) {
        _content->hide();
    } else if (_content) {
        _kept.remove(oldKey);
        layout()->removeWidget(_content);
        ColumnPageHost::retire(_content);
    }
    _content = nullptr;
    if (reloaded)
        _kept.remove(newKey);
    retireUnkept();
    if (QWidget* kept = _kept.value(newKey); kept && ref) {
        _content = kept;
        _attached = true;
        kept->show();
        Q_EMIT contentShown();
        return;
    }
    const int generation = ++_generation;
    QPointer<PanelContentSlot> self(this);
    QTimer::singleShot(0, this, [self, generation] {
        if (self && !self->_attached && self->_generation == generation && self->isVisible())
            self->attach();
    });
}

// A page is built only into a column that shows: one built while the column is hidden (the
// reader handed to a window of its own) would be laid out at a hidden widget's width and keep it
// when the column came back.
void PanelContentSlot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_attached)
        attach();
}

void PanelContentSlot::attach() {
    _attached = true;
    if (!_ref)
        return;
    _content = ContentRenderers::build(*_ref, PanelTarget::reader);
    layout()->addWidget(_content);
    // At the column's width from its first frame, not a new widget's default size until the
    // layout's next pass.
    if (QWidget* panel = parentWidget(); panel && panel->layout())
        panel->layout()->activate();
    _content->setGeometry(contentsRect());
    _content->show();
    _kept.insert(_ref->key(), _content);
    retireUnkept();
    Q_EMIT contentShown();
}

QSet<QString> PanelContentSlot::keptKeys() const {
    QSet<QString> keys;
    const ContentReaderController* c = ContentReaderController::to();
    if (!c || c->activeIndex() < 0 || c->activeIndex() >= c->tabs().size())
        return keys;
    for (const ContentRef& ref : c->tabs().at(c->activeIndex()))
        keys.insert(ref.key());
    return keys;
}

void PanelContentSlot::retireUnkept() {
    const QSet<QString> keys = keptKeys();
    for (auto it = _kept.begin(); it != _kept.end();) {
        QWidget* page = it.value();
        if (page && page == _content) {
            ++it;
            continue;
        }
        if (page && keys.contains(it.key())) {
            ++it;
            continue;
        }
        if (page) {
            layout()->removeWidget(page);
            ColumnPageHost::retire(page);
        }
        it = _kept.erase(it);
    }
}

ContentReaderPanel::ContentReaderPanel(QWidget* parent) : QWidget(parent), _c(ContentReaderController::to()) {
    setObjectName(QStringLiteral("contentReaderPanel"));
    PanelScope::mark(this, PanelTarget::reader);
    // Holds the keys between pages (see rebuild); a click on its bare parts takes them too.
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("readerHeader"));
    header->setFixedHeight(M::readerHeaderHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    const QSize cell(28, 28);
    _back = new DesktopIconButton(LineIcon::back, cell, M::readerButtonIcon, QStringLiteral("返回"), header);
    _back->setObjectName(QStringLiteral("readerBack"));
    _title = new Label(header);
    _title->setObjectName(QStringLiteral("readerTitle"));
    QFont tf = _title->font();
    tf.setPixelSize(M::readerTitlePx);
    tf.setWeight(QFont::DemiBold);
    _title->setFont(tf);
    _strip = new QScrollArea(header);
    _strip->setObjectName(QStringLiteral("readerTabStrip"));
    _strip->setFrameShape(QFrame::NoFrame);
    _strip->setWidgetResizable(true);
    _strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette clear = _strip->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    _strip->setPalette(clear);
    _strip->viewport()->setPalette(clear);
    _strip->viewport()->setAutoFillBackground(false);
    _chipRow = new QWidget;
    _chipRow->setAutoFillBackground(false);
    auto* chips = new QHBoxLayout(_chipRow);
    chips->setContentsMargins(0, 5, 0, 5);
    chips->setSpacing(4);
    chips->addStretch();
    _strip->setWidget(_chipRow);
    // The strip has no bar: a wheel turned over it moves it sideways, as a desktop tab strip does.
    _strip->viewport()->installEventFilter(this);
    _refresh =
        new DesktopIconButton(LineIcon::refresh, cell, M::readerButtonIcon, QStringLiteral("刷新"), header);
    _refresh->setObjectName(QStringLiteral("readerRefresh"));
    _close = new DesktopIconButton(LineIcon::windowClose, cell, M::readerButtonIcon,
                                   QStringLiteral("关闭阅读栏"), header);
    _close->setObjectName(QStringLiteral("readerClose"));
    row->addWidget(_back);
    row->addWidget(_title, 1);
    row->addWidget(_strip, 1);
    // Keeps the buttons at the right end while neither the title nor the strip shows.
    row->addStretch(0);
    row->addWidget(_refresh);
    row->addWidget(_close);
    column->addWidget(header);

    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("readerDivider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, DesktopColors::divider());
    divider->setPalette(dp);
    column->addWidget(divider);

    _empty = new EmptyState(this);
    _slot = new PanelContentSlot(this);
    column->addWidget(_empty, 1);
    column->addWidget(_slot, 1);

    connect(_back, &QAbstractButton::clicked, this, [this] {
        if (_c)
            _c->back();
    });
    connect(_refresh, &QAbstractButton::clicked, this, [this] {
        if (_c)
            _c->reloadTab(0);
    });
    connect(_close, &QAbstractButton::clicked, this, [this] {
        if (_c)
            _c->clear();
    });
    if (_c)
        connect(_c, &Controller::updated, this, [this](const QStringList&) { rebuild(); });
    connect(_slot, &PanelContentSlot::contentShown, this, [this] { yieldToOwnBar(); });
    rebuild();
}

void ContentReaderPanel::yieldToOwnBar() {
    const bool strip = _c && _c->tabs().size() > 1;
    QWidget* page = _slot->attached() ? _slot->content() : nullptr;
    bool ownBack = false;
    bool ownTitle = false;
    if (page) {
        // A page's own bar (the standard one, or a detail's arrow over its banner) already says
        // where it is and goes back: the header would show it a second time.
        for (const QWidget* w : page->findChildren<QWidget*>(QStringLiteral("backButton")))
            ownBack = ownBack || w->isVisibleTo(page);
        for (const QWidget* w : page->findChildren<QWidget*>(QStringLiteral("titleBar")))
            ownTitle = ownTitle || w->isVisibleTo(page);
    }
    _back->setVisible(_c && _c->canGoBack() && !ownBack);
    _title->setVisible(!strip && !ownTitle);
}

QColor ContentReaderPanel::accent() const {
    return DesktopColors::brand(skinColor ? skinColor() : QString());
}

QList<QWidget*> ContentReaderPanel::chips() const {
    QList<QWidget*> out;
    for (QWidget* w :
         _chipRow->findChildren<QWidget*>(QStringLiteral("readerChip"), Qt::FindDirectChildrenOnly))
        out << w;
    return out;
}

void ContentReaderPanel::rebuild() {
    // A page that goes (back, a closed tab) must not hand the keys to another column: the reader
    // keeps them, so Escape, Alt+Left and the mouse's back button go on acting here at once.
    const QWidget* focused = QApplication::focusWidget();
    const bool keysHere = focused && (focused == this || isAncestorOf(focused));
    const int tabs = _c ? int(_c->tabs().size()) : 0;
    const std::optional<ContentRef> current = _c ? _c->current() : std::nullopt;
    _back->setVisible(_c && _c->canGoBack());
    const bool strip = tabs > 1;
    _strip->setVisible(strip);
    _title->setVisible(!strip);
    if (!strip) {
        const QString title = current
                                  ? (current->title() ? *current->title() : contentTypeLabel(current->type()))
                                  : QStringLiteral("阅读栏");
        _title->setText(emoji::elidedText(_title->fontMetrics(), _title->font(), title, Qt::ElideRight,
                                          std::max(40, _title->width())));
        _title->setToolTip(title);
    } else {
        rebuildChips();
    }
    _refresh->setVisible(current.has_value() && tabs <= 1);
    _empty->setVisible(!current);
    _slot->setVisible(current.has_value());
    _slot->show(current, _c ? _c->reloadToken() : 0);
    yieldToOwnBar();
    if (keysHere && isVisible()) {
        const QWidget* now = QApplication::focusWidget();
        if (!now || (now != this && !isAncestorOf(now)))
            setFocus(Qt::OtherFocusReason);
    }
}

void ContentReaderPanel::rebuildChips() {
    QStringList titles;
    for (int i = 0; i < _c->tabs().size(); ++i)
        titles << _c->titleOf(i);
    if (titles == _chipTitles && _chipActive == _c->activeIndex())
        return;
    _chipTitles = titles;
    _chipActive = _c->activeIndex();
    // A chip's own button may be what asked for this rebuild: chips go on the next turn.
    for (QWidget* w : chips()) {
        w->setObjectName(QString());
        w->hide();
        w->deleteLater();
    }
    auto* row = static_cast<QHBoxLayout*>(_chipRow->layout());
    const QColor a = accent();
    QPointer<ContentReaderController> c = _c;
    for (int i = 0; i < titles.size(); ++i) {
        auto* chip = new ReaderChip(
            titles.at(i), i == _chipActive, a,
            [c, i] {
                if (c)
                    c->selectTab(i);
            },
            [c, i] {
                if (c)
                    c->reloadTab(i);
            },
            [c, i] {
                if (c)
                    c->closeTab(i);
            },
            _chipRow);
        row->insertWidget(i, chip);
    }
    // The chosen tab in view once the new chips are laid out (the old ones go on this turn too).
    QTimer::singleShot(0, this, [this] { showActiveChip(); });
}

bool ContentReaderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _strip->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint pixels = wheel->pixelDelta();
        const QPoint steps = wheel->angleDelta();
        const int along = !pixels.isNull() ? (pixels.x() != 0 ? pixels.x() : pixels.y())
                                           : (steps.x() != 0 ? steps.x() : steps.y()) * M::chipMinWidth / 120;
        QScrollBar* bar = _strip->horizontalScrollBar();
        bar->setValue(bar->value() - along);
        return true;
    }
    // A narrower column must not leave the chosen tab out of view.
    if (watched == _strip->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { showActiveChip(); });
    return QWidget::eventFilter(watched, event);
}

void ContentReaderPanel::showActiveChip() {
    const QList<QWidget*> all = chips();
    if (_chipActive < 0 || _chipActive >= all.size() || !_strip->isVisible())
        return;
    // The strip sizes its row on a posted layout request, which a chip added this turn has not had
    // yet: a scroll measured against the old row stops short of the new chip, leaving its buttons
    // past the right edge. Size the row to what its chips need first.
    QLayout* row = _chipRow->layout();
    row->invalidate();
    row->activate();
    const QSize viewport = _strip->viewport()->size();
    _chipRow->resize(std::max(viewport.width(), row->minimumSize().width()), viewport.height());
    row->activate();
    _strip->ensureWidgetVisible(all.at(_chipActive), 8, 0);
}

void ContentReaderPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), DesktopColors::surface());
}

} // namespace kavri
