/*
 * Builds three bottom sheets: two choosers that lead to publishing pages, and a list of favourite
 * folders to pick from. The choosers turn a list of entries into a row of buttons, find each
 * button again by its label to connect it, and on a tap pass a gate, close the sheet and then
 * navigate. The folder sheet loads its list in a coroutine, rebuilds its rows from the answer and
 * hands a tapped folder's id to the caller's handler. Its coroutines hold the dialog through a
 * QPointer and test it after waiting, since the sheet can be gone by then. The show functions at
 * the end wrap each sheet in a builder that receives the close action.
 */
#include "kavri_app/component/dialogs/publish_dialogs.h"

#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Both choosers report this height whatever they contain. The top margin, the icon and the gap
// under it take 28 + 56 + 6 = 90 pixels, which leaves 100 for the label and everything below it; a
// taller part has to fit in that.
constexpr int kChooserHeight = 190;
constexpr int kIconSize = 56;
constexpr int kRowTop = 28;
constexpr int kHeaderHeight = 45;
constexpr int kFolderRowHeight = 39;
constexpr int kBottomStrip = 49;

// Makes a value fit for one path segment or query parameter: reserved characters are escaped as
// UTF-8 bytes, so a name such as a&b becomes a%26b and cannot start a new parameter. Apply it to
// single values, not to a whole route, whose own separators would be escaped too.
QString encoded(const QString& value) {
    return QString::fromUtf8(QUrl::toPercentEncoding(value));
}

// An icon with its label 6 pixels below, the whole of it one button.
DialogTapRow* entryButton(const PublishEntry& entry, int labelPoints) {
    auto* button = new DialogTapRow;
    button->setObjectName(QStringLiteral("publishEntry"));
    button->setText(entry.label);
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // An entry without an icon function gets an empty widget of the same size, so its label stays
    // level with the others.
    QWidget* icon = entry.icon ? entry.icon() : new QWidget;
    icon->setFixedSize(kIconSize, kIconSize);
    // Icon and label let mouse events through; otherwise they would take the press and the button
    // around them would not be clicked.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* label = dialogLabel(entry.label, dialogThemeColors().baseTitleColor, dialogFont(labelPoints));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    return button;
}

// A row of entries spread evenly across the width.
QHBoxLayout* entryRow(const QList<PublishEntry>& entries, int labelPoints,
                      QList<std::pair<QString, QAbstractButton*>>* buttons) {
    // The row has no parent yet. Adding it to the surface's column gives the buttons their parent,
    // so a caller that dropped the row would have to delete it and them.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // One stretch before the first entry and one after each gives equal gaps: three entries share
    // the spare width among four stretches.
    row->addStretch(1);
    for (const PublishEntry& e : entries) {
        auto* b = entryButton(e, labelPoints);
        buttons->append({e.label, b});
        row->addWidget(b);
        row->addStretch(1);
    }
    return row;
}

// The first match wins and an unknown label gives null. The constructors connect the result
// directly, so labels within one sheet have to differ: a repeated one would connect the first
// button twice and leave the second dead.
QAbstractButton* findEntry(const QList<std::pair<QString, QAbstractButton*>>& entries, const QString& label) {
    for (const auto& [l, b] : entries)
        if (l == label)
            return b;
    return nullptr;
}

// Close through the close action when there is one, else by leaving the top route.
void closeChooser(const PanelClose& close) {
    if (close)
        close();
    else
        navigation().back();
}

// The community's standards document, in the list column when the shell is there, else over the
// window (the goods-publishing feature registers the sheet; until then its placeholder shows).
void showConductStandards(QWidget* anchor) {
    const QString sheet = QStringLiteral("ProductReleaseStandardsDialog");
    const QVariantMap values{{QStringLiteral("documentId"), QStringLiteral("1")}};
    // The builder holds copies of the sheet name and values, so it does not depend on this
    // function's locals. The close action it receives goes into the request, which lets the sheet
    // close the host it stands in.
    const PanelBuilder inColumn = [sheet, values](PanelClose close) -> QWidget* {
        SheetRequest request;
        request.values = values;
        request.close = close;
        return buildRegisteredSheet(sheet, request);
    };
    // A true answer means the column took the sheet, and the window variant below is skipped so
    // that the document does not open twice.
    if (showListColumnSheet(inColumn))
        return;
    WindowSheet::show(anchor, [sheet, values](PanelClose close) -> QWidget* {
        SheetRequest request;
        request.values = values;
        request.close = close;
        return buildRegisteredSheet(sheet, request);
    });
}

} // namespace

// ---- the general chooser

QList<PublishEntry> PublishDialog::entries() {
    // Icons and routes are functions, so an icon is built along with its button and a route only
    // when its entry is tapped.
    return {{QStringLiteral("发布动态"), [] { return UtilsHelper::buildPubD(); },
             [] { return QStringLiteral("/publish/dynamic?isNew=1"); }},
            {QStringLiteral("发布作品"), [] { return UtilsHelper::buildPubP(); },
             [] { return QStringLiteral("/publish/portfolio"); }},
            {QStringLiteral("发布商品"), [] { return UtilsHelper::buildPubG(); },
             [] { return QStringLiteral("/publish/goods_type"); }}};
}

PublishDialog::PublishDialog(PanelClose close, QWidget* parent) : QWidget(parent), _close(std::move(close)) {
    setObjectName(QStringLiteral("publishDialog"));
    auto* surface = new DialogSurface(dialogThemeColors().container, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, kRowTop, 0, 0);
    column->setSpacing(23);
    const QList<PublishEntry> all = entries();
    column->addLayout(entryRow(all, DialogMetrics::textS, &_entries));
    auto* conduct = new DialogTextButton(QStringLiteral("《墨舟用户社区行为公约》"),
                                         ThemeConfig::lightPrimary, dialogFont(DialogMetrics::textXs));
    conduct->setObjectName(QStringLiteral("conductLink"));
    _conduct = conduct;
    column->addWidget(conduct, 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    for (const PublishEntry& e : all)
        connect(findEntry(_entries, e.label), &QAbstractButton::clicked, this,
                [this, route = e.route] { closeThen([route] { navigation().toNamed(route()); }); });
    connect(conduct, &QAbstractButton::clicked, this, [this] {
        // The window is noted before closing, while this sheet can still name it. The QPointer
        // turns null if that window is destroyed meanwhile, and the active window then serves as
        // the anchor.
        QPointer<QWidget> anchor(window());
        closeThen([anchor] { showConductStandards(anchor ? anchor.data() : QApplication::activeWindow()); });
    });
}

QAbstractButton* PublishDialog::entry(const QString& label) const {
    return findEntry(_entries, label);
}

QSize PublishDialog::sizeHint() const {
    return {DialogMetrics::widthCap, kChooserHeight};
}

// Closes first and navigates second; in the other order, closing by leaving the top route would
// leave the page just opened. The next step must not use this dialog, which the close may have
// ended, so the callers capture only copies. A tap refused by the gate does nothing.
void PublishDialog::closeThen(const std::function<void()>& next) {
    if (!_gate.pass())
        return;
    closeChooser(_close);
    next();
}

// ---- the chooser inside a topic

QList<PublishEntry> PublishTopicDialog::entries(const PublishTopicValues& v) {
    // The order of the appends is the order of the buttons. A plain topic gets two entries, goods
    // adds one and story adds two, so a topic with both flags shows five.
    const QString name = encoded(v.topicName);
    QList<PublishEntry> out;
    out.append({QStringLiteral("动态"), [] { return UtilsHelper::buildPubD(); },
                [v, name] {
                    // For a topic named a&b with neither flag this gives
                    // /publish/dynamic?tags=a%26b&fromPage=topic&isSetVideo=0; either flag turns
                    // the last value into 1. The explicit QString fixes the return type, so that a
                    // lazily joined string expression cannot leave the lambda with references to
                    // temporaries.
                    return QString(QStringLiteral("/publish/dynamic?tags=") + name +
                                   QStringLiteral("&fromPage=topic&isSetVideo=") +
                                   ((v.goods || v.story) ? QStringLiteral("1") : QStringLiteral("0")));
                }});
    out.append({QStringLiteral("作品"), [] { return UtilsHelper::buildPubP(); },
                [v, name] {
                    // A topic tied to an activity leads to that activity's page instead of the
                    // portfolio form, and the topic name is then not sent. The time tag is taken
                    // when the route runs, at the tap, not when the sheet is built.
                    if (v.activityId.isEmpty())
                        return QString(QStringLiteral("/publish/portfolio?tags=") + name +
                                       QStringLiteral("&fromPage=topic"));
                    return QString(QStringLiteral("/activities/detail?apid=") + encoded(v.activityId) +
                                   QStringLiteral("&fromPage=topic&timeTag=") +
                                   UtilsHelper::currentTimeMillis());
                }});
    if (v.goods)
        out.append(
            {QStringLiteral("关联商品"), [] { return UtilsHelper::buildPubG(); },
             [v] { return QString(QStringLiteral("/topic/relatedProduct?id=") + encoded(v.topicId)); }});
    if (v.story) {
        // An absent ocId becomes an empty string, so both story routes keep their ocID parameter
        // with nothing after it.
        const QString oc = encoded(v.ocId.value_or(QString()));
        out.append({QStringLiteral("发布故事"), [] { return UtilsHelper::buildPubS(); },
                    [name, oc] {
                        return QString(QStringLiteral("/publish/story?name=") + name +
                                       QStringLiteral("&ocID=") + oc);
                    }});
        out.append({QStringLiteral("草稿箱"), [] { return UtilsHelper::buildPubC(); },
                    [name, oc] {
                        return QString(QStringLiteral("/oc/story/draft?ocID=") + oc +
                                       QStringLiteral("&name=") + name);
                    }});
    }
    return out;
}

PublishTopicDialog::PublishTopicDialog(PublishTopicValues values, PanelClose close, QWidget* parent)
    : QWidget(parent), _close(std::move(close)) {
    setObjectName(QStringLiteral("publishTopicDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* surface = new DialogSurface(colors.container, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, kRowTop, 0, 0);
    column->setSpacing(0);
    const QList<PublishEntry> all = entries(values);
    column->addLayout(entryRow(all, DialogMetrics::textS, &_entries));
    column->addSpacing(12);
    auto* divider = new DialogSurface(colors.bottomSheetLine, 0, 0);
    divider->setFixedHeight(4);
    column->addWidget(divider);
    auto* cancel =
        new DialogTextButton(QStringLiteral("取消"), colors.baseTitleColor, dialogFont(DialogMetrics::textL));
    cancel->setObjectName(QStringLiteral("publishTopicCancel"));
    cancel->setFixedHeight(kHeaderHeight);
    _cancel = cancel;
    column->addWidget(cancel);
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    for (const PublishEntry& e : all)
        connect(findEntry(_entries, e.label), &QAbstractButton::clicked, this, [this, route = e.route] {
            if (!_gate.pass())
                return;
            // The route is worked out before the close, and only this local string is needed for
            // the navigation afterwards.
            const QString target = route();
            closeChooser(_close);
            navigation().toNamed(target);
        });
    // Cancel asks the same gate as the entries, so a cancel and an entry tapped in quick
    // succession do not both act on the sheet.
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        if (_gate.pass())
            closeChooser(_close);
    });
}

QStringList PublishTopicDialog::labels() const {
    QStringList out;
    for (const auto& [l, b] : _entries)
        out << l;
    return out;
}

// Answers null for an entry this topic does not offer, such as the draft box without the story
// flag.
QAbstractButton* PublishTopicDialog::entry(const QString& label) const {
    return findEntry(_entries, label);
}

QSize PublishTopicDialog::sizeHint() const {
    return {DialogMetrics::widthCap, kChooserHeight};
}

// ---- the folder chooser

FavoriteDialog::FavoriteDialog(int height, QString categoryKey, FavoriteSelect onSelect, PanelClose close,
                               QWidget* parent)
    : QWidget(parent), _height(height), _category(std::move(categoryKey)), _onSelect(std::move(onSelect)),
      _close(std::move(close)) {
    setObjectName(QStringLiteral("favoriteDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* surface = new DialogSurface(colors.container, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, kBottomStrip);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = dialogLabel(QStringLiteral("选择收藏夹"), colors.baseTitleColor,
                              dialogFont(DialogMetrics::textL, true));
    title->setFixedHeight(kHeaderHeight);
    header->addWidget(title);
    header->addStretch(1);
    auto* add = new DialogTextButton(QStringLiteral("新建收藏夹"), ThemeConfig::lightPrimary,
                                     dialogFont(DialogMetrics::textM));
    add->setObjectName(QStringLiteral("newFolder"));
    _newFolder = add;
    header->addWidget(add);
    column->addLayout(header);
    auto* scroll = dialogScrollArea();
    auto* listBody = new QWidget;
    listBody->setAutoFillBackground(false);
    _list = new QVBoxLayout(listBody);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(0);
    // This stretch must stay the last item of the list: it pushes short lists to the top, and
    // setGroups counts on it when it clears and inserts rows.
    _list->addStretch(1);
    scroll->setWidget(listBody);
    // This has to come after setWidget, because QScrollArea switches the background fill of its
    // widget on there.
    listBody->setAutoFillBackground(false); // the sheet's surface shows through
    column->addWidget(scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    connect(add, &QAbstractButton::clicked, this,
            [this] { spawn(newFolder(QPointer<FavoriteDialog>(this))); });
    // Loading starts last, because the coroutine may get as far as setGroups, which needs the list
    // layout to exist.
    spawn(getGroups(QPointer<FavoriteDialog>(this)));
}

// The closing stretch has no widget, so the cast gives null for it and it is left out; the rest
// come in display order.
QList<QAbstractButton*> FavoriteDialog::rows() const {
    QList<QAbstractButton*> out;
    for (int i = 0; i < _list->count(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(_list->itemAt(i)->widget()))
            out.append(b);
    return out;
}

void FavoriteDialog::setGroups(QList<GroupModel> groups) {
    _groups = std::move(groups);
    // Clears from the front until only the closing stretch is left. A layout item does not own its
    // widget, so both are released, the widget through deleteLater so that a row still inside its
    // clicked signal is not destroyed under it.
    while (_list->count() > 1) {
        QLayoutItem* item = _list->takeAt(0);
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const MyColorsTheme& colors = dialogThemeColors();
    for (int i = 0; i < _groups.size(); ++i) {
        const GroupModel& g = _groups.at(i);
        auto* row = new DialogTextButton(ValueUtil::shownText(g.Name), colors.baseTitleColor,
                                         dialogFont(DialogMetrics::textM));
        row->setObjectName(QStringLiteral("favoriteFolder"));
        row->setFixedHeight(kFolderRowHeight);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Inserting at the row's own index keeps the order of the groups and leaves the stretch
        // behind them.
        _list->insertWidget(i, row);
        // The handler keeps the folder's id, not its index, so it does not depend on the stored
        // groups, which a later load replaces. A group without an id passes an empty one on.
        connect(row, &QAbstractButton::clicked, this, [this, id = g.GId.value_or(QString())] {
            spawn(choose(QPointer<FavoriteDialog>(this), id));
        });
    }
}

// The dialog must be alive at the call, since its category is read before the first wait. The
// sheet can be closed while the request runs, hence the test before any member is touched. If two
// loads overlap, the one that finishes last decides the list.
QCoro::Task<void> FavoriteDialog::getGroups(QPointer<FavoriteDialog> self) {
    const QString category = self->_category;
    const auto groups = co_await portfolioApi().getFavoriteGroupsByTotal(category);
    if (!self)
        co_return;
    // Counts finished loads, failed ones included, but not those that outlive the dialog.
    ++self->_loads;
    // Replaced, not merged; a failed load leaves an empty list (the request layer has spoken).
    self->setGroups(groups.value_or(QList<GroupModel>()));
}

QCoro::Task<void> FavoriteDialog::choose(QPointer<FavoriteDialog> self, QString groupId) {
    if (!self || self->_busy || !self->_onSelect)
        co_return;
    // While one choice is being handled, further taps on any row are dropped. The flag is cleared
    // afterwards if the dialog still exists, so another folder can be chosen when the handler left
    // the sheet open.
    self->_busy = true;
    // Handler and close action are copied to the coroutine, because the handler may close the
    // sheet and the members could vanish during the wait. This dialog does not close itself after
    // a choice; that is left to the handler.
    const FavoriteSelect onSelect = self->_onSelect;
    const PanelClose close = self->_close;
    co_await onSelect(groupId, close);
    if (self)
        self->_busy = false;
}

QCoro::Task<void> FavoriteDialog::newFolder(QPointer<FavoriteDialog> self) {
    const QString route =
        QStringLiteral("/mine/groups/") + encoded(self->_category) + QStringLiteral("?from=detail");
    // Waits until the folder page is left. Its result is not looked at: the list is loaded again
    // even if no folder was made, provided the sheet is still there.
    co_await toNamedForResult(route);
    if (self)
        co_await getGroups(self);
}

// ---- showing them

void showPublishDialog(QWidget* context) {
    showSheetFor(context, [](PanelClose close) -> QWidget* { return new PublishDialog(std::move(close)); });
}

void showPublishTopicDialog(QWidget* context, const PublishTopicValues& values) {
    // The values are copied into the builder, since the caller's reference need not last until the
    // sheet is built.
    showSheetFor(context, [values](PanelClose close) -> QWidget* {
        return new PublishTopicDialog(values, std::move(close));
    });
}

void showFavoriteDialog(QWidget* context, const QString& categoryKey, FavoriteSelect onSelect, int height) {
    // Capturing by value copies the key, the handler and the height, so the builder stands apart
    // from the caller's variables.
    showSheetFor(context, [=](PanelClose close) -> QWidget* {
        return new FavoriteDialog(height, categoryKey, onSelect, std::move(close));
    });
}

} // namespace kavri

#include "moc_publish_dialogs.cpp"
