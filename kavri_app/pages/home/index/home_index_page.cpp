#include "kavri_app/pages/home/index/home_index_page.h"

#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/widgets/cover_image.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/home/index/splash_dialog.h"
#include "kavri_app/route/home_sections.h"
#include "kavri_app/theme/start_style.h"
#include "kavri_app/theme/theme_controller.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

constexpr int kTitleHeight = 56;
constexpr int kQuizAboveCorner = 90;
constexpr int kTabOn = 22;  // the selected tab label's size
constexpr int kTabOff = 16; // the others
constexpr int kTabSpacing = 18;

// A widget that reports clicks.
class Clickable final : public QWidget {
public:
    explicit Clickable(std::function<void()> onClick, QWidget* parent = nullptr)
        : QWidget(parent), _onClick(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onClick)
            callCopy(_onClick);
        e->accept();
    }

private:
    std::function<void()> _onClick;
};

} // namespace

HomeIndexPage::HomeIndexPage(HomeIndexController* controller, std::function<void()> search, QWidget* parent)
    : QWidget(parent), _c(controller), _searchAction(std::move(search)) {
    setObjectName(QStringLiteral("homeIndexPage"));
    const StartStyle s = StartStyle::current();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, s.page);
    setPalette(pal);

    // Behind everything: the skin picture, or the primary colour while there is none.
    _header = new QWidget(this);
    _header->setObjectName(QStringLiteral("skinHeader"));
    _header->setAutoFillBackground(true);
    QPalette hp = _header->palette();
    hp.setColor(QPalette::Window, s.primary);
    _header->setPalette(hp);
    auto* skin = new CoverImage(QString(), _header, true);
    skin->setObjectName(QStringLiteral("skinImage"));
    auto* hl = new QVBoxLayout(_header);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(skin);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _titleBar = new QWidget(this);
    _titleBar->setObjectName(QStringLiteral("titleBar"));
    _titleBar->setFixedHeight(kTitleHeight);
    auto* titleStack = new QHBoxLayout(_titleBar);
    titleStack->setContentsMargins(16, 0, 16, 0);

    _expanded = new QWidget(_titleBar);
    _expanded->setObjectName(QStringLiteral("expandedTitle"));
    auto* er = new QHBoxLayout(_expanded);
    er->setContentsMargins(0, 0, 0, 0);
    er->setSpacing(kTabSpacing);
    for (int i = 0; i < HomeIndexController::tabLabels().size(); ++i) {
        auto* holder = new Clickable(
            [this, i] {
                if (_c)
                    _c->setCurPage(i);
            },
            _expanded);
        auto* hlay = new QHBoxLayout(holder);
        hlay->setContentsMargins(0, 0, 0, 0);
        auto* label = new Label(HomeIndexController::tabLabels().at(i), holder);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // Each tab is as wide as its label when selected, so a change of selection moves no
        // other label sideways.
        QFont selected = label->font();
        selected.setPixelSize(kTabOn);
        selected.setBold(true);
        label->setMinimumWidth(QFontMetrics(selected).horizontalAdvance(label->text()) + 2);
        hlay->addWidget(label);
        _tabs << label;
        er->addWidget(holder, 0, Qt::AlignBottom);
    }
    er->addStretch();
    auto* taozi = new Clickable([this] { openSplashDialog(); }, _expanded);
    taozi->setObjectName(QStringLiteral("taoziButton"));
    taozi->setFixedSize(32, 32);
    auto* tl = new QHBoxLayout(taozi);
    tl->setContentsMargins(0, 0, 0, 0);
    auto* taoziIcon = new AssetIcon(QStringLiteral("assets/images/icon_home_taozi.png"), QSize(32, 32),
                                    std::nullopt, taozi);
    taoziIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    tl->addWidget(taoziIcon);
    er->addWidget(taozi);
    titleStack->addWidget(_expanded);

    _collapsed = new QWidget(_titleBar);
    _collapsed->setObjectName(QStringLiteral("collapsedTitle"));
    auto* cr = new QHBoxLayout(_collapsed);
    cr->setContentsMargins(0, 0, 0, 0);
    cr->setSpacing(12);
    _collapsedName = new Label(_collapsed);
    _collapsedName->setStyleSheet(StartStyle::textSheet(s.onPrimary, 20, true));
    cr->addWidget(_collapsedName);
    cr->addWidget(searchField(_collapsed, true), 1);
    titleStack->addWidget(_collapsed);
    column->addWidget(_titleBar);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("homeScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the page follows the width
    _scroll->setStyleSheet(StartStyle::transparentSheet(QStringLiteral("QScrollArea")));
    _scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(12);
    _search = searchField(content, false);
    auto* searchRow = new QWidget(content);
    auto* sr = new QHBoxLayout(searchRow);
    sr->setContentsMargins(16, 4, 16, 4);
    sr->addWidget(_search);
    cl->addWidget(searchRow);
    _body = new QStackedWidget(content);
    _body->setObjectName(QStringLiteral("homeBody"));
    _body->setAutoFillBackground(true);
    _body->setPalette(pal);
    for (int i = 0; i < HomeIndexController::tabLabels().size(); ++i)
        _body->addWidget(new QWidget); // filled when first shown
    cl->addWidget(_body, 1);
    _scroll->setWidget(content);
    // The scroll area fills what it is given; this one paints nothing itself and must not pass for
    // opaque, or what lies under it (the skin header) is never repainted and keeps old pixels.
    content->setAutoFillBackground(false);
    column->addWidget(_scroll, 1);

    _quiz = new Clickable([] { navigation().toNamed(QStringLiteral("/mine/black_room/qa")); }, this);
    _quiz->setObjectName(QStringLiteral("quizEntry"));
    _quiz->setFixedSize(48, 48);
    auto* ql = new QHBoxLayout(_quiz);
    ql->setContentsMargins(0, 0, 0, 0);
    auto* quizIcon =
        new AssetIcon(QStringLiteral("assets/images/icon_join_test.png"), QSize(48, 48), std::nullopt, _quiz);
    quizIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    ql->addWidget(quizIcon);

    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (_c)
            _c->scrolled(v);
    });
    // A theme switch while the program runs need not change the application's palette: the page
    // takes the new colours itself, as a page built in that theme has them. Connected before its
    // sections are built, so their own colours are given after its polish.
    if (ThemeController* theme = ThemeController::ensureRegistered())
        connect(theme, &Controller::updated, this, [this] {
            restyle();
            rebuild();
        });
    follow(_c, this, [this] { rebuild(); });
}

void HomeIndexPage::restyle() {
    // Under the scroll area's style sheet the sections keep the palette they were polished with
    // (light scroll bars on the dark page): polishing them again hands them the new one. First,
    // as it puts back the colours set since.
    _scroll->setStyleSheet(_scroll->styleSheet());
    const StartStyle s = StartStyle::current();
    const auto ground = [](QWidget* w, const QColor& colour) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
    };
    ground(this, s.page);
    ground(_header, s.primary);
    ground(_body, s.page);
    for (QWidget* box : findChildren<QWidget*>()) {
        const bool compact = box->objectName() == u"compactSearch";
        if (!compact && box->objectName() != u"searchBox")
            continue;
        box->setStyleSheet(StartStyle::roundedBoxSheet(box->objectName(), s.page,
                                                       compact ? s.cardRadius : s.compactButtonRadius));
        if (auto* hint = box->findChild<QLabel*>(QStringLiteral("searchHint")))
            hint->setStyleSheet(StartStyle::textSheet(s.hint, 14, false));
        if (auto* icon = box->findChild<AssetIcon*>(QStringLiteral("searchIcon")))
            icon->setTint(s.hint);
    }
}

QWidget* HomeIndexPage::searchField(QWidget* parent, bool compact) {
    const StartStyle s = StartStyle::current();
    auto* box = new Clickable(
        [this] {
            if (!callCopy(_searchAction))
                navigation().toNamed(QStringLiteral("/search"));
        },
        parent);
    box->setObjectName(compact ? QStringLiteral("compactSearch") : QStringLiteral("searchBox"));
    box->setFixedHeight(compact ? 32 : 40);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(StartStyle::roundedBoxSheet(box->objectName(), s.page,
                                                   compact ? s.cardRadius : s.compactButtonRadius));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(6);
    auto* icon = new AssetIcon(QStringLiteral("assets/images/icon_search.png"), QSize(16, 16), s.hint, box);
    icon->setObjectName(QStringLiteral("searchIcon"));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* hint = new Label(QStringLiteral("在这输入搜索内容"), box);
    hint->setObjectName(QStringLiteral("searchHint"));
    hint->setStyleSheet(StartStyle::textSheet(s.hint, 14, false));
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addWidget(hint, 1);
    return box;
}

void HomeIndexPage::rebuild() {
    if (!_c)
        return;
    const StartStyle s = StartStyle::current();
    for (int i = 0; i < _tabs.size(); ++i) {
        const bool on = i == _c->curTab();
        _tabs[i]->setStyleSheet(
            StartStyle::textSheet(on ? s.onPrimary : s.onPrimaryDim, on ? kTabOn : kTabOff, on));
    }
    _expanded->setVisible(!_c->collapsed());
    _collapsed->setVisible(_c->collapsed());
    _collapsedName->setText(_c->tabName());
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_search->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(_search);
        _search->setGraphicsEffect(effect);
    }
    effect->setOpacity(_c->collapsed() ? 0.0 : 1.0);
    _titleBar->setAutoFillBackground(_c->skinIndexImage().isEmpty());
    QPalette tp = _titleBar->palette();
    tp.setColor(QPalette::Window, s.primary);
    _titleBar->setPalette(tp);
    if (auto* skin = _header->findChild<CoverImage*>())
        skin->setUrl(_c->skinIndexImage());

    const int tab = (_c->curTab() >= 0 && _c->curTab() < _body->count()) ? _c->curTab() : 0;
    QWidget* current = _body->widget(tab);
    if (current && current->objectName().isEmpty()) {
        // The sections' own home views are built by their features; until then each says so.
        QWidget* page = buildHomeSection(tab);
        if (page) {
            page->setProperty("fillsHome", true);
            fitSection(page);
        } else {
            page = new PlaceholderPage(HomeIndexController::tabLabels().at(tab), nullptr,
                                       PlaceholderPage::Frame::Embedded);
            page->setMinimumHeight(600);
        }
        page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("homeTab%1").arg(tab)
                                                         : page->objectName());
        _body->removeWidget(current);
        current->deleteLater();
        _body->insertWidget(tab, page);
        current = page;
    }
    _body->setCurrentWidget(current);
    // The post feed's curved block, which fills itself, starts under its announcements; those lie
    // on the header as the title and the search box do, not on the page colour.
    _body->setAutoFillBackground(tab != 0);
    // A section with its own list scrolls by it: the page's own scrolling only folds the title,
    // and a second bar beside the list's would be one too many.
    _scroll->setVerticalScrollBarPolicy(current->property("fillsHome").toBool() ? Qt::ScrollBarAlwaysOff
                                                                                : Qt::ScrollBarAsNeeded);
    _quiz->setVisible(!_c->passedQuiz());
    _quiz->raise();
}

UpgradeDialog* UpgradeDialog::open(QWidget* window, std::function<void()> onConfirm) {
    auto* d = new UpgradeDialog(window, std::move(onConfirm));
    d->show();
    d->raise();
    return d;
}

UpgradeDialog::UpgradeDialog(QWidget* window, std::function<void()> onConfirm) : QWidget(window) {
    const StartStyle s = StartStyle::current();
    setObjectName(QStringLiteral("upgradeDialog"));
    setGeometry(window->rect());
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("upgradePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(StartStyle::roundedBoxSheet(QStringLiteral("upgradePanel"), s.page, s.dialogRadius));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(20, 20, 20, 16);
    v->setSpacing(14);
    auto* title = new Label(QStringLiteral("升级提示"), panel);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(StartStyle::textSheet(s.ink, 17, true));
    auto* text = new Label(QStringLiteral("现在进行更新升级?"), panel);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(StartStyle::textSheet(s.ink, 15, true));
    auto* ok = new QPushButton(QStringLiteral("确定"), panel);
    ok->setObjectName(QStringLiteral("confirmButton"));
    ok->setFixedHeight(40);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(StartStyle::filledButtonSheet(s.primary, s.onPrimary, s.compactButtonRadius, 15));
    v->addWidget(title);
    v->addWidget(text);
    v->addWidget(ok);
    const int w = qMin(300, width() - 32);
    panel->setGeometry((width() - w) / 2, (height() - 170) / 2, w, 170);
    connect(ok, &QPushButton::clicked, this, [this, onConfirm] {
        deleteLater();
        if (onConfirm)
            onConfirm();
    });
}

void UpgradeDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), StartStyle::current().skipBack);
}

void HomeIndexPage::openSplashDialog() {
    SplashDialog::open(window());
}

// The tabs keep their room between them while it is there; a narrow page closes it up, so that
// every label and the pop-up button stay whole down to the content area's narrowest width.
void HomeIndexPage::fitTabs() {
    auto* row = static_cast<QHBoxLayout*>(_expanded->layout());
    int needed = 0;
    int items = 0;
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget()) {
            needed += w->minimumSizeHint().width();
            ++items;
        }
    const int room = width() - 32 - needed; // the title bar's side margins
    row->setSpacing(std::clamp(room / std::max(1, items - 1), 2, kTabSpacing));
}

// A section that scrolls itself (the feed) is as high as the visible part of the content, so
// the title collapses over the search row and the section's own list does the rest.
void HomeIndexPage::fitSection(QWidget* section) {
    if (section && section->property("fillsHome").toBool())
        section->setFixedHeight(std::max(200, _scroll->viewport()->height()));
}

void HomeIndexPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitTabs();
    for (int i = 0; i < _body->count(); ++i)
        fitSection(_body->widget(i));
    _header->setGeometry(0, 0, width(), width() * 41 / 75);
    _header->lower();
    _quiz->move(width() - 16 - _quiz->width(), height() - kQuizAboveCorner - _quiz->height());
    _quiz->raise();
}

} // namespace kavri

#include "moc_home_index_page.cpp"
