/*
 * Builds the four wizard steps as pages of one stack and keeps them in line with PublishPlanLogic.
 * Taps and typing call the logic; its updates run rebuild, which slides to the logic's step and
 * makes that step's body and bottom bar anew from state(). Step 2 differs: its text fields and
 * picture strip are made once by the constructor and only brought up to date. Keypads, sheets and
 * pickers hand their values to the logic through guarded pointers. A stored plan closes the page
 * through finish, while leaving early goes through one confirmation.
 */
#include "kavri_app/pages/home/publish/plan/publish_plan_view.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/calendar_picker.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/stack_slide.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/chowk/plan/plan_rules.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_wizard_style.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pws = publish_wizard_style;

const QString kPlanLeaveText = QStringLiteral("退出后你的操作将不会被保存，确认退出吗？");

// A chip or tile that shows whether it is the chosen one.
QPushButton* planWizardChip(const QString& text, bool chosen, QWidget* parent) {
    // The button is not checkable and its look is fixed here, so a changed choice becomes visible
    // only when the step is rebuilt with new chips.
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(34);
    // The calls fill the places from the lowest number up: %1 the border, %2 the radius, then in
    // the last call %3 the text colour, %4 the background and %5 the weight, which is empty for a
    // chip that is not chosen.
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:%2px;color:%3;background:%4;"
                       "font-size:13px;%5padding:4px 8px;}")
            .arg(chosen ? pws::mark.name() : pws::field().name())
            .arg(pws::chipRadius)
            .arg(chosen ? pws::mark.name() : pws::ink().name(),
                 chosen ? pws::highlight().name() : pws::field().name(),
                 chosen ? QStringLiteral("font-weight:bold;") : QString()));
    return b;
}

// A tile with a bold title and an explanation; the chosen one has the red border and a check.
QPushButton* planOptionTile(const QString& title, const QString& explanation, bool chosen, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text, which is empty here, and not from the
    // layout inside it, so the height has to be given. A tile without an explanation needs room
    // for one line only.
    b->setMinimumHeight(explanation.isEmpty() ? 40 : 64);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;background:%2;"
                                    "text-align:left;}")
                         .arg(chosen ? pws::mark.name() : pws::field().name(), pws::field().name()));
    auto* v = new QVBoxLayout(b);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->addWidget(textLabel(title, 14, pws::ink(), true, b));
    head->addStretch(1);
    if (chosen)
        head->addWidget(textLabel(QStringLiteral("✓"), 14, pws::mark, true, b));
    v->addLayout(head);
    if (!explanation.isEmpty()) {
        QLabel* e = textLabel(explanation, 12, pws::secondary(), b);
        e->setWordWrap(true);
        v->addWidget(e);
    }
    // The labels cover the button, so the mouse is passed through them and a tap on the text lands
    // on the button itself. This comes last because findChildren sees only the labels made so far.
    for (QLabel* l : b->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// A box showing a value (or a grey placeholder) with a chevron; a tap opens its sheet.
QPushButton* planValueBox(const QString& value, const QString& placeholder, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(42);
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;}").arg(pws::field().name()));
    auto* h = new QHBoxLayout(b);
    h->setContentsMargins(12, 0, 12, 0);
    // Emptiness of the value alone decides the look: the placeholder is grey and of normal weight,
    // a real value is bold in the ink colour.
    QLabel* shown = textLabel(value.isEmpty() ? placeholder : value, 14,
                              value.isEmpty() ? pws::muted() : pws::ink(), !value.isEmpty(), b);
    shown->setObjectName(QStringLiteral("boxValue"));
    h->addWidget(shown, 1);
    h->addWidget(textLabel(QStringLiteral("›"), 18, pws::muted(), b));
    for (QLabel* l : b->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// A card with an optional heading. The panel is returned for the caller's layout, and `inside`,
// which must not be null, receives the column for its content. The rebuild methods reuse one
// variable for that column, so widgets have to be added before the next planPanel call points it
// elsewhere.
QWidget* planPanel(const QString& title, QWidget* parent, QVBoxLayout** inside) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("planPanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the background and the radius on the panel; a declaration without a
    // selector would pass down to the widgets inside as well.
    panel->setStyleSheet(
        QStringLiteral("#planPanel{background:%1;border-radius:12px;}").arg(pws::card().name()));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(14, 12, 14, 14);
    v->setSpacing(10);
    if (!title.isEmpty())
        v->addWidget(textLabel(title, 16, pws::ink(), true, panel));
    *inside = v;
    return panel;
}

// A small icon of the line set before a text, tinted in the text colour.
class PlanIconText final : public QWidget {
public:
    PlanIconText(LineIcon icon, const QString& text, QWidget* parent) : QWidget(parent), _icon(icon) {
        auto* h = new QHBoxLayout(this);
        // The left margin keeps the painted icon clear of the text: 14 pixels of icon and a gap of
        // 4.
        h->setContentsMargins(18, 0, 0, 0);
        QLabel* l = textLabel(text, 12, pws::secondary(), this);
        l->setObjectName(QStringLiteral("previewItem"));
        h->addWidget(l);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Centred on the height: in a row 20 pixels high the icon starts at 3.
        paintIcon(p, _icon, QRectF(0, (height() - 14) / 2.0, 14, 14), pws::secondary());
    }

private:
    LineIcon _icon;
};

// An OC tile: the face, darkened towards its foot, the name in white at the bottom left.
QWidget* planOcTile(const Character& oc, int side, std::function<void()> onRemove, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("ocTile"));
    tile->setFixedSize(side, side);
    // The parts are placed by hand without a layout, and the order in which they are made is their
    // stacking order: face, dark foot, name, cross. With a side of 150 the foot covers 118 to 150,
    // the name lies at 124 to 144 and the cross at 126 to 146 across.
    QWidget* face = planPicture(oc.OCFace.value_or(QString()), side, side, 8, tile);
    face->move(0, 0);
    auto* foot = new Label(tile);
    foot->setGeometry(0, side - 32, side, 32);
    foot->setAttribute(Qt::WA_StyledBackground, true);
    foot->setStyleSheet(
        QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 transparent,stop:1 "
                       "%1);border-bottom-left-radius:8px;border-bottom-right-radius:8px;")
            .arg(pws::shade.name(QColor::HexArgb)));
    QLabel* name = textLabel(oc.OCName.value_or(QString()), 13, pws::onMark, true, tile);
    name->setGeometry(8, side - 26, side - 16, 20);
    // An empty function means a tile without a cross, which is how the preview shows its OCs.
    if (onRemove) {
        auto* remove = new QPushButton(QStringLiteral("×"), tile);
        remove->setObjectName(QStringLiteral("removeOc"));
        remove->setFixedSize(20, 20);
        remove->move(side - 24, 4);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:10px;color:%1;background:%2;}")
                .arg(pws::onMark.name(), pws::shade.name(QColor::HexArgb)));
        QObject::connect(remove, &QPushButton::clicked, tile, std::move(onRemove));
    }
    return tile;
}

// The caller gives the tile its object name and its click. The sheet uses %1 twice, so border and
// text share one colour.
QPushButton* planAddTile(const QString& text, int side, QWidget* parent) {
    auto* add = new QPushButton(QString(QStringLiteral("＋\n") + text), parent);
    add->setFixedSize(side, side);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("QPushButton{border:1px dashed %1;border-radius:8px;color:%1;"
                                      "background:transparent;font-size:12px;}")
                           .arg(pws::muted().name()));
    return add;
}

// The timeline: a red dot per milestone and red lines between them.
class PlanTimelineRow final : public QWidget {
public:
    PlanTimelineRow(bool first, bool last, QWidget* parent) : QWidget(parent), _first(first), _last(last) {
        setMinimumHeight(48);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal cx = 8;
        const qreal cy = height() / 2.0;
        p.setPen(QPen(pws::mark, 2));
        // A row paints only its own halves, from its edges to the dot. The first has nothing above
        // and the last nothing below, so the line begins and ends in a dot.
        if (!_first)
            p.drawLine(QPointF(cx, 0), QPointF(cx, cy));
        if (!_last)
            p.drawLine(QPointF(cx, cy), QPointF(cx, height()));
        p.setPen(Qt::NoPen);
        p.setBrush(pws::mark);
        p.drawEllipse(QPointF(cx, cy), 5, 5);
    }

private:
    bool _first;
    bool _last;
};

// One line of the timeline. `node` points into the state it was made from, so a row may be used
// only while that state stands unchanged; the click handlers keep `which` instead.
struct PlanNodeRow {
    const NodeData* node;
    std::optional<PlanMilestone> which; // none: start or finish, not editable
};

// The order is fixed: start, draft, line, colour, finish, less the optional ones not shown. With
// only the line milestone shown it gives start, line, finish. Start and finish are there in every
// case, so there are at least two rows and the first is never also the last.
QList<PlanNodeRow> planNodeRows(const PublishPlanState& s) {
    QList<PlanNodeRow> rows{{&s.startNode, std::nullopt}};
    if (s.draftNode.show)
        rows.append({&s.draftNode, PlanMilestone::draft});
    if (s.lineNode.show)
        rows.append({&s.lineNode, PlanMilestone::line});
    if (s.colorNode.show)
        rows.append({&s.colorNode, PlanMilestone::color});
    rows.append({&s.finishNode, std::nullopt});
    return rows;
}

// Serves step 3 and the preview. With `editable` the optional milestones get a percentage box to
// tap; start and finish, and in the preview the optional ones too, show their percentage as plain
// text.
void addPlanTimeline(QVBoxLayout* into, const PublishPlanState& s, bool editable, PublishPlanView* view,
                     QWidget* parent) {
    const QList<PlanNodeRow> rows = planNodeRows(s);
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new PlanTimelineRow(i == 0, i == rows.size() - 1, parent);
        row->setObjectName(QStringLiteral("nodeRow"));
        auto* h = new QHBoxLayout(row);
        // The left margin leaves the strip in which the row paints its line and dot, centred at 8
        // with a radius of 5.
        h->setContentsMargins(26, 4, 0, 4);
        h->addWidget(textLabel(rows[i].node->name, 14, pws::ink(), true, row));
        h->addStretch(1);
        if (editable && rows[i].which) {
            auto* box = new QPushButton(rows[i].node->pre, row);
            box->setObjectName(QStringLiteral("nodePre"));
            box->setFixedSize(56, 28);
            box->setCursor(Qt::PointingHandCursor);
            box->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:4px;color:%2;"
                                              "background:%3;font-size:13px;}")
                                   .arg(pws::muted().name(), pws::ink().name(), pws::field().name()));
            // The click comes after `rows` is gone, so the handler keeps the milestone's value and
            // a guarded view, and openNodeKeypad reads the percentage afresh from the state.
            const PlanMilestone which = *rows[i].which;
            const QPointer<PublishPlanView> v(view);
            QObject::connect(box, &QPushButton::clicked, row, [v, which] {
                if (v)
                    v->openNodeKeypad(which);
            });
            h->addWidget(box);
        } else {
            QLabel* pre = textLabel(rows[i].node->pre, 14, pws::ink(), row);
            pre->setObjectName(QStringLiteral("nodePreText"));
            h->addWidget(pre);
        }
        h->addWidget(textLabel(QStringLiteral("%"), 14, pws::ink(), row));
        into->addWidget(row);
    }
}

// A grid of OC tiles two to a row, with the add tile after them unless four are linked.
void addPlanOcGrid(QVBoxLayout* into, const QList<Character>& ocs, int side, PublishPlanView* view,
                   PublishPlanLogic* logic, bool editable, QWidget* parent) {
    auto* gridBox = new QWidget(parent);
    auto* grid = new QGridLayout(gridBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    const QPointer<PublishPlanLogic> c(logic);
    const QPointer<PublishPlanView> v(view);
    // Counts the cells taken and outlives the loop as the next free one: three OCs leave it at 3,
    // so the add tile goes to row 1, column 1.
    int n = 0;
    for (int i = 0; i < ocs.size(); ++i, ++n) {
        // The handler removes by index into the list as it stood when the grid was built, so the
        // grid has to be made anew whenever ocList changes.
        std::function<void()> remove;
        if (editable)
            remove = [c, i] {
                if (c)
                    c->removeOC(i);
            };
        grid->addWidget(planOcTile(ocs[i], side, remove, gridBox), n / 2, n % 2);
    }
    if (editable && ocs.size() < PublishPlanLogic::kMaxOCs) {
        // Alone in the grid the add tile is small; beside OC tiles it takes their size so that the
        // row lines up.
        QPushButton* add = planAddTile(QStringLiteral("添加oc展柜"), ocs.isEmpty() ? 88 : side, gridBox);
        add->setObjectName(QStringLiteral("addOc"));
        QObject::connect(add, &QPushButton::clicked, gridBox, [v] {
            if (v)
                v->openOcPicker();
        });
        grid->addWidget(add, n / 2, n % 2, Qt::AlignLeft | Qt::AlignTop);
    }
    // The empty third column takes the spare width, which keeps the two columns of tiles together
    // at the left.
    grid->setColumnStretch(2, 1);
    into->addWidget(gridBox);
}

// The registration below needs the address of a factory, and C++ gives none for a constructor.
std::unique_ptr<PublishPlanLogic> makePublishPlanLogic(const RouteInfo& route) {
    return std::make_unique<PublishPlanLogic>(route);
}

// The page is registered as a side effect of initialising this constant, which ties the view, the
// logic and the factory to the page's name.
const PageRegistered kPublishPlanPage = registerPage<PublishPlanView, PublishPlanLogic>(
    PageName::PublishPlanView, BindingName::PublishPlanBinding, &makePublishPlanLogic);

} // namespace

// Makes the title bar, the shells of the four steps and the lasting fields of step 2, then
// connects to the logic. With a null logic it stops after the title bar and an empty pager.
PublishPlanView::PublishPlanView(PublishPlanLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("publishPlanView"));
    fillBackground(this, pws::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planTitleBar(this, QString(), nullptr, [this] { askLeave(); }));
    _pager = new QStackedWidget(this);
    column->addWidget(_pager, 1);
    if (!_c)
        return;

    QVBoxLayout* textBody = nullptr;
    // The order of these calls is the order of the logic's steps: rebuild compares the pager's
    // index with step() directly, 0 for the base data up to 3 for the preview.
    _pager->addWidget(makeStep(&_baseBody, &_baseBar));
    _pager->addWidget(makeStep(&textBody, &_textBar));
    _pager->addWidget(makeStep(&_nodeBody, &_nodeBar));
    _pager->addWidget(makeStep(&_previewBody, &_previewBar));

    // Step 2's fields stand for the whole visit, so typing never loses the caret to a rebuild.
    QWidget* host = textBody->parentWidget();
    QVBoxLayout* details = nullptr;
    textBody->addWidget(planPanel(QStringLiteral("稿件详情"), host, &details));
    _title = new QLineEdit(_c->title(), host);
    _title->setObjectName(QStringLiteral("planTitleField"));
    limitCharacters(_title, PublishPlanLogic::kTitleLimit);
    _title->setPlaceholderText(QStringLiteral("企划标题（10字以内）"));
    _title->setFixedHeight(40);
    details->addWidget(_title);
    _description = new EmojiPlainEdit(_c->description(), host);
    _description->setObjectName(QStringLiteral("planDescriptionField"));
    _description->setPlaceholderText(QStringLiteral("请填写您的约稿需求"));
    _description->setFixedHeight(QFontMetrics(_description->font()).lineSpacing() * 8 + 14);
    details->addWidget(_description);
    _descriptionCount = textLabel(QString(), 12, pws::muted(), host);
    // A counter of fixed size changes no layout: each key would otherwise lay the whole step
    // out again, reference tiles and all.
    _descriptionCount->setObjectName(QStringLiteral("planDescriptionCount"));
    _descriptionCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetrics countMetrics(_descriptionCount->font());
    // Both places take the limit, so the box is measured for "100/100", the longest text the
    // counter reaches, with 4 pixels to spare. Shorter counts stand at its right edge.
    _descriptionCount->setFixedSize(
        countMetrics.horizontalAdvance(QStringLiteral("%1/%1").arg(PublishPlanLogic::kDescriptionLimit)) + 4,
        countMetrics.height());
    details->addWidget(_descriptionCount, 0, Qt::AlignRight);
    const QString fieldSheet =
        QStringLiteral(
            "QLineEdit,QPlainTextEdit{border:none;border-radius:8px;padding:6px 8px;background:%1;color:%2;}")
            .arg(pws::field().name(), pws::ink().name());
    _title->setStyleSheet(fieldSheet);
    _description->setStyleSheet(fieldSheet);
    // Connected after the fields have received their first texts, so filling them does not write
    // the same texts back to the logic.
    connect(_title, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_c)
            _c->setTitle(t);
    });
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        QString t = _description->text();
        // A plain text edit has no maximum length of its own, so the limit is kept here: 101
        // characters are cut to the first 100. Signals are blocked meanwhile, otherwise setText
        // would run this handler again, and the caret is put back at the end because replacing the
        // text moves it.
        if (characterCount(t) > PublishPlanLogic::kDescriptionLimit) {
            t = firstCharacters(t, PublishPlanLogic::kDescriptionLimit);
            const QSignalBlocker quiet(_description);
            _description->setText(t);
            _description->moveCursor(QTextCursor::End);
        }
        // Set here as well as in rebuildText, so the count follows the typing without waiting for
        // a rebuild.
        _descriptionCount->setText(
            QStringLiteral("%1/%2").arg(characterCount(t)).arg(PublishPlanLogic::kDescriptionLimit));
        if (_c)
            _c->setDescription(t);
    });

    QVBoxLayout* refs = nullptr;
    textBody->addWidget(planPanel(QStringLiteral("参考例图"), host, &refs));
    // The OC part has a box of its own, so rebuildText can clear it without touching the text
    // fields above or the picture strip below.
    auto* dynamicBox = new QWidget(host);
    _textDynamic = new QVBoxLayout(dynamicBox);
    _textDynamic->setContentsMargins(0, 0, 0, 0);
    _textDynamic->setSpacing(10);
    refs->addWidget(dynamicBox);
    refs->addWidget(textLabel(QStringLiteral("添加例图"), 13, pws::secondary(), host));
    UploadStripOptions strip;
    strip.columns = 3;
    strip.addTileBelow = PublishPlanLogic::kMaxImages;
    strip.radius = 8;
    strip.addCaption = QStringLiteral("添加例图");
    // The strip is given the logic's slots themselves, which is why rebuildText does nothing about
    // pictures.
    _strip = new UploadStrip(_c->uploads(), strip, host);
    _strip->setObjectName(QStringLiteral("planImages"));
    refs->addWidget(_strip);
    connect(_strip, &UploadStrip::addRequested, this, [this] { openImageChoice(); });
    textBody->addStretch(1);

    follow(_c, this, [this] { rebuild(); });
    // A direct connection, because this handler needs the ids the update carries. Steps count from
    // 0, so 3 is the preview.
    connect(_c.data(), &Controller::updated, this, [this](const QStringList& ids) {
        // Finished pictures show on the preview; it is built when it is the step shown.
        if (ids.contains(QStringLiteral("images")) && _c && _c->step() == 3)
            rebuildPreview();
    });
    connect(_c.data(), &PublishPlanLogic::finished, this, [this](bool edited) { finish(edited); });
}

// Makes a page with a scrolling body above a bar that stays in place. `body` and `bar` must not be
// null; they receive the layouts which the rebuild methods later clear and fill. The caller adds
// the page to the pager, since the order there matters.
QWidget* PublishPlanView::makeStep(QVBoxLayout** body, QVBoxLayout** bar) {
    auto* step = new QWidget(_pager);
    auto* v = new QVBoxLayout(step);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* scroll = new QScrollArea(step);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    fillBackground(content, pws::page());
    *body = new QVBoxLayout(content);
    (*body)->setContentsMargins(12, 8, 12, 12);
    (*body)->setSpacing(12);
    // A scroll area wants the layout in place before it takes the widget. What the rebuild methods
    // add later still fits, because the area resizes its content.
    scroll->setWidget(content);
    v->addWidget(scroll, 1);
    auto* barBox = new QWidget(step);
    barBox->setObjectName(QStringLiteral("planWizardBar"));
    fillBackground(barBox, pws::card());
    *bar = new QVBoxLayout(barBox);
    (*bar)->setContentsMargins(16, 8, 16, 12);
    (*bar)->setSpacing(8);
    v->addWidget(barBox);
    return step;
}

// Shows whom a targeted plan is addressed to. It is made again with each build of the bar, so a
// face or name that has changed in the state appears with the next rebuild.
QWidget* PublishPlanView::painterLine(QWidget* parent) const {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("painterLine"));
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(textLabel(QStringLiteral("指定画师"), 13, pws::secondary(), line));
    // A radius of half the side makes the picture a circle.
    h->addWidget(planPicture(_c->state().memberFace, 20, 20, 10, line));
    QLabel* name = textLabel(_c->state().memberName, 13, pws::ink(), true, line);
    name->setObjectName(QStringLiteral("painterName"));
    h->addWidget(name);
    h->addStretch(1);
    return line;
}

// Replaces what the bar holds: the creator's line for a targeted plan, then the buttons. `buttons`
// comes without a parent and belongs to the bar's widget afterwards, so callers must not delete it
// or put it into a second bar.
void PublishPlanView::fillBar(QVBoxLayout* bar, QWidget* buttons) {
    clearLayout(bar);
    QWidget* host = bar->parentWidget();
    if (_c->isTargeted())
        bar->addWidget(painterLine(host));
    buttons->setParent(host);
    bar->addWidget(buttons);
}

// Listens on the whole application, but only while rebuild has put itself off. The release is not
// swallowed: it goes on to the button that was pressed.
bool PublishPlanView::eventFilter(QObject* watched, QEvent* event) {
    // An application filter meets one release more than once, first for the window and then for
    // the widget under it. Removing the filter at the first sight leaves a single rebuild
    // scheduled.
    if (_rebuildAfterPress && event->type() == QEvent::MouseButtonRelease) {
        // After the release has reached its button (and the tap done what it does).
        qApp->removeEventFilter(this);
        // The flag is cleared just before the call, so that rebuild can put itself off again if
        // another button is down by then; with the flag still set it would return with no filter
        // installed and the update would be lost. With the view as context, the timer does nothing
        // once the view is gone.
        QTimer::singleShot(0, this, [this] {
            _rebuildAfterPress = false;
            rebuild();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Brings the pager to the logic's step and builds that step from the current state. While a mouse
// button is down on a visible view it waits for the release; a hidden view has no tap to lose and
// is built at once.
void PublishPlanView::rebuild() {
    if (!_c)
        return;
    // The categories arrive a moment after the wizard opens, and every answer builds the step
    // anew: a tap whose press came before it lost its button and did nothing.
    if (QGuiApplication::mouseButtons() != Qt::NoButton && isVisible()) {
        // Further updates during the same press find the flag set and simply return. Nothing is
        // lost, because the one postponed build reads the state as it is then.
        if (!_rebuildAfterPress) {
            _rebuildAfterPress = true;
            qApp->installEventFilter(this);
        }
        return;
    }
    // Compared first, so an update that stays on the same step slides nothing.
    if (_pager->currentIndex() != _c->step())
        slideStackTo(_pager, _c->step());
    // Only the step shown is built: a change of step is an update of its own, which builds
    // the next one, and the hidden ones never load their pictures.
    switch (_c->step()) {
    case 0:
        rebuildBase();
        break;
    case 1:
        rebuildText();
        break;
    case 2:
        rebuildNodes();
        break;
    default:
        rebuildPreview();
        break;
    }
}

// Step 1. The handlers change the logic and never the widgets; a new choice is seen when the
// update that follows comes back here and draws the chips and tiles again.
void PublishPlanView::rebuildBase() {
    clearLayout(_baseBody);
    QWidget* host = _baseBody->parentWidget();
    const PublishPlanState& s = _c->state();
    const QPointer<PublishPlanLogic> c(_c);

    QVBoxLayout* v = nullptr;
    _baseBody->addWidget(planPanel(QStringLiteral("稿件类型"), host, &v));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    for (int i = 0; i < s.cates.size(); ++i) {
        const QString cate = s.cates[i];
        QPushButton* chip = planWizardChip(cate, cate == s.cate, host);
        chip->setObjectName(QStringLiteral("cateChip"));
        connect(chip, &QPushButton::clicked, this, [c, cate] {
            if (c)
                c->tapCate(cate);
        });
        // Four to a row: the sixth category, index 5, goes to row 1, column 1.
        grid->addWidget(chip, i / 4, i % 4);
    }
    v->addLayout(grid);

    _baseBody->addWidget(planPanel(QStringLiteral("稿件用途"), host, &v));
    // `value` is what the state holds, what setUsage receives and what ends the tile's object
    // name, so it must stay as it is when the shown texts change.
    const struct {
        const char* title;
        const char* explanation;
        const char* value;
    } usages[] = {
        {"个人使用", "稿件仅供个人使用，展示和收藏娱乐，不涉及商业盈利。", "Personal"},
        {"商业使用", "稿件用于盈利性商业活动，如游戏宣传、周边贩卖等。", "Business"},
    };
    for (const auto& u : usages) {
        const QString value = QString::fromLatin1(u.value);
        QPushButton* tile = planOptionTile(QString::fromUtf8(u.title), QString::fromUtf8(u.explanation),
                                           s.usage == value, host);
        tile->setObjectName(QString(QStringLiteral("usage") + value));
        connect(tile, &QPushButton::clicked, this, [c, value] {
            // A second tap on the chosen usage is ignored, unlike one on the chosen category,
            // which clears it.
            if (c && c->state().usage != value)
                c->setUsage(value);
        });
        v->addWidget(tile);
    }

    _baseBody->addWidget(planPanel(QStringLiteral("稿酬预算"), host, &v));
    // One end alone counts as no budget and leaves the placeholder standing.
    const bool hasBudget = !s.amountMin.isEmpty() && !s.amountMax.isEmpty();
    QPushButton* budget =
        planValueBox(hasBudget ? QString(money::typedWith(u"¥", s.amountMin) + QLatin1Char('-') +
                                         money::typedWith(u"", s.amountMax))
                               : QString(),
                     QStringLiteral("设置稿酬预算"), host);
    budget->setObjectName(QStringLiteral("budgetBox"));
    connect(budget, &QPushButton::clicked, this, [this] { openBudgetKeypad(); });
    v->addWidget(budget);
    v->addWidget(textLabel(QStringLiteral("快捷填入"), 12, pws::muted(), host));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // Shortcuts rather than choices: the chips are drawn unchosen even when the state holds their
    // values, and the result shows in the box above. The texts are passed on as they stand, "50"
    // and "100" for the first.
    const std::pair<const char*, const char*> budgets[] = {
        {"50", "100"}, {"100", "200"}, {"200", "500"}, {"500", "1000"}};
    for (const auto& [low, high] : budgets) {
        const QString l = QString::fromLatin1(low);
        const QString h = QString::fromLatin1(high);
        QPushButton* chip =
            planWizardChip(QString(l + QLatin1Char('-') + h + QStringLiteral("元")), false, host);
        chip->setObjectName(QStringLiteral("budgetChip"));
        connect(chip, &QPushButton::clicked, this, [c, l, h] {
            if (c)
                c->setAmount(l, h);
        });
        chips->addWidget(chip);
    }
    v->addLayout(chips);

    _baseBody->addWidget(planPanel(QStringLiteral("截稿日期"), host, &v));
    QPushButton* deadline =
        planValueBox(s.endTime ? planDayText(*s.endTime) : QString(), QStringLiteral("设置截稿日期"), host);
    deadline->setObjectName(QStringLiteral("deadlineBox"));
    connect(deadline, &QPushButton::clicked, this, [this] { openDeadlineCalendar(); });
    v->addWidget(deadline);
    v->addWidget(textLabel(QStringLiteral("快捷填入"), 12, pws::muted(), host));
    auto* days = new QHBoxLayout;
    days->setSpacing(8);
    // The chips pass on the kind of day, not a date. By planQuickDay, a wizard opened on 10 March
    // gives 17 March, 24 March, 31 March and 30 April.
    const std::pair<const char*, PlanQuickDay> quick[] = {{"7天后", PlanQuickDay::week},
                                                          {"14天后", PlanQuickDay::fortnight},
                                                          {"本月底", PlanQuickDay::monthEnd},
                                                          {"下月底", PlanQuickDay::nextMonthEnd}};
    for (const auto& [label, which] : quick) {
        QPushButton* chip = planWizardChip(QString::fromUtf8(label), false, host);
        chip->setObjectName(QStringLiteral("deadlineChip"));
        // A plain copy for the lambda, since a structured binding cannot be captured before C++20.
        const PlanQuickDay w = which;
        connect(chip, &QPushButton::clicked, this, [c, w] {
            if (c)
                c->setQuickEndTime(w);
        });
        days->addWidget(chip);
    }
    v->addLayout(days);

    _baseBody->addWidget(planPanel(QStringLiteral("稿件权限"), host, &v));
    auto* opens = new QHBoxLayout;
    opens->setSpacing(10);
    for (const auto& [label, value] :
         {std::pair{"允许画师公开展示", "1"}, std::pair{"禁止画师公开展示", "0"}}) {
        const QString val = QString::fromLatin1(value);
        // The comparison is by text, so both tiles stand unchosen while the state holds neither
        // "1" nor "0".
        QPushButton* tile = planOptionTile(QString::fromUtf8(label), QString(), s.isOpen == val, host);
        tile->setObjectName(QString(QStringLiteral("open") + val));
        connect(tile, &QPushButton::clicked, this, [c, val] {
            if (c)
                c->setOpen(val);
        });
        opens->addWidget(tile, 1);
    }
    v->addLayout(opens);
    _baseBody->addStretch(1);

    // Made without a parent on purpose of fillBar, which clears the old bar first and then adopts
    // this widget.
    auto* buttons = new QWidget;
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    QPushButton* next = planButton(QStringLiteral("下一步"), true, buttons);
    next->setObjectName(QStringLiteral("baseNext"));
    connect(next, &QPushButton::clicked, this, [this] {
        // The step is not changed here: a pass reaches the pager through the logic's update and
        // rebuild.
        if (_c && _c->toTextView() == PlanBaseCheck::needIdentity)
            showNeedIdentityAuthDialog(this);
    });
    h->addWidget(next, 1);
    fillBar(_baseBar, buttons);
}

// Step 2. A field is written only when its text differs from the logic's, because setText moves
// the caret; while the member types, both are equal and the field is left alone.
void PublishPlanView::rebuildText() {
    const PublishPlanState& s = _c->state();
    if (_title->text() != _c->title()) {
        // Blocked, so that a text coming from the logic is not sent straight back to it by the
        // textChanged handler.
        const QSignalBlocker quiet(_title);
        _title->setText(_c->title());
    }
    if (_description->text() != _c->description()) {
        const QSignalBlocker quiet(_description);
        _description->setText(_c->description());
    }
    // With its signals blocked the field did not run the handler that sets the counter, so the
    // count is set here.
    _descriptionCount->setText(QStringLiteral("%1/%2")
                                   .arg(characterCount(_c->description()))
                                   .arg(PublishPlanLogic::kDescriptionLimit));

    // Clears the OC part only; the fields and the strip stand in other layouts and keep their
    // focus and content.
    clearLayout(_textDynamic);
    QWidget* host = _textDynamic->parentWidget();
    _textDynamic->addWidget(textLabel(QStringLiteral("关联oc档案"), 13, pws::secondary(), host));
    addPlanOcGrid(_textDynamic, s.ocList, 150, this, _c, true, host);

    auto* buttons = new QWidget;
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPushButton* back = planButton(QStringLiteral("上一步"), false, buttons);
    back->setObjectName(QStringLiteral("textBack"));
    QPushButton* next = planButton(QStringLiteral("下一步"), true, buttons);
    next->setObjectName(QStringLiteral("textNext"));
    // The focus is dropped before the step changes, so that no key goes on into a field that has
    // slid out of sight.
    connect(back, &QPushButton::clicked, this, [this] {
        onUnFocus();
        if (_c)
            _c->previousPage();
    });
    // The result of toNode is not needed: a pass changes the step and so brings a rebuild, and a
    // refusal leaves the wizard where it is.
    connect(next, &QPushButton::clicked, this, [this] {
        onUnFocus();
        if (_c)
            _c->toNode();
    });
    h->addWidget(back, 4);
    h->addWidget(next, 7);
    fillBar(_textBar, buttons);
}

// Step 3: the chips switch the optional milestones on and off, and the timeline below shows what
// is on, with a box for each percentage that may be changed.
void PublishPlanView::rebuildNodes() {
    clearLayout(_nodeBody);
    QWidget* host = _nodeBody->parentWidget();
    const PublishPlanState& s = _c->state();
    const QPointer<PublishPlanLogic> c(_c);
    QVBoxLayout* v = nullptr;
    _nodeBody->addWidget(planPanel(QStringLiteral("验收节点"), host, &v));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // Pairs a milestone with the method that flips it. The chips are made for hidden milestones
    // too, otherwise one switched off could not be brought back.
    const std::pair<const NodeData*, void (PublishPlanLogic::*)()> toggles[] = {
        {&s.draftNode, &PublishPlanLogic::setDraftNodeShow},
        {&s.lineNode, &PublishPlanLogic::setLineNodeShow},
        {&s.colorNode, &PublishPlanLogic::setColorNodeShow},
    };
    for (const auto& [node, flip] : toggles) {
        QPushButton* chip = planWizardChip(node->name, node->show, host);
        chip->setObjectName(QStringLiteral("nodeChip"));
        const auto f = flip;
        // The handler calls through a pointer to member. QPointer offers no ->* operator, hence
        // the plain pointer from data(), taken after the check.
        connect(chip, &QPushButton::clicked, this, [c, f] {
            if (c)
                (c.data()->*f)();
        });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    v->addLayout(chips);
    addPlanTimeline(v, s, true, this, host);
    _nodeBody->addStretch(1);

    auto* buttons = new QWidget;
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPushButton* back = planButton(QStringLiteral("返回"), false, buttons);
    back->setObjectName(QStringLiteral("nodeBack"));
    QPushButton* next = planButton(QStringLiteral("预览企划"), true, buttons);
    next->setObjectName(QStringLiteral("nodeNext"));
    connect(back, &QPushButton::clicked, this, [c] {
        if (c)
            c->previousPage();
    });
    // The same method as on step 2: it moves on from the step where the wizard stands, here to the
    // preview.
    connect(next, &QPushButton::clicked, this, [c] {
        if (c)
            c->toNode();
    });
    h->addWidget(back, 4);
    h->addWidget(next, 7);
    fillBar(_nodeBar, buttons);
}

// Step 4, read from the logic without changing it. It runs on entering the step and again when a
// picture changes while the preview is open, so it must give a full and correct page at each call.
void PublishPlanView::rebuildPreview() {
    clearLayout(_previewBody);
    QWidget* host = _previewBody->parentWidget();
    const PublishPlanState& s = _c->state();
    QVBoxLayout* v = nullptr;
    _previewBody->addWidget(planPanel(QString(), host, &v));
    QLabel* title = textLabel(_c->title(), 18, pws::ink(), true, host);
    title->setObjectName(QStringLiteral("previewTitle"));
    title->setWordWrap(true);
    v->addWidget(title);
    auto* items = new QHBoxLayout;
    items->addWidget(new PlanIconText(LineIcon::tag, s.cate, host));
    items->addStretch(1);
    items->addWidget(new PlanIconText(
        LineIcon::pin, s.endTime ? QString(planDayText(*s.endTime) + QStringLiteral(" 截稿")) : QString(),
        host));
    items->addStretch(1);
    // Whatever is not "1" reads as not allowed, an unset value included.
    items->addWidget(new PlanIconText(LineIcon::eye,
                                      s.isOpen == QLatin1String("1") ? QStringLiteral("允许公开展示")
                                                                     : QStringLiteral("不允许公开展示"),
                                      host));
    v->addLayout(items);

    _previewBody->addWidget(planPanel(QStringLiteral("稿酬预算"), host, &v));
    auto* money = new QHBoxLayout;
    money->setSpacing(2);
    money->addWidget(textLabel(QStringLiteral("¥"), 13, pws::price, true, host), 0, Qt::AlignBottom);
    // The currency sign is a smaller label of its own, so this one holds just the amounts, such as
    // "50-100".
    QLabel* range =
        textLabel(QString(s.amountMin + QLatin1Char('-') + s.amountMax), 24, pws::price, true, host);
    range->setObjectName(QStringLiteral("previewBudget"));
    money->addWidget(range);
    money->addStretch(1);
    v->addLayout(money);

    _previewBody->addWidget(planPanel(QStringLiteral("需求详情"), host, &v));
    QLabel* requirement = textLabel(_c->description(), 14, pws::ink(), host);
    requirement->setWordWrap(true);
    v->addWidget(requirement);

    _previewBody->addWidget(planPanel(QStringLiteral("参考例图"), host, &v));
    if (!s.ocList.isEmpty()) {
        v->addWidget(textLabel(QStringLiteral("关联oc档案"), 13, pws::secondary(), host));
        // Not editable: the tiles have no cross and no add tile follows them.
        addPlanOcGrid(v, s.ocList, 150, this, _c, false, host);
    }
    v->addWidget(textLabel(QStringLiteral("参考例图"), 13, pws::secondary(), host));
    auto* pictures = new QGridLayout;
    pictures->setSpacing(8);
    // Only finished pictures are listed. One still uploading is absent here and appears when the
    // logic reports a change of "images".
    const QList<ImageData> images = _c->images();
    for (int i = 0; i < images.size(); ++i) {
        QWidget* picture = planPicture(images[i].url, 100, 100, 8, host);
        picture->setObjectName(QStringLiteral("previewImage"));
        pictures->addWidget(picture, i / 3, i % 3);
    }
    // An empty fourth column takes the spare width, so one or two pictures stay at the left.
    pictures->setColumnStretch(3, 1);
    v->addLayout(pictures);

    _previewBody->addWidget(planPanel(QStringLiteral("验收节点"), host, &v));
    addPlanTimeline(v, s, false, this, host);
    _previewBody->addStretch(1);

    auto* buttons = new QWidget;
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPushButton* back = planButton(QStringLiteral("返回"), false, buttons);
    back->setObjectName(QStringLiteral("previewBack"));
    // The member is set to the new button before fillBar clears the old one away, so it refers to
    // the button of the latest build.
    _publish = planButton(QStringLiteral("发布企划"), true, buttons);
    _publish->setObjectName(QStringLiteral("publishPlan"));
    // Read from the logic at each build: a preview rebuilt during a save, or after one that
    // succeeded, must not offer a second publication of the same plan.
    _publish->setEnabled(!_c->saving() && !_c->saved());
    const QPointer<PublishPlanLogic> c(_c);
    connect(back, &QPushButton::clicked, this, [c] {
        if (c)
            c->previousPage();
    });
    // The save runs on as a task of its own; success comes back through the finished signal, not
    // through this handler.
    connect(_publish, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->savePlan());
    });
    h->addWidget(back, 4);
    h->addWidget(_publish, 7);
    fillBar(_previewBar, buttons);
}

// Uses both fields without a check. They exist once the view has been built with a logic, and the
// callers are step 2's own controls and the pickers it opens.
void PublishPlanView::onUnFocus() {
    _description->clearFocus();
    _title->clearFocus();
}

void PublishPlanView::openBudgetKeypad() {
    if (!_c)
        return;
    const QPointer<PublishPlanLogic> c(_c);
    KeypadOptions o;
    o.type = KeypadType::interval;
    o.title = QStringLiteral("稿酬预算");
    // Whole amounts from 50 to 9999. The quick chips, which bypass the keypad, stay inside these
    // limits and should continue to do so.
    o.min = 50;
    o.max = 9999;
    o.allowDecimal = false;
    o.onIntervalConfirm = [c](const QString& low, const QString& high) {
        if (c)
            c->setAmount(low, high);
    };
    showNumericKeypad(this, std::move(o));
}

// Offers the days from the wizard's opening to planLastDeadline, with the deadline already held as
// the starting day, or the opening day if there is none.
void PublishPlanView::openDeadlineCalendar() {
    if (!_c)
        return;
    const QPointer<PublishPlanLogic> c(_c);
    // Counted from the state's `now` and not from the clock at the tap, so the calendar starts
    // from a day that does not move while the sheet's owner stays open past midnight.
    const QDate opened = _c->state().now.date();
    const QDate initial = _c->state().endTime.value_or(opened);
    // The builder captures values and a guarded logic but not the view, so nothing in the sheet
    // depends on the view's widgets, which a rebuild may replace.
    showSheetFor(this, [c, opened, initial](PanelClose close) -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("deadlineSheet"));
        fillBackground(sheet, pws::card());
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(12, 10, 12, 12);
        auto* head = new QHBoxLayout;
        auto* blank = new QWidget(sheet); // balances the close control, so the title stays centred
        blank->setFixedSize(28, 28);
        head->addWidget(blank);
        head->addStretch(1);
        head->addWidget(textLabel(QStringLiteral("截稿日期"), 16, pws::ink(), true, sheet));
        head->addStretch(1);
        auto* x = new QPushButton(QStringLiteral("×"), sheet);
        x->setObjectName(QStringLiteral("closeSheet"));
        x->setFixedSize(28, 28);
        x->setFlat(true);
        QObject::connect(x, &QPushButton::clicked, sheet, close);
        head->addWidget(x);
        v->addLayout(head);
        // Opened on 15 May, the calendar runs from 15 May to 15 November.
        CalendarOptions o;
        o.firstDate = opened;
        o.initialDate = initial;
        o.lastDate = planLastDeadline(opened);
        o.dayLabel = QStringLiteral("截稿");
        o.onConfirm = [c, close](const QDate& day) {
            close();
            if (c)
                c->setEndTime(day);
        };
        v->addWidget(new MyCalendarDatePicker(o, sheet));
        return sheet;
    });
}

// Edits one optional milestone. The limits depend on which neighbours are shown and on their
// percentages, so they are asked for at each opening and must not be kept from an earlier one.
void PublishPlanView::openNodeKeypad(PlanMilestone which) {
    if (!_c)
        return;
    const PublishPlanState& s = _c->state();
    // The last branch takes whatever is neither draft nor line. The confirmation below chooses its
    // setter the same way, and a new milestone has to be added to both.
    const NodeData& node = which == PlanMilestone::draft  ? s.draftNode
                           : which == PlanMilestone::line ? s.lineNode
                                                          : s.colorNode;
    const PlanNodeLimits limits = _c->limitsOf(which);
    const QPointer<PublishPlanLogic> c(_c);
    KeypadOptions o;
    o.title = QStringLiteral("输入数字");
    o.initialValue = node.pre;
    o.allowDecimal = false;
    o.min = limits.lower;
    o.max = limits.upper;
    // Captures the milestone and not `node`, which is a reference into the state and need not hold
    // by the time the keypad is confirmed.
    o.onConfirm = [c, which](const QString& pre) {
        if (!c)
            return;
        if (which == PlanMilestone::draft)
            c->setDraftNodePre(pre);
        else if (which == PlanMilestone::line)
            c->setLineNodePre(pre);
        else
            c->setColorNodePre(pre);
    };
    showNumericKeypad(this, std::move(o));
}

// The two sources of reference pictures: local files, which the logic takes and uploads, and works
// from the portfolio, which come back through openWorksPicker. Both entries hold a guarded view,
// because the sheet keeps them for as long as it is open.
void PublishPlanView::openImageChoice() {
    onUnFocus();
    const QPointer<PublishPlanView> self(this);
    QList<cards::SheetEntry> entries;
    entries.append({QStringLiteral("本地上传"), QString(), {}, [self] {
                        if (self && self->_c)
                            spawn(self->_c->pickMultiImage());
                    }});
    // The logic is not checked here because openWorksPicker does so itself.
    entries.append({QStringLiteral("选择我的作品"), QString(), {}, [self] {
                        if (self)
                            self->openWorksPicker();
                    }});
    showSheetFor(
        this,
        [entries](PanelClose close) -> QWidget* { return new cards::ActionSheet(entries, std::move(close)); },
        false);
}

// Sends the chooser the pictures held now together with the limit, and passes the works it answers
// with to the logic.
void PublishPlanView::openWorksPicker() {
    if (!_c)
        return;
    // Finished pictures come first, then a blank entry for each remaining tile: with three
    // finished and two uploading the list has five entries, which leaves four of the nine places.
    QVariantList held;
    for (const ImageData& d : _c->images())
        held << QVariantMap{{QStringLiteral("Path"), d.path},
                            {QStringLiteral("Proid"), d.proid},
                            {QStringLiteral("url"), d.url}};
    // The chooser counts what is held against nine; uploads still on their way hold a place too.
    for (int i = int(held.size()); i < _c->imageCount(); ++i)
        held << QVariantMap{{QStringLiteral("Path"), QString()}, {QStringLiteral("Proid"), QString()}};
    const QPointer<PublishPlanLogic> c(_c);
    navigation().toNamed(QStringLiteral("/mine/choicePortfolio"),
                         {{QStringLiteral("isChoice"), true},
                          {QStringLiteral("image"), held},
                          {QStringLiteral("max"), PublishPlanLogic::kMaxImages}},
                         [c](const QVariant& result) {
                             // An answer of another type, as when nothing was chosen, leaves the
                             // pictures as they are, and so does a logic that has gone meanwhile.
                             // An empty list is still an answer and is passed on.
                             if (!c || result.typeId() != QMetaType::QVariantList)
                                 return;
                             QList<ImageData> works;
                             // A missing key reads as an empty text, so an incomplete entry gives
                             // an ImageData with empty fields and is not dropped here.
                             for (const QVariant& v : result.toList()) {
                                 const QVariantMap m = v.toMap();
                                 ImageData d;
                                 d.path = m.value(QStringLiteral("Path")).toString();
                                 d.proid = m.value(QStringLiteral("Proid")).toString();
                                 d.url = m.value(QStringLiteral("url")).toString();
                                 works << d;
                             }
                             c->addImage(works);
                         });
}

void PublishPlanView::openOcPicker() {
    onUnFocus();
    spawn(chooseOc(QPointer<PublishPlanView>(this)));
}

// Works through `self` and not `this`: the view may be destroyed while the picker is open, and the
// guarded pointer, held in the coroutine's own frame, then turns null.
QCoro::Task<void> PublishPlanView::chooseOc(QPointer<PublishPlanView> self) {
    if (!self || !self->_c)
        co_return;
    // A copy in the coroutine's frame, so the list given to the picker does not depend on the
    // state while the picker is open.
    const QList<Character> held = self->_c->state().ocList;
    // The 4 in the route repeats kMaxOCs as text and has to be changed together with it.
    auto picking = selectMyOC(QStringLiteral("/oc/my_oc?isMultiple=1&max=4"), held);
    const std::optional<QVariant> chosen = co_await std::move(picking);
    // The checks are made again after the wait, since view and logic may both have gone. No
    // choice, or one that is not a list of characters, leaves the linked OCs unchanged.
    if (!self || !self->_c || !chosen || !chosen->canConvert<QList<Character>>())
        co_return;
    self->_c->setOC(chosen->value<QList<Character>>());
}

// The title bar and handleBack both come here. The flags let one question stand at a time and none
// once leaving is decided, so repeated back presses do not pile up dialogs.
void PublishPlanView::askLeave() {
    if (_asking || _leaving)
        return;
    spawn(confirmLeave(QPointer<PublishPlanView>(this)));
}

// Uses `self` at once without a check, which holds because askLeave passes a living view and a
// QCoro task starts running when it is called. After the wait the view has to be checked.
QCoro::Task<void> PublishPlanView::confirmLeave(QPointer<PublishPlanView> self) {
    self->_asking = true;
    auto asking = askConfirm(self, kPlanLeaveText, QStringLiteral("确认"));
    const bool yes = co_await std::move(asking);
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so that a refusal lets the question be asked again
    // later.
    self->_asking = false;
    if (!yes)
        co_return;
    // Set before closing, so a back request that arrives while the page closes is let through by
    // handleBack and does not bring the question back.
    self->_leaving = true;
    closePanelPage(self);
}

// False lets the back request go ahead, true means it was taken over by the question. Once leaving
// is decided or the plan is stored there is nothing left to lose, so no question is asked.
bool PublishPlanView::handleBack(QWidget*, QPoint) {
    if (_leaving || (_c && _c->saved()))
        return false;
    askLeave();
    return true;
}

// Runs when the logic reports a stored plan. Marking the view as leaving first keeps the closing
// from raising the question about unsaved work.
void PublishPlanView::finish(bool edited) {
    _leaving = true;
    // The page can stand in a panel or on the navigation stack. In a panel it is closed through
    // that panel; on the stack, going back carries `edited` as the result.
    if (PanelScope::targetOf(this))
        closePanelPage(this);
    else
        navigation().back(edited);
}

} // namespace kavri

#include "moc_publish_plan_view.cpp"
