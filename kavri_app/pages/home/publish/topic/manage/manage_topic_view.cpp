/*
 * Draws a tag sheet from a chosen list, a history list and fixed recommendations, the first two
 * possibly shared with the caller. Taps on chips and answers from the search end in addTopic or
 * removeTopic, which edit the chosen list in place and then have rebuild() redraw the chips. An
 * empty history is filled later from local storage by a coroutine. done() reports the result once
 * and then closes the sheet, or goes back a page when it has no close function.
 */
#include "kavri_app/pages/home/publish/topic/manage/manage_topic_view.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/pages/home/publish/topic/publish_topic_page.h"
#include "kavri_app/theme/publish_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace pstyle = publish_style;

namespace {

// A 13-character tag is shown whole; a 14-character one becomes its first 13 plus the dots. Only
// the chip text is cut, the lists keep the full tag.
constexpr int kTagShownLength = 13;

// The view pointer and the list are taken by value, so the coroutine keeps its own copies while it
// waits and the constructor returns.
QCoro::Task<void> fillStoredHistory(QPointer<ManageTopicView> view, SharedTags history,
                                    std::function<void()> shown) {
    const QStringList stored = co_await ZorvConfig::getTopicLocalKeywords();
    // The caller's list was empty when the sheet opened; what the store holds stands in for it.
    if (!view || !history->isEmpty())
        co_return;
    *history = stored;
    // The callback captures the bare view pointer, so it may run only after the check above has
    // found the view alive.
    shown();
}

QWidget* tagSectionHead(const QString& title, QWidget* action = nullptr) {
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 12, 0, 6);
    row->addWidget(textLabel(title, pstyle::bodyFontSize + 1, pstyle::ink(), true), 1);
    if (action)
        row->addWidget(action);
    return head;
}

} // namespace

QString ManageTopicView::chipText(const QString& tag) {
    const QString shown = characterCount(tag) > kTagShownLength
                              ? firstCharacters(tag, kTagShownLength) + QStringLiteral("...")
                              : tag;
    return QStringLiteral("#") + shown + QStringLiteral("#");
}

// A null list is replaced by an empty one of the sheet's own, so the other methods can dereference
// both without a check. The caller then learns of changes only through onChange.
ManageTopicView::ManageTopicView(SharedTags chosen, QStringList recommended, SharedTags history,
                                 TagsChanged onChange, PanelClose close, int height, QWidget* parent)
    : QWidget(parent), _chosen(chosen ? std::move(chosen) : std::make_shared<QStringList>()),
      _recommended(std::move(recommended)),
      _history(history ? std::move(history) : std::make_shared<QStringList>()),
      _onChange(std::move(onChange)), _close(std::move(close)), _height(height) {
    setObjectName(QStringLiteral("ManageTopicView"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget;
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(pstyle::inset, 0, pstyle::inset, 0);
    // A hidden twin of the done button that balances it on the left. It must keep its size while
    // hidden, or the title between the two stretches would sit left of centre.
    auto* balance = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    QSizePolicy keep = balance->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    balance->setSizePolicy(keep);
    balance->hide();
    barRow->addWidget(balance);
    barRow->addStretch(1);
    barRow->addWidget(textLabel(QStringLiteral("添加标签"), 17, pstyle::ink(), true));
    barRow->addStretch(1);
    auto* doneButton = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    doneButton->setObjectName(QStringLiteral("tagsDone"));
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    barRow->addWidget(doneButton);
    column->addWidget(bar);

    auto* body = new QWidget;
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(pstyle::inset, 0, pstyle::inset, 16);
    inner->setSpacing(6);
    SearchWidgetOptions options;
    options.hintText = QStringLiteral("标签搜索");
    options.height = 34;
    options.radius = 17;
    _search = new SearchWidget([this](const QString& text) { search(text); }, options);
    inner->addWidget(_search);
    _chosenFlow = new TagFlow;
    _chosenFlow->setObjectName(QStringLiteral("chosenTags"));
    // Chip i stands for entry i because rebuild() appends in list order. The index is still
    // checked, since the caller can shorten the shared list without a redraw.
    connect(_chosenFlow, &TagFlow::tapped, this, [this](int i) {
        if (i >= 0 && i < _chosen->size())
            removeTopic(_chosen->at(i));
    });
    inner->addSpacing(8);
    inner->addWidget(_chosenFlow);

    auto* clear = new TapArea([this] { clearHistory(); });
    clear->setObjectName(QStringLiteral("historyClear"));
    clear->setCursor(Qt::PointingHandCursor);
    auto* clearRow = new QHBoxLayout(clear);
    clearRow->setContentsMargins(0, 0, 0, 0);
    clearRow->setSpacing(4);
    auto* bin = new GlyphIcon(LineIcon::close, 14);
    bin->setColor(pstyle::secondary());
    clearRow->addWidget(bin);
    clearRow->addWidget(textLabel(QStringLiteral("清空"), pstyle::smallFontSize + 1, pstyle::secondary()));
    _clearButton = clear;
    inner->addWidget(tagSectionHead(QStringLiteral("历史标签"), clear));
    _historyFlow = new TagFlow;
    _historyFlow->setObjectName(QStringLiteral("historyTags"));
    connect(_historyFlow, &TagFlow::tapped, this, [this](int i) {
        if (i >= 0 && i < _history->size())
            toggle(_history->at(i));
    });
    inner->addWidget(_historyFlow);
    inner->addWidget(tagSectionHead(QStringLiteral("推荐标签")));
    _recommendedFlow = new TagFlow;
    _recommendedFlow->setObjectName(QStringLiteral("recommendedTags"));
    connect(_recommendedFlow, &TagFlow::tapped, this, [this](int i) {
        if (i >= 0 && i < _recommended.size())
            toggle(_recommended.at(i));
    });
    inner->addWidget(_recommendedFlow);
    inner->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Needs all three chip rows to exist, so it comes after them. A history that came in empty
    // gets a second rebuild once the stored tags arrive.
    rebuild();
    if (_history->isEmpty())
        spawn(fillStoredHistory(QPointer<ManageTopicView>(this), _history, [this] { rebuild(); }));
}

QSize ManageTopicView::sizeHint() const {
    return {375, std::max(320, _height)};
}

// Has to follow each change to the lists, as the chips are given copies of the text and look. A
// chosen tag stays in the other two rows with a different look: accent in the history, pale in the
// recommendations.
void ManageTopicView::rebuild() {
    QList<TagFlow::Chip> chosen;
    for (const QString& tag : std::as_const(*_chosen))
        chosen.append({chipText(tag), TagFlow::Look::plain, true});
    _chosenFlow->setChips(chosen);
    _chosenFlow->setVisible(!chosen.isEmpty());
    QList<TagFlow::Chip> history;
    for (const QString& tag : std::as_const(*_history))
        history.append(
            {chipText(tag), _chosen->contains(tag) ? TagFlow::Look::accent : TagFlow::Look::plain});
    _historyFlow->setChips(history);
    QList<TagFlow::Chip> recommended;
    for (const QString& tag : std::as_const(_recommended))
        recommended.append(
            {chipText(tag), _chosen->contains(tag) ? TagFlow::Look::pale : TagFlow::Look::plain});
    _recommendedFlow->setChips(recommended);
}

void ManageTopicView::addTopic(const QString& tag) {
    // A tag without a name is nothing to show or send.
    if (tag.isEmpty())
        return;
    // The limit is tested before the duplicate, so repeating a chosen tag while the list is full
    // reports the limit. Using >= also covers a caller's list that comes in over it.
    if (_chosen->size() >= publish_rules::kMaxTags) {
        feedback().toast(QStringLiteral("已达到标签添加上限"), ToastKind::Info);
        return;
    }
    if (_chosen->contains(tag)) {
        feedback().toast(QStringLiteral("相同的标签只能添加一次"), ToastKind::Info);
        return;
    }
    _chosen->append(tag);
    rebuild();
}

void ManageTopicView::removeTopic(const QString& tag) {
    _chosen->removeAll(tag);
    rebuild();
}

// Going through addTopic holds a tap on a history or recommended chip to the same limit as the
// search.
void ManageTopicView::toggle(const QString& tag) {
    if (_chosen->contains(tag))
        removeTopic(tag);
    else
        addTopic(tag);
}

void ManageTopicView::clearHistory() {
    if (_history->isEmpty())
        return;
    // The save is started but not awaited, so the sheet redraws without waiting for storage. The
    // shared history is emptied at once, even if the sheet is later left without done().
    spawn(ZorvConfig::saveTopicLocalKeywords({}));
    _history->clear();
    _cleared = true;
    rebuild();
}

void ManageTopicView::search(const QString& text) {
    // The sheet may be gone by the time the search answers, so the callbacks hold a guarded
    // pointer and do nothing once it is null.
    const QPointer<ManageTopicView> self(this);
    PublishTopicCallbacks callbacks;
    const auto add = [self](const QString& name) {
        if (self)
            self->addTopic(name);
    };
    // The id is dropped: tags are kept by name alone, so a picked tag and a new one take the same
    // path.
    callbacks.onPick = [add](const QString& name, const QString&) { add(name); };
    callbacks.onCreate = add;
    callbacks.allowCreate = true;
    PublishTopicPage::open(_scope.id(), callbacks, text);
}

void ManageTopicView::done() {
    // A second click stops here, so onChange is not called twice and navigation does not go back
    // two pages.
    if (std::exchange(_finished, true))
        return;
    // onChange is the caller's code and may destroy this sheet, so everything used from here on is
    // a local copy.
    const TagsChanged onChange = _onChange;
    const QStringList chosen = *_chosen;
    const bool cleared = _cleared;
    const PanelClose close = _close;
    if (onChange)
        onChange(chosen, cleared);
    if (close)
        close();
    else
        navigation().back();
}

void showManageTopicView(QWidget* context, QStringList recommended, SharedTags history, TagsChanged onChange,
                         SharedTags chosen) {
    // Three quarters of the window, cut to a whole number: a window 810 high gives 607. Without a
    // context it is 600.
    const int height = context && context->window() ? int(context->window()->height() * 0.75) : 600;
    const PanelBuilder builder = [=](PanelClose close) -> QWidget* {
        return new ManageTopicView(chosen, recommended, history, onChange, std::move(close), height);
    };
    if (context && showPanelSheetFor(context, builder))
        return;
    navigation().toPage(QStringLiteral("ManageTopicView"), [=]() -> QWidget* {
        return new ManageTopicView(chosen, recommended, history, onChange, {}, height);
    });
}

} // namespace kavri

#include "moc_manage_topic_view.cpp"
