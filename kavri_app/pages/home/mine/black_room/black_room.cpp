/*
 * Shows the public board of penalised members and runs the newcomer quiz, each as a controller
 * with a view that registerPage() ties to a page name. On the board the controller loads pages of
 * members and bind() fills a row from each, handing the two-coloured name line to a widget that
 * keeps its broken lines by width, so measuring and painting share one layout. In the quiz the
 * controller holds the whole state, from intro to last question, and the view rebuilds its content
 * from it on a change. Requests are coroutines that can outlast their controller, so they hold a
 * QPointer and check it before touching a member again.
 */
#include "kavri_app/pages/home/mine/black_room/black_room.h"

#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/value_util.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace kavri {

namespace {

const PageRegistered kBlackRoomView =
    registerPage<BlackRoomView, BlackRoomLogic>(PageName::BlackRoomView, BindingName::BlackRoomBinding);
const PageRegistered kQuestionAnswerView = registerPage<QuestionAnswerView, QuestionAnswerLogic>(
    PageName::QuestionAnswerView, BindingName::QuestionAnswerBinding);

// A penalised member: avatar, name with the reason and the level in red, the tag, the note.
class BlackRoomCard final : public BoundRow<BlackRoomModel> {
public:
    // Builds the row's widgets once and leaves them empty; bind() then changes texts, colours and
    // visibility, and replaces the avatar alone.
    BlackRoomCard() {
        setObjectName(QStringLiteral("blackRoomCard"));
        QHBoxLayout* l = blocks::rowOf(this, 10, QMargins(16, 10, 16, 10));
        // A fixed 44 by 44 frame holds the avatar, so exchanging the picture in bind() never moves
        // the texts beside it.
        _face = new QWidget(this);
        _face->setFixedSize(44, 44);
        l->addWidget(_face, 0, Qt::AlignTop);
        auto* texts = new QWidget(this);
        QVBoxLayout* tl = blocks::columnOf(texts, 4);
        _line = new BlackRoomLine(texts);
        _line->setObjectName(QStringLiteral("blackRoomLine"));
        tl->addWidget(_line);
        _tag = textLabel(QString(), 12, mine_style::muted(), texts);
        _tag->setObjectName(QStringLiteral("blackRoomTag"));
        tl->addWidget(_tag);
        // The note on its own tinted box; a note is a paragraph, laid out once per width.
        _noteBox = new QWidget(texts);
        _noteBox->setObjectName(QStringLiteral("blackRoomNoteBox"));
        fillBackground(_noteBox, mine_style::noteFill());
        _note = new LongText(QString(), _noteBox);
        _note->setObjectName(QStringLiteral("blackRoomNote"));
        _note->setFont(pixelFont(12));
        QPalette ink = _note->palette();
        ink.setColor(QPalette::WindowText, mine_style::secondary());
        _note->setPalette(ink);
        blocks::columnOf(_noteBox, 0, QMargins(8, 8, 8, 8))->addWidget(_note);
        tl->addWidget(_noteBox);
        l->addWidget(texts, 1);
    }
    // Can run again on the same row with another member, so everything shown is set anew here and
    // nothing is carried over from the member before.
    void bind(const BlackRoomModel& m, int) override {
        blocks::retire(_avatar);
        AvatarOptions o;
        o.width = 44;
        o.height = 44;
        o.cir = 22;
        _avatar = ImageHelper::avatar(blocks::picture(ValueUtil::shownText(m.Face)), o);
        _avatar->setParent(_face);
        _avatar->setGeometry(0, 0, 44, 44);
        _avatar->show();
        // The level follows the reason after a space: state "6" with the reason "spam" gives "spam
        // 警告(一级封禁)". A state without a label leaves the reason alone, with no space trailing it.
        const QString level = BlackRoomLogic::levelLabel(ValueUtil::shownText(m.State));
        QString red = ValueUtil::shownText(m.Remark1);
        if (!level.isEmpty())
            red += QStringLiteral(" ") + level;
        _line->setParts(ValueUtil::shownText(m.FirstName), red, mine_style::ink(), mine_style::penalty);
        _tag->setText(ValueUtil::shownText(m.TagTitle));
        const QString note = ValueUtil::shownText(m.Remark2);
        _note->setText(note);
        // Hiding the box, not just emptying the note, also takes its 8-pixel margins and tinted
        // fill out of the row's height.
        _noteBox->setVisible(!note.isEmpty());
    }

private:
    QWidget* _face;
    QWidget* _avatar = nullptr;
    BlackRoomLine* _line;
    QLabel* _tag;
    QWidget* _noteBox;
    LongText* _note;
};

} // namespace

// ---- a penalised member's line ------------------------------------------------------------------

struct BlackRoomLine::Laid {
    // The width the lines were broken at, after laidAt() has raised it to at least 1.
    int width = 0;
    // The text with its emoji standing in at their advance (see emoji_glyphs.h).
    emoji::StandIns s;
    // Its positions count in s.text, not in the widget's own _text, which is why drawing the emoji
    // needs both this and s.
    std::unique_ptr<QTextLayout> layout;
    // Whole pixels, rounded up, so the last line's descent is not cut off.
    int height = 0;
};

// The height-for-width flag has the parent layout ask heightForWidth(); without it a wrapped line
// would get the height of the size hint whatever its real width.
BlackRoomLine::BlackRoomLine(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Defined here, after Laid, because destroying the kept layouts needs the complete type.
BlackRoomLine::~BlackRoomLine() = default;

void BlackRoomLine::setParts(const QString& name, const QString& reason, const QColor& nameColor,
                             const QColor& reasonColor) {
    // Drawn as typed: the names and reasons are others' words, never markup.
    const QString text = name + QLatin1Char(' ') + reason;
    // The joined text alone does not tell where the name ends: "Ab" with "c d" and "Ab c" with "d"
    // both give "Ab c d". Comparing the name's length as well catches that, and an unchanged row
    // keeps its layouts.
    if (text == _text && name.size() == _nameLength && nameColor == _nameColor && reasonColor == _reasonColor)
        return;
    _text = text;
    _nameLength = name.size();
    _nameColor = nameColor;
    _reasonColor = reasonColor;
    forget();
}

// Must follow every change of text, colour, font or direction, since all of them are baked into
// the kept layouts. The height may differ too, so the parent layout is told to ask again before
// the repaint.
void BlackRoomLine::forget() {
    _laid.clear();
    updateGeometry();
    update();
}

// Finds the layout for a width or makes it; both the height and the painting go through here, so
// they cannot disagree. The reference points at a kept entry, so don't hold it across forget().
BlackRoomLine::Laid& BlackRoomLine::laidAt(int width) const {
    // A widget squeezed to width 0 still gets a valid line width.
    width = std::max(width, 1);
    if (Laid* kept = _laid.find(width))
        return *kept;
    auto made = std::make_unique<Laid>();
    made->width = width;
    QTextCharFormat name;
    name.setFontWeight(QFont::Bold);
    name.setForeground(_nameColor);
    QTextCharFormat reason;
    reason.setForeground(_reasonColor);
    made->s = emoji::standIns(
        _text, font(),
        {{0, int(_nameLength), name}, {int(_nameLength), int(_text.size() - _nameLength), reason}});
    // Given the widget as its paint device, the layout measures with the same resolution it is
    // later painted at.
    made->layout = std::make_unique<QTextLayout>(made->s.text, font(), this);
    // QTextLayout does not mirror alignment by itself, so left is turned into right here for a
    // right-to-left layout.
    QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
    // Breaks between words where it can, and inside a word that is wider than the line, so a long
    // unbroken name cannot run out of the row.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    made->layout->setTextOption(option);
    made->layout->setFormats(made->s.formats);
    // Keeps the shaped glyphs after endLayout(); otherwise each repaint would have to shape the
    // text again.
    made->layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal height = -leading;
    made->layout->beginLayout();
    for (QTextLine line = made->layout->createLine(); line.isValid(); line = made->layout->createLine()) {
        line.setLineWidth(width);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    made->layout->endLayout();
    // With no line made, the sum would still be minus the leading; the lower bound turns that into
    // 0.
    made->height = int(std::ceil(std::max<qreal>(height, 0)));
    // Counts the characters laid out over the widget's life; a width answered from _laid adds
    // nothing.
    _handed += _text.size();
    return _laid.keep(std::move(made), this->width());
}

int BlackRoomLine::heightForWidth(int width) const {
    return laidAt(width).height;
}

// At width 0 it offers thirty average characters by one line, a guess from the font that costs no
// layout.
QSize BlackRoomLine::sizeHint() const {
    // Lays out at no width of its own: its layout asks for its height at the width it gives it.
    if (width() > 0)
        return {width(), heightForWidth(width())};
    const QFontMetrics fm(font(), this);
    return {fm.averageCharWidth() * 30, fm.height()};
}

// One character wide and one line high, so a long name never forces the row wider; the text wraps
// instead.
QSize BlackRoomLine::minimumSizeHint() const {
    const QFontMetrics fm(font(), this);
    return {fm.averageCharWidth(), fm.height()};
}

// The font and the direction decide where lines break, so the kept layouts are dropped before the
// base class handles the change.
bool BlackRoomLine::event(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        forget();
    return QWidget::event(event);
}

void BlackRoomLine::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const Laid& laid = laidAt(width());
    // The exposed rectangle is passed as the clip, so lines outside it can be skipped.
    laid.layout->draw(&p, QPointF(0, 0), {}, event->rect());
    // Comes after the text, since the layout has only left room for the emoji by their advance;
    // the glyphs themselves are painted here.
    emoji::drawLayoutEmoji(p, *laid.layout, QPointF(0, 0), laid.s);
}

// ---- the penalty board -------------------------------------------------------------------------

void BlackRoomLogic::onInit() {
    PagingController::onInit();
    // The first page is requested without waiting for the view; the base class is initialised
    // first because the load reads the paging state.
    spawn(refreshData());
}

std::unique_ptr<BlackRoomState> BlackRoomLogic::getState() {
    return std::make_unique<BlackRoomState>();
}

// Fetches the page that pagingState() points at and does not move the index itself. A failed
// request is handed back as an empty optional.
QCoro::Task<std::optional<PagingData<BlackRoomModel>>> BlackRoomLogic::loadData() {
    // The controller may be destroyed while the request is under way; the fetched page is still
    // returned then, but the state is left untouched.
    const QPointer<BlackRoomLogic> self(this);
    std::optional<PagingData<BlackRoomModel>> page = co_await accountSettingsApi().blackRooms(
        PagingParams::create(QStringLiteral("BLACKROOMS"), pagingState().pageIndex, {}));
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The codes do not rise with the severity: "6" is the first level, "3" the second, "4" the third
// and "5" the closed account. Any other code gives an empty string, which bind() takes as no level
// to show.
QString BlackRoomLogic::levelLabel(const QString& state) {
    if (state == QStringLiteral("6"))
        return QStringLiteral("警告(一级封禁)");
    if (state == QStringLiteral("3"))
        return QStringLiteral("警告(二级封禁)");
    if (state == QStringLiteral("4"))
        return QStringLiteral("冻结(三级封禁)");
    if (state == QStringLiteral("5"))
        return QStringLiteral("注销");
    return {};
}

// Without a logic the title, the entries and the heading still stand; just the list is left out.
BlackRoomView::BlackRoomView(BlackRoomLogic* logic, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("blackRoomView"));
    fillBackground(this, mine_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("小黑屋"), this));
    auto* entries = new QWidget(this);
    QHBoxLayout* el = blocks::rowOf(entries, 0, QMargins(8, 12, 8, 12));
    // The last entry has neither title nor document, and the missing document is what sends its
    // tap to the quiz page.
    const struct {
        const char* label;
        const char* icon;
        const char* title;
        const char* document;
    } items[] = {
        {"社区公约", "assets/images/icon_black_room_rules.png", "《社区公约》", "6"},
        {"审核规则", "assets/images/icon_black_room_review.png", "《审核规则》", "7"},
        {"处罚条例", "assets/images/icon_black_room_penalty.png", "《处罚条例》", "8"},
        {"入舟QA", "assets/images/icon_black_room_qa.png", nullptr, nullptr},
    };
    const QPointer<BlackRoomView> self(this);
    for (const auto& item : items) {
        // Null pointers become empty strings here, because constructing from them is how the tap
        // below tells the entries apart. The labels and titles hold Chinese text and need UTF-8;
        // the document numbers are plain ASCII.
        const QString title = item.title ? QString::fromUtf8(item.title) : QString();
        const QString document = item.document ? QString::fromLatin1(item.document) : QString();
        // Opening a document needs this view's window, so that branch checks that the view still
        // exists; going to the quiz does not depend on it.
        auto* tap = blocks::tapBox(
            [self, title, document] {
                if (document.isEmpty())
                    navigation().toNamed(QStringLiteral("/mine/black_room/qa"));
                else if (self)
                    GeneralDocumentView::open(self->window(), title, document);
            },
            entries);
        tap->setObjectName(QString(QStringLiteral("blackRoomEntry_") + QString::fromUtf8(item.label)));
        QVBoxLayout* tl = blocks::columnOf(tap, 6);
        tl->addWidget(new AssetIcon(QString::fromLatin1(item.icon), QSize(36, 36), &mine_style::ink, tap), 0,
                      Qt::AlignHCenter);
        tl->addWidget(textLabel(QString::fromUtf8(item.label), 12, mine_style::ink(), tap), 0,
                      Qt::AlignHCenter);
        el->addWidget(tap, 1);
    }
    l->addWidget(entries);
    QLabel* heading = textLabel(QStringLiteral("处罚公示"), 14, mine_style::ink(), true, this);
    heading->setContentsMargins(16, 4, 16, 4);
    l->addWidget(heading);
    if (!logic)
        return;
    // The builder is given the model and controller types, not the logic pointer, so the null
    // check above decides whether there is a list at all.
    QWidget* list = buildRefreshList<BlackRoomModel, BlackRoomLogic>(rowsOf<BlackRoomCard>());
    list->setObjectName(QStringLiteral("blackRoomList"));
    l->addWidget(list, 1);
}

// ---- the newcomer quiz ------------------------------------------------------------------------------

void QuestionAnswerLogic::onInit() {
    Controller::onInit();
    spawn(loadData());
}

// Loads the questions and puts the first one in place, then settles a start press that came too
// early. A second call while one is running returns at once.
QCoro::Task<void> QuestionAnswerLogic::loadData() {
    if (_loading)
        co_return;
    const QPointer<QuestionAnswerLogic> self(this);
    _loading = true;
    std::optional<QList<QuestionAnswerModel>> answer = co_await accountSettingsApi().newerQuestions();
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so after a failed or empty load another press can
    // ask again.
    _loading = false;
    // A failed or empty answer leaves the questions and the current one as they were.
    if (answer && !answer->isEmpty()) {
        _questions = *answer;
        takeQuestion(0);
    }
    // A press of "前往测试" while the questions were on their way is answered now.
    const bool wanted = std::exchange(_startWanted, false);
    // Reading the wish also cleared it, so one press is answered once. toQuestion() sends its own
    // update, hence the early return.
    if (wanted && _current) {
        toQuestion();
        co_return;
    }
    if (wanted && answer) // a failed load has shown its message already
        feedback().toast(QStringLiteral("暂无测试题目，请稍后再试"), ToastKind::Info);
    update();
}

// The index must lie within _questions. One right answer, such as ["B"], makes a single choice;
// ["A", "C"] makes a multiple choice, where updateAnswer() lets selections add up.
void QuestionAnswerLogic::takeQuestion(int index) {
    _current = _questions.at(index);
    _singleChoice = _current->Answers.value_or(QStringList()).size() == 1;
    updateProgress();
}

// Counts the question being shown as done: number 2 of 5 gives 0.4. With no questions the old
// value stays, which avoids dividing by zero.
void QuestionAnswerLogic::updateProgress() {
    if (!_questions.isEmpty())
        _progress = double(_number) / double(_questions.size());
}

// Ends in one of three ways: a member who has passed gets a message, a loaded question is shown,
// and otherwise the press is remembered for loadData() to answer.
void QuestionAnswerLogic::start() {
    if (ZorvConfig::passNewer() == QStringLiteral("1")) {
        feedback().toast(QStringLiteral("您已通过测试，无需再答题"), ToastKind::Info);
        return;
    }
    if (_current) {
        toQuestion();
        return;
    }
    // Still loading, or nothing came: the press moves on once the questions are there.
    _startWanted = true;
    // If a load is already running this call returns at its guard, and the running one picks up
    // the wish.
    spawn(loadData());
}

// Call it only with _current set: once the intro is gone the view reads the current question
// unchecked.
void QuestionAnswerLogic::toQuestion() {
    _showIntro = false;
    update();
}

// A single choice drops the earlier letter first, so "C" tapped after "A" leaves just "C". No
// letter is entered twice, which isCorrectChoice() relies on.
void QuestionAnswerLogic::updateAnswer(bool chosen, const QString& letter) {
    if (chosen) {
        if (_singleChoice)
            _selected.clear();
        if (!_selected.contains(letter))
            _selected.append(letter);
    } else {
        _selected.removeAll(letter);
    }
    update();
}

// Equal counts plus every chosen letter being an answer means the same set, whatever the order:
// ["C", "A"] matches ["A", "C"]. This holds as long as the chosen letters do not repeat. An empty
// choice is never right.
bool QuestionAnswerLogic::isCorrectChoice(const QStringList& chosen, const QStringList& answers) {
    if (chosen.isEmpty() || chosen.size() != answers.size())
        return false;
    return std::all_of(chosen.begin(), chosen.end(),
                       [&answers](const QString& l) { return answers.contains(l); });
}

bool QuestionAnswerLogic::isCorrect() const {
    return _current && isCorrectChoice(_selected, _current->Answers.value_or(QStringList()));
}

// Checks the choice on the client; the server hears of it just once, after the last question. A
// wrong answer clears the choice and keeps the same question.
QCoro::Task<void> QuestionAnswerLogic::submit() {
    if (_selected.isEmpty() || _submitting || !_current)
        co_return;
    if (!isCorrect()) {
        feedback().toast(QStringLiteral("回答错误"), ToastKind::Error);
        _selected.clear();
        update();
        co_return;
    }
    feedback().toast(QStringLiteral("回答正确"), ToastKind::Success);
    // _number counts from 1 while the list counts from 0, so _number is also the index of the next
    // question. At number 2 of 5, index 2 is taken, the third question, and the number then
    // becomes 3.
    if (_number < _questions.size()) {
        takeQuestion(_number);
        ++_number;
        // takeQuestion() worked the progress out with the old number, so it is done again after
        // the increment: 0.4 becomes 0.6.
        updateProgress();
        _selected.clear();
        update();
        co_return;
    }
    // The last question: the pass counts only once the server took it; the page closes either way.
    const QPointer<QuestionAnswerLogic> self(this);
    // Blocks a second submit while the request runs, and the update right after repaints the
    // button as idle.
    _submitting = true;
    update();
    const std::optional<bool> passed = co_await accountSettingsApi().passNewer();
    // Done before the check on self, as it touches no member: a pass the server accepted is stored
    // and announced even if the page was closed meanwhile.
    if (passed.value_or(false)) {
        ZorvConfig::setPassNewer(QStringLiteral("1"));
        ZorvConfig::eventBus().emit(EventbusEntity::of(EventKind::blackRoomPassed, QStringLiteral("1")));
    }
    // Also keeps back() from closing some other page when this one has already gone.
    if (!self)
        co_return;
    _submitting = false;
    navigation().back();
}

namespace {

// The thin bar of the quiz's progress.
class QuizProgress final : public QWidget {
public:
    // The value is fixed for the widget's life; a new progress arrives with the new bar that
    // rebuild() makes.
    explicit QuizProgress(double value, QWidget* parent) : QWidget(parent), _value(value) {
        setObjectName(QStringLiteral("quizProgress"));
        setFixedSize(120, 6);
    }
    double value() const { return _value; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(mine_style::progressTrack);
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        p.setBrush(mine_style::red);
        // Fills from the left in proportion, 0.4 giving 48 of the 120 pixels; the clamp keeps the
        // fill inside the track.
        p.drawRoundedRect(QRectF(0, 0, width() * std::clamp(_value, 0.0, 1.0), height()), 3, 3);
    }

private:
    double _value;
};

} // namespace

QuestionAnswerView::QuestionAnswerView(QuestionAnswerLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("questionAnswerView"));
    fillBackground(this, mine_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("入舟QA"), this));
    _body = new QWidget(this);
    blocks::columnOf(_body);
    l->addWidget(_body, 1);
    // rebuild() uses _logic without a null check, so it is hooked up only when there is a logic.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
}

// Throws the old widgets away and reads everything from the logic again, so nothing worth keeping
// may live in the widgets themselves.
void QuestionAnswerView::rebuild() {
    // The content is made anew in a box of its own, shown at once.
    blocks::retire(_content);
    _content = new QWidget(_body);
    _body->layout()->addWidget(_content);
    QWidget* const box = _content;
    QVBoxLayout* l = blocks::columnOf(box, 14, QMargins(24, 24, 24, 24));
    // The tap handlers hold this guarded pointer, since a tap may come after the controller is
    // gone.
    const QPointer<QuestionAnswerLogic> logic(_logic);
    if (_logic->showIntro()) {
        auto* art = blocks::tapBox(
            [logic] {
                if (logic)
                    logic->start();
            },
            box);
        art->setObjectName(QStringLiteral("quizIntro"));
        QVBoxLayout* al = blocks::columnOf(art, 12);
        // The round picture at its own square shape: a wider box covered by it cut it flat.
        auto* picture = new AssetIcon(QStringLiteral("assets/images/icon_join_test.png"), QSize(180, 180),
                                      std::optional<QColor>(), art);
        picture->setObjectName(QStringLiteral("quizIntroPicture"));
        al->addWidget(picture, 0, Qt::AlignHCenter);
        al->addWidget(textLabel(QStringLiteral("入舟测试"), 20, mine_style::ink(), true, art), 0,
                      Qt::AlignHCenter);
        l->addWidget(art, 0, Qt::AlignHCenter);
        // Does the same as tapping the picture above; start() copes with repeated presses.
        auto* go = blocks::tapBox(
            [logic] {
                if (logic)
                    logic->start();
            },
            box);
        go->setObjectName(QStringLiteral("quizStart"));
        go->setFixedSize(200, 44);
        // A plain widget subclass does not paint a style sheet's background without this
        // attribute.
        go->setAttribute(Qt::WA_StyledBackground);
        // The selector names this one object, so the label inside does not inherit the red fill;
        // it has to match the object name set above.
        go->setStyleSheet(
            QStringLiteral("#quizStart{background:%1;border-radius:22px;}").arg(mine_style::red.name()));
        blocks::rowOf(go)->addWidget(textLabel(QStringLiteral("前往测试"), 15, mine_style::white, true, go),
                                     0, Qt::AlignCenter);
        l->addWidget(go, 0, Qt::AlignHCenter);
        l->addStretch(1);
        box->show();
        return;
    }
    // Past the intro there is a current question, because start() and loadData() both check for
    // one before calling toQuestion().
    const QuestionAnswerModel& q = *_logic->current();
    auto* head = new QWidget(box);
    QHBoxLayout* hl = blocks::rowOf(head, 4);
    hl->addWidget(textLabel(QStringLiteral("出题"), 14, mine_style::secondary(), head));
    QLabel* numberLabel = textLabel(QString::number(_logic->number()), 18, mine_style::ink(), true, head);
    numberLabel->setObjectName(QStringLiteral("quizNumber"));
    hl->addWidget(numberLabel);
    QLabel* of = textLabel(QString(QStringLiteral("/") + QString::number(_logic->questions().size())), 14,
                           mine_style::secondary(), head);
    of->setObjectName(QStringLiteral("quizCount"));
    hl->addWidget(of);
    hl->addStretch(1);
    hl->addWidget(new QuizProgress(_logic->progress(), head));
    l->addWidget(head);

    auto* card = new blocks::Card(mine_style::page(), box);
    QVBoxLayout* cl = blocks::columnOf(card, 10, QMargins(16, 16, 16, 16));
    QLabel* kind = textLabel(_logic->singleChoice() ? QStringLiteral("单选题") : QStringLiteral("多选题"), 12,
                             mine_style::red, true, card);
    kind->setObjectName(QStringLiteral("quizKind"));
    cl->addWidget(kind);
    QLabel* title = plainTextLabel(
        QString(QString::number(_logic->number()) + QStringLiteral(". ") + ValueUtil::shownText(q.Title)), 15,
        mine_style::ink(), true);
    title->setObjectName(QStringLiteral("quizTitle"));
    title->setWordWrap(true);
    title->setParent(card);
    cl->addWidget(title);
    // These letters are what updateAnswer() stores and what is compared with the question's
    // Answers, so they must be spelled as they are there.
    const std::pair<const char*, std::optional<QString>> options[] = {
        {"A", q.OptionA}, {"B", q.OptionB}, {"C", q.OptionC}, {"D", q.OptionD}};
    for (const auto& [letterText, text] : options) {
        const QString letter = QLatin1String(letterText);
        const bool chosen = _logic->selected().contains(letter);
        // The tap asks for the opposite of the state drawn. The captured value stays true because
        // updateAnswer() leads to a rebuild with fresh handlers.
        auto* option = blocks::tapBox(
            [logic, letter, chosen] {
                if (logic)
                    logic->updateAnswer(!chosen, letter);
            },
            card);
        option->setObjectName(QString(QStringLiteral("quizOption_") + letter));
        option->setProperty("chosen", chosen);
        option->setAttribute(Qt::WA_StyledBackground);
        option->setStyleSheet(QStringLiteral("#%1{background:%2;border-radius:8px;}")
                                  .arg(option->objectName(),
                                       (chosen ? mine_style::quizChosenFill : mine_style::card()).name()));
        QLabel* line = plainTextLabel(QString(letter + QStringLiteral(".") + ValueUtil::shownText(text)), 14,
                                      chosen ? mine_style::red : mine_style::ink());
        line->setParent(option);
        line->setWordWrap(true);
        // With a line spacing of 20 this allows 42 pixels; a longer option is cut off below that.
        line->setMaximumHeight(2 * line->fontMetrics().lineSpacing() + 2); // two lines at most
        blocks::rowOf(option, 0, QMargins(12, 10, 12, 10))->addWidget(line);
        cl->addWidget(option);
    }
    l->addWidget(card);
    // Decides the look alone: the tap stays connected, and submit() itself turns away an empty
    // choice or a second press.
    const bool active = !_logic->selected().isEmpty() && !_logic->submitting();
    auto* submit = blocks::tapBox(
        [logic] {
            if (logic)
                spawn(logic->submit());
        },
        box);
    submit->setObjectName(QStringLiteral("quizSubmit"));
    submit->setProperty("active", active);
    submit->setFixedHeight(44);
    submit->setAttribute(Qt::WA_StyledBackground);
    submit->setStyleSheet(QStringLiteral("#quizSubmit{background:%1;border-radius:22px;}")
                              .arg((active ? mine_style::red : mine_style::quizIdleButton).name()));
    blocks::rowOf(submit)->addWidget(textLabel(QStringLiteral("提交"), 15, mine_style::white, true, submit),
                                     0, Qt::AlignCenter);
    l->addWidget(submit);
    l->addStretch(1);
    box->show();
}

} // namespace kavri

#include "moc_black_room.cpp"
