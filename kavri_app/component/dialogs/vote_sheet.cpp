/*
 * Collects a poll: a title, a list of options, single or multiple choice, and an end time.
 * `_options` is the source and the rows are a view of it: typing writes into the list, while
 * adding or removing changes the list and then rebuilds the rows. The chips write into `_pollType`
 * and `_endTime` and are then recoloured together. "完成" checks the input, closes the sheet and
 * hands the values over; "取消" just closes it, and both go through one gate. A registration at the
 * end opens the same sheet from plain variant values.
 */
#include "kavri_app/component/dialogs/vote_sheet.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Shared by the option fields, the remove button and the add bar, so that the parts of a row stay
// level.
constexpr int kFieldHeight = 28;
constexpr int kFieldRadius = 8;
constexpr int kChipRadius = 6;
// The four end times fill exactly one row; the two poll types take half of one.
constexpr int kChipsPerRow = 4;
constexpr int kSheetRadius = 12;

// The remove icon of a row and the plus of the add bar, drawn so they take the theme's red.
class GlyphButton final : public QAbstractButton {
public:
    enum class Glyph { remove, add };
    GlyphButton(Glyph glyph, QColor ink, QWidget* parent = nullptr)
        : QAbstractButton(parent), _glyph(glyph), _ink(ink) {
        setCursor(Qt::PointingHandCursor);
        // A click on the button does not take the focus, so the field being edited keeps its
        // cursor.
        setFocusPolicy(Qt::NoFocus);
    }
    // Asks for no repaint; it is called while the sheet is being built, before the button is first
    // painted.
    void setFill(QColor fill) { _fill = fill; }
    QSize sizeHint() const override { return {kFieldHeight, kFieldHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A `QColor` that was not set is invalid: the remove icon has no fill, the add bar gets
        // one through `setFill`.
        if (_fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(_fill);
            p.drawRoundedRect(r, kFieldRadius, kFieldRadius);
        }
        const QPointF c = r.center();
        // Half the length of the plus, whose lines are thus 12 long. The remove icon is a circle
        // of radius 6 + 2 = 8 with a bar reaching 6 / 1.5 = 4 to each side.
        const double s = 6;
        p.setPen(QPen(_ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (_glyph == Glyph::remove) {
            p.drawEllipse(c, s + 2, s + 2);
            p.drawLine(QPointF(c.x() - s / 1.5, c.y()), QPointF(c.x() + s / 1.5, c.y()));
        } else {
            p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
        }
    }

private:
    Glyph _glyph;
    QColor _ink;
    QColor _fill;
};

// A one-line field on a rounded fill, without a frame.
QLineEdit* roundedField(QColor fill, QColor ink, const QFont& font) {
    // Made without a parent; the layout it is put into gives it one.
    auto* field = new QLineEdit;
    field->setFrame(false);
    field->setFont(font);
    field->setFixedHeight(kFieldHeight);
    field->setTextMargins(10, 0, 44, 0);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, fill);
    pal.setColor(QPalette::Text, ink);
    pal.setColor(QPalette::PlaceholderText, DialogColors::hint);
    field->setPalette(pal);
    return field;
}

// A surface that rounds a field's fill.
class FieldBox final : public QWidget {
public:
    // Given the same colour as the field inside it, so that field and counter look like one piece.
    FieldBox(QColor fill, QWidget* parent = nullptr) : QWidget(parent), _fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()), kFieldRadius, kFieldRadius);
    }

private:
    QColor _fill;
};

} // namespace

// The text goes under "OptionTitle" here, whereas the maps of the registration below use
// "PollTitle"; the two forms are not interchangeable.
QVariantMap VoteOption::toJson() const {
    return {{QStringLiteral("id"), id}, {QStringLiteral("OptionTitle"), text}};
}

// Both callbacks may be empty. `position` counts from 1 and only goes into the placeholder; the
// row does not keep it, so its place in the list is known only to the callbacks.
VoteOptionItem::VoteOptionItem(QString text, int position, std::function<void(const QString&)> onEdited,
                               std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("voteOption"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* box = new FieldBox(colors.tertiaryContainer);
    box->setFixedHeight(kFieldHeight);
    _field = roundedField(colors.tertiaryContainer, colors.baseTitleColor, dialogFont(DialogMetrics::textM));
    _field->setObjectName(QStringLiteral("voteOptionField"));
    limitCharacters(_field, maxLength);
    _field->setPlaceholderText(QStringLiteral("选项") + ValueUtil::intToChineseNum(position));
    // Set before `textChanged` is connected, so that filling the row does not report an edit. For
    // the same reason `count()` is called by hand below, or the counter would start blank.
    _field->setText(text);
    _counter = dialogLabel(QString(), DialogColors::hint, dialogFont(DialogMetrics::textXs), box);
    _counter->setObjectName(QStringLiteral("voteOptionCounter"));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(0, 0, 8, 0);
    boxRow->setSpacing(0);
    // The field takes the spare width, the counter only what its text needs.
    boxRow->addWidget(_field, 1);
    boxRow->addWidget(_counter);
    auto* remove = new GlyphButton(GlyphButton::Glyph::remove, ThemeConfig::lightPrimary);
    remove->setObjectName(QStringLiteral("voteOptionRemove"));
    remove->setFixedSize(kFieldHeight, kFieldHeight);
    _remove = remove;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(box, 1);
    row->addWidget(remove);
    count();
    connect(_field, &QLineEdit::textChanged, this, [this, onEdited](const QString& now) {
        count();
        if (onEdited)
            onEdited(now);
    });
    connect(remove, &QAbstractButton::clicked, this, [onDelete] {
        if (onDelete)
            onDelete();
    });
}

// Uses `characterCount` rather than `QString::size()`, which counts UTF-16 units and would take
// one emoji for two or more. With three characters typed the text is " 3/" followed by the limit.
void VoteOptionItem::count() {
    _counter->setText(QStringLiteral(" %1/%2").arg(characterCount(_field->text())).arg(maxLength));
}

// The second string of each item is the value handed to `onConfirm`, and it also forms the end of
// the chip's key. The list is static, so the returned reference stays valid.
const QList<TypeItem>& DynamicAddVoteBottomSheet::pollTypes() {
    static const QList<TypeItem> items{{QStringLiteral("单选"), QStringLiteral("1")},
                                       {QStringLiteral("多选"), QStringLiteral("2")}};
    return items;
}

// The value is the number of days in the label, with "0" for "永久".
const QList<TypeItem>& DynamicAddVoteBottomSheet::endTimes() {
    static const QList<TypeItem> items{{QStringLiteral("永久"), QStringLiteral("0")},
                                       {QStringLiteral("1天"), QStringLiteral("1")},
                                       {QStringLiteral("15天"), QStringLiteral("15")},
                                       {QStringLiteral("30天"), QStringLiteral("30")}};
    return items;
}

DynamicAddVoteBottomSheet::DynamicAddVoteBottomSheet(QString pollType, QString endDayTime,
                                                     const QList<PollOption>& pollTitles, Confirm onConfirm,
                                                     PanelClose close, QWidget* parent)
    : QWidget(parent), _endTime(std::move(endDayTime)),
      _pollType(pollType == QLatin1String("0") ? QStringLiteral("1") : std::move(pollType)),
      _onConfirm(std::move(onConfirm)), _close(std::move(close)) {
    // A poll type of "0" has been turned into "1" above, so a type chip is lit from the start.
    // Other values are kept as given: an end time of "7" matches no chip, lights none and is
    // handed back unchanged unless the user picks another.
    setObjectName(QStringLiteral("voteSheet"));
    // The id travels with the text, so an option keeps its id when it is reworded, while one added
    // in the sheet has an empty id. A list longer than `maxOptions` is shown in full; the add bar
    // stays hidden until enough rows are removed.
    for (const PollOption& o : pollTitles)
        _options.append({o.PollTitle.value_or(QString()), o.id.value_or(QString())});
    const MyColorsTheme& colors = dialogThemeColors();

    auto* surface = new DialogSurface(colors.container, kSheetRadius, 0, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    auto* surfaceLayout = new QVBoxLayout(surface);
    surfaceLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = dialogScrollArea();
    surfaceLayout->addWidget(scroll);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    // `QScrollArea::setWidget` turns background filling on for its widget, so this has to come
    // after that call.
    body->setAutoFillBackground(false); // the sheet's surface shows through
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(DialogMetrics::sideMargin, 8, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    _cancel =
        new DialogTextButton(QStringLiteral("取消"), colors.baseTitleColor, dialogFont(DialogMetrics::textM));
    _cancel->setObjectName(QStringLiteral("voteCancel"));
    _done = new DialogTextButton(QStringLiteral("完成"), ThemeConfig::lightPrimary,
                                 dialogFont(DialogMetrics::textM));
    _done->setObjectName(QStringLiteral("voteDone"));
    auto* heading = dialogLabel(QStringLiteral("添加投票"), colors.baseTitleColor,
                                dialogFont(DialogMetrics::textXl, true));
    heading->setAlignment(Qt::AlignCenter);
    header->addWidget(_cancel);
    header->addWidget(heading, 1);
    header->addWidget(_done);
    column->addLayout(header);

    _title = new QLineEdit;
    _title->setObjectName(QStringLiteral("voteTitle"));
    _title->setFrame(false);
    _title->setFont(dialogFont(DialogMetrics::textL, true));
    _title->setPlaceholderText(QStringLiteral("添加标题"));
    // The title has the same limit as an option, but no counter beside it.
    limitCharacters(_title, VoteOptionItem::maxLength);
    QPalette titlePal = _title->palette();
    titlePal.setColor(QPalette::Base, colors.container);
    titlePal.setColor(QPalette::Text, colors.baseTitleColor);
    titlePal.setColor(QPalette::PlaceholderText, DialogColors::hint);
    _title->setPalette(titlePal);
    column->addWidget(_title);

    _rows = new QVBoxLayout;
    _rows->setSpacing(10);
    column->addLayout(_rows);
    auto* add = new GlyphButton(GlyphButton::Glyph::add, DialogColors::white);
    add->setObjectName(QStringLiteral("voteAdd"));
    add->setFill(ThemeConfig::lightPrimary);
    add->setFixedHeight(kFieldHeight);
    _add = add;
    column->addWidget(add);
    connect(add, &QAbstractButton::clicked, this, [this] {
        // The bar is hidden at the limit, and this test holds the limit even for a click sent from
        // code.
        if (_options.size() >= maxOptions)
            return;
        _options.append(VoteOption{});
        rebuildRows();
    });

    const QFont sectionFont = dialogFont(DialogMetrics::textM, true);
    column->addWidget(dialogLabel(QStringLiteral("投票类型"), colors.baseTitleColor, sectionFont));
    // The pointer tells the grid which member its chips write to; the section name keeps equal
    // values apart, as "1" occurs in both lists.
    column->addWidget(chipGrid(QStringLiteral("type"), pollTypes(), &_pollType));
    column->addWidget(dialogLabel(QStringLiteral("截止时间"), colors.baseTitleColor, sectionFont));
    column->addWidget(chipGrid(QStringLiteral("end"), endTimes(), &_endTime));
    column->addStretch(1);

    // The gate is shared with `confirm()`, so once either button has passed it, the other no
    // longer closes or hands over.
    connect(_cancel, &QAbstractButton::clicked, this, [this] {
        if (_gate.pass())
            callCopy(_close);
    });
    connect(_done, &QAbstractButton::clicked, this, [this] { confirm(); });
    // Both calls come last: `rebuildRows` needs `_rows` and `_add`, and `refreshChips` can colour
    // only the chips that both grids have already registered.
    rebuildRows();
    refreshChips();
}

QSize DynamicAddVoteBottomSheet::sizeHint() const {
    // Nine tenths of the window's height, rounded up by the integer division: 800 gives 720 and
    // 805 gives 805 - 80 = 725. When the sheet has no window but itself, 800 stands in, as its own
    // height would make the hint depend on itself.
    const QWidget* host = window();
    const int h = host && host != this ? host->height() : 800;
    return {DialogMetrics::widthCap, h - h / 10};
}

// Reached by presses on the bare parts of the sheet, since fields and buttons take their own.
void DynamicAddVoteBottomSheet::mousePressEvent(QMouseEvent* event) {
    // A tap beside the fields puts the text cursor away.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Reads the layout from top to bottom, so the result lines up with `_options` index by index. The
// pointers are good until the next `rebuildRows()`.
QList<VoteOptionItem*> DynamicAddVoteBottomSheet::rows() const {
    QList<VoteOptionItem*> out;
    for (int i = 0; i < _rows->count(); ++i)
        if (auto* row = qobject_cast<VoteOptionItem*>(_rows->itemAt(i)->widget()))
            out.append(row);
    return out;
}

// Rows are never patched singly, because each one captures its index. After removing B from A, B,
// C, the option C moves from index 2 to 1 and needs a row that writes there and is numbered 2.
// Typing does not come through here, so the field being edited is not replaced under the cursor.
void DynamicAddVoteBottomSheet::rebuildRows() {
    clearLayout(_rows);
    for (int i = 0; i < _options.size(); ++i) {
        auto* row = new VoteOptionItem(
            _options.at(i).text, i + 1,
            [this, i](const QString& text) {
                // Writes straight into the list, which `confirm` reads instead of the fields; the
                // bound guards against an index the list no longer has.
                if (i < _options.size())
                    _options[i].text = text;
            },
            [this, i] {
                if (i >= _options.size())
                    return;
                // Removed after the click has finished: the row that sent it is deleted here.
                QMetaObject::invokeMethod(
                    this,
                    [this, i] {
                        // Tested again, because the list may have become shorter between the click
                        // and this queued call.
                        if (i < _options.size()) {
                            _options.removeAt(i);
                            rebuildRows();
                        }
                    },
                    Qt::QueuedConnection);
            });
        _rows->addWidget(row);
    }
    // Depends on the same limit as the click handler, so the bar returns as soon as a removal
    // makes room.
    _add->setVisible(_options.size() < maxOptions);
}

// Each chip's handler keeps `chosen` as a raw pointer, so the string must live as long as the
// grid; both calls pass members of this sheet.
QWidget* DynamicAddVoteBottomSheet::chipGrid(const QString& section, const QList<TypeItem>& items,
                                             QString* chosen) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(10);
    for (int i = 0; i < items.size(); ++i) {
        const TypeItem item = items.at(i);
        auto* chip = new DialogTextButton(item.label, DialogColors::grey, dialogFont(DialogMetrics::textS));
        chip->setObjectName(QStringLiteral("voteChip"));
        chip->setFixedHeight(30);
        // Fills the rows from the left: index 3 lands in row 0, column 3, and a fifth item, index
        // 4, would start row 1 at column 0.
        layout->addWidget(chip, i / kChipsPerRow, i % kChipsPerRow);
        // The key joins section and value, as in "end:15". `refreshChips` takes it apart again at
        // the first colon, so a section name must not contain one.
        _chips.append({section + QLatin1Char(':') + item.value, chip});
        connect(chip, &QAbstractButton::clicked, this, [this, chosen, value = item.value] {
            *chosen = value;
            refreshChips();
        });
    }
    // All four columns share the width even if some are empty, which makes the two type chips as
    // wide as the four end-time chips.
    for (int c = 0; c < kChipsPerRow; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

// Looks for the exact key; a section or value without a chip gives null, which the caller has to
// expect.
QAbstractButton* DynamicAddVoteBottomSheet::chip(const QString& section, const QString& value) const {
    for (const auto& [key, button] : _chips)
        if (key == section + QLatin1Char(':') + value)
            return button;
    return nullptr;
}

void DynamicAddVoteBottomSheet::refreshChips() {
    for (const auto& [key, button] : _chips) {
        // For "end:15" the colon is at 3, so the value is what follows from 4 on, "15", and is
        // compared with `_endTime`. A section other than "type" is taken for the end time, so a
        // third one would need its own case here.
        const bool isType = key.startsWith(QLatin1String("type:"));
        const QString value = key.mid(key.indexOf(QLatin1Char(':')) + 1);
        const bool selected = value == (isType ? _pollType : _endTime);
        button->setOutline(selected ? ThemeConfig::lightPrimary : DialogColors::inactiveButton, kChipRadius);
        button->setInk(selected ? ThemeConfig::lightPrimary : DialogColors::grey);
        button->setProperty("selected", selected);
    }
}

void DynamicAddVoteBottomSheet::confirm() {
    // The gate is only looked at here and taken after the checks, so a refused attempt does not
    // use it up and the user can correct the input.
    if (_gate.used())
        return;
    const QString title = _title->text();
    // Shows the reason and leaves the sheet open. The checks run in order and the first that fails
    // returns, so one tap brings up one message.
    auto refuse = [](const QString& message) { feedback().toast(message); };
    if (title.isEmpty())
        return refuse(QStringLiteral("请添加标题"));
    if (_options.isEmpty())
        return refuse(QStringLiteral("请添加投票选项"));
    // An option of nothing but spaces counts as unnamed. Trimming serves this test alone; the text
    // is handed over as it was typed.
    for (const VoteOption& o : std::as_const(_options))
        if (o.text.trimmed().isEmpty())
            return refuse(QStringLiteral("请设置选项名称"));
    // Names are compared exactly as typed: with "A", "B", "A" the third is found in the set and
    // refused.
    QSet<QString> seen;
    for (const VoteOption& o : std::as_const(_options)) {
        if (seen.contains(o.text))
            return refuse(QStringLiteral("选项名称不能重复"));
        seen.insert(o.text);
    }
    // From here on the sheet is done; a second click that gets this far must not hand the poll
    // over twice.
    if (!_gate.pass())
        return;
    // Built from the list in its order, so the result matches the rows on screen and carries the
    // ids along.
    QList<PollOption> options;
    for (const VoteOption& o : std::as_const(_options)) {
        PollOption p;
        p.id = o.id;
        p.PollTitle = o.text;
        options.append(p);
    }
    // Copied before `_close()`, which may destroy the sheet together with its members; what
    // follows uses locals alone.
    const QString type = _pollType;
    const QString end = _endTime;
    const Confirm onConfirm = _onConfirm;
    if (_close)
        _close();
    if (onConfirm)
        onConfirm(type, end, options, title);
}

void showDynamicAddVoteBottomSheet(QWidget* context, const QString& pollType, const QString& endDayTime,
                                   const QList<PollOption>& pollTitles,
                                   DynamicAddVoteBottomSheet::Confirm onConfirm) {
    // Captures by value, because the arguments are references and the builder must not depend on
    // the caller keeping them alive.
    showWindowSheet(context, [=](PanelClose close) -> QWidget* {
        return new DynamicAddVoteBottomSheet(pollType, endDayTime, pollTitles, onConfirm, std::move(close));
    });
}

namespace {

// The launcher's form: options as {"id", "PollTitle"} maps, the result as
// (poll type, end time, options as maps, title).
const SheetRegistration kVoteSheet("DynamicAddVoteBottomSheet", [](const SheetRequest& request) -> QWidget* {
    // A missing key reads as an empty string or list, so a request without "pollTitles" opens the
    // sheet without rows.
    QList<PollOption> options;
    for (const QVariant& v : request.values.value(QStringLiteral("pollTitles")).toList()) {
        const QVariantMap m = v.toMap();
        PollOption p;
        p.id = m.value(QStringLiteral("id")).toString();
        p.PollTitle = m.value(QStringLiteral("PollTitle")).toString();
        options.append(p);
    }
    // Copied out of the request, which is only a reference here, while the callback below runs
    // much later, when the user confirms.
    const SheetResult result = request.result;
    return new DynamicAddVoteBottomSheet(
        request.values.value(QStringLiteral("pollType")).toString(),
        request.values.value(QStringLiteral("endDayTime")).toString(), options,
        [result](const QString& type, const QString& end, const QList<PollOption>& chosen,
                 const QString& title) {
            // The receiver gets plain variants instead of `PollOption`; an absent id or title
            // becomes an empty string, so both keys are present in each map.
            QVariantList maps;
            for (const PollOption& p : chosen)
                maps.append(QVariantMap{{QStringLiteral("id"), p.id.value_or(QString())},
                                        {QStringLiteral("PollTitle"), p.PollTitle.value_or(QString())}});
            if (result)
                result({type, end, maps, title});
        },
        request.close);
});

} // namespace

} // namespace kavri

#include "moc_vote_sheet.cpp"
