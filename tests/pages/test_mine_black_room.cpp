// The penalty board and the newcomer quiz against the local service: the levels the board
// names, how each answer is checked, and that a pass counts only once the server took it.
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/pages/home/mine/black_room/black_room.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/bounded_text.h"
#include "pages/post_fixture.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"
#include "support/real_click.h"

#include <QLabel>

using namespace kavri;
using namespace kavri::testing;

namespace {

struct QuizNavigation final : Navigation {
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override {
        routes << name;
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override { ++backs; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList routes;
    int backs = 0;
};

class MineRules : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        di().putRef<Navigation>(&nav, {}, true);
        ZorvConfig::setPassNewer(QStringLiteral("0"));
        passes = ZorvConfig::eventBus().on(&context, [this](const EventbusEntity& e) {
            if (e.is(EventKind::blackRoomPassed))
                passedValues << e.value.value_or("");
        });
    }
    QuestionAnswerLogic* loadedQuiz() {
        auto* q = di().put(std::make_unique<QuestionAnswerLogic>());
        EXPECT_TRUE(waitUntil([q] { return q->current().has_value(); }));
        return q;
    }
    // Chooses the current question's right letters and submits.
    static void answerRight(QuestionAnswerLogic* q) {
        for (const QString& l : q->current()->Answers.value_or(QStringList()))
            q->updateAnswer(true, l);
        await(q->submit());
    }
    QStringList toasts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }

    QuizNavigation nav;
    QObject context;
    EventSubscription passes;
    QStringList passedValues;
};

TEST(MineQuizRules, AnAnswerIsRightOnlyAsTheWholeSetOfLetters) {
    const QStringList ac{"A", "C"};
    const struct {
        QStringList chosen;
        QStringList answers;
        bool right;
    } cases[] = {
        {{"A", "C"}, ac, true}, {{"C", "A"}, ac, true}, {{"A"}, ac, false}, {{"A", "C", "D"}, ac, false},
        {{"B"}, {"B"}, true},   {{"A"}, {}, false},     {{}, {}, false},    {{}, ac, false},
    };
    for (const auto& t : cases)
        EXPECT_EQ(QuestionAnswerLogic::isCorrectChoice(t.chosen, t.answers), t.right)
            << t.chosen.join(',').toStdString() << " for " << t.answers.join(',').toStdString();
}

TEST(MineQuizRules, TheBoardNamesFourLevels) {
    EXPECT_EQ(BlackRoomLogic::levelLabel("6"), QStringLiteral("警告(一级封禁)"));
    EXPECT_EQ(BlackRoomLogic::levelLabel("3"), QStringLiteral("警告(二级封禁)"));
    EXPECT_EQ(BlackRoomLogic::levelLabel("4"), QStringLiteral("冻结(三级封禁)"));
    EXPECT_EQ(BlackRoomLogic::levelLabel("5"), QStringLiteral("注销"));
    EXPECT_EQ(BlackRoomLogic::levelLabel("2"), QString());
}

TEST_F(MineRules, TheBoardListsThePenalisedTenAtATimeWithTheirLevelsAndOpensItsDocuments) {
    auto* c = di().put(std::make_unique<BlackRoomLogic>());
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    EXPECT_EQ(c->pagingState().dataList.size(), 10);
    await(c->loadMoreData());
    EXPECT_EQ(c->pagingState().dataList.size(), 14);
    QWidget window;
    auto* view = new BlackRoomView(c, &window);
    window.resize(440, 900);
    view->resize(440, 900);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return view->findChildren<BlackRoomLine*>("blackRoomLine").size() >= 4; }));
    QStringList lines;
    for (BlackRoomLine* l : view->findChildren<BlackRoomLine*>("blackRoomLine"))
        lines << l->text();
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("冻结(三级封禁)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("路人甲 搬运他人作品 警告(一级封禁)")))
        << lines.join('\n').toStdString();
    // "路人甲" has a note, "搬图小号" none.
    const QList<LongText*> notes = view->findChildren<LongText*>("blackRoomNote");
    EXPECT_FALSE(notes.isEmpty());
    for (LongText* note : notes)
        EXPECT_EQ(note->isVisibleTo(view), !note->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(view); }, kPicturesWaitMs));
    EXPECT_TRUE(window.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_black_room.png")));
    view->findChild<TapArea*>("blackRoomEntry_审核规则")->tap();
    auto* doc = window.findChild<GeneralDocumentView*>();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(waitUntil([doc] { return doc->loaded(); }));
    EXPECT_EQ(doc->document()->GroupId, "7");
    view->findChild<TapArea*>("blackRoomEntry_入舟QA")->tap();
    EXPECT_EQ(nav.routes.value(0), "/mine/black_room/qa");
}

// A penalised member's name, reason and note of hostile length (cut where the record is read to a
// name's and a remark's) are laid out once at each width the list asks about its row, however
// often it asks again and repaints.
TEST_F(MineRules, APenalisedMembersLongTextsAreLaidOutOncePerWidth) {
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("BLACKROOMS", {{"page", 1}}))->toMap();
    const QVariantMap first = seeded.value("list").toList().value(0).toMap();
    ASSERT_FALSE(first.isEmpty());
    for (const auto& c : longTextCases("搬运他人作品且屡教不改 ")) {
        QVariantMap member = first;
        member.insert("FirstName", c.text);
        member.insert("Remark1", c.text);
        member.insert("Remark2", c.text);
        member.insert("State", "4");
        QVariantMap page = seeded;
        page.insert("list", QVariantList{member});
        service.answerOnce("BLACKROOMS", page);
        // The page shows before the answer comes, as it opens.
        auto* logic = di().put(std::make_unique<BlackRoomLogic>());
        QWidget window;
        auto* view = new BlackRoomView(logic, &window);
        window.resize(440, 900);
        view->resize(440, 900);
        window.show();
        ASSERT_TRUE(waitUntil([logic] { return !logic->isLoading() && !logic->pagingState().isFirstLoad; }))
            << c.name;
        ASSERT_EQ(logic->pagingState().dataList.size(), 1) << c.name;
        BlackRoomLine* line = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return (line = view->findChild<BlackRoomLine*>("blackRoomLine")) != nullptr;
        })) << c.name;
        settle();
        const QString name = bounded::cut(c.text, bounded::kName);
        const QString reason = bounded::cut(c.text, bounded::kRemark);
        EXPECT_EQ(line->text(), name + " " + reason + " " + BlackRoomLogic::levelLabel("4")) << c.name;
        EXPECT_EQ(line->nameLength(), name.size()) << c.name;
        EXPECT_GT(line->height(), line->fontMetrics().lineSpacing() * 2) << c.name << ": the line wraps";
        // Its own width and a few more, once each.
        const qint64 handed = line->charactersLaidOut();
        EXPECT_GT(handed, 0) << c.name;
        EXPECT_LE(handed, 4 * line->text().size()) << c.name;
        line->heightForWidth(line->width());
        line->minimumSizeHint();
        line->sizeHint();
        line->repaint();
        EXPECT_EQ(line->charactersLaidOut(), handed) << c.name;
        // The note: laid out at the few widths a new row's layout tries before it has its own,
        // and at none again when the list asks about the row and repaints it.
        LongText* note = view->findChild<LongText*>("blackRoomNote");
        ASSERT_NE(note, nullptr) << c.name;
        EXPECT_EQ(note->text(), reason) << c.name;
        ASSERT_TRUE(waitUntil([note] { return note->isLaidOut(); })) << c.name;
        const qint64 noted = note->charactersLaidOut();
        EXPECT_LE(noted, 4 * reason.size()) << c.name;
        QWidget* row = line->parentWidget()->parentWidget();
        row->heightForWidth(row->width());
        row->sizeHint();
        row->minimumSizeHint();
        note->repaint();
        EXPECT_EQ(note->charactersLaidOut(), noted) << c.name;
        delete view;
        di().remove<BlackRoomLogic>();
        settle();
    }
}

TEST_F(MineRules, FiveRightAnswersInTurnPassAndOnlyTheFifthSendsThePass) {
    QuestionAnswerLogic* q = loadedQuiz();
    ASSERT_EQ(q->questions().size(), 5);
    EXPECT_TRUE(q->showIntro());
    EXPECT_DOUBLE_EQ(q->progress(), 0.2);
    QuestionAnswerView view(q);
    view.resize(440, 800);
    view.show();
    view.findChild<TapArea*>("quizStart")->tap();
    EXPECT_FALSE(q->showIntro());
    EXPECT_EQ(view.findChild<QLabel*>("quizNumber")->text(), "1");
    EXPECT_EQ(view.findChild<QLabel*>("quizCount")->text(), "/5");
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(&view); }, kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_quiz.png")));
    // Nothing chosen: "提交" does nothing.
    await(q->submit());
    EXPECT_TRUE(feedback.toasts.isEmpty());
    for (int i = 0; i < 4; ++i) {
        answerRight(q);
        EXPECT_TRUE(service.requestsFor("PASSNEWER").isEmpty());
    }
    EXPECT_EQ(q->number(), 5);
    EXPECT_DOUBLE_EQ(q->progress(), 1.0);
    EXPECT_EQ(view.findChild<QLabel*>("quizNumber")->text(), "5");
    // A wrong answer keeps the question and empties the choice.
    q->updateAnswer(true, "A");
    await(q->submit());
    EXPECT_EQ(q->number(), 5);
    EXPECT_TRUE(q->selected().isEmpty());
    EXPECT_EQ(toasts().last(), QStringLiteral("回答错误"));
    answerRight(q);
    EXPECT_EQ(service.requestsFor("PASSNEWER").size(), 1);
    EXPECT_EQ(ZorvConfig::passNewer(), "1");
    EXPECT_EQ(nav.backs, 1);
    settle();
    EXPECT_EQ(passedValues, QStringList{"1"});
}

TEST_F(MineRules, ASingleChoiceKeepsOneLetterAndAnEmptyAnswerListIsNeverRight) {
    QuestionAnswerLogic* q = loadedQuiz();
    EXPECT_TRUE(q->singleChoice()); // the first seeded question has one answer
    q->toQuestion();
    q->updateAnswer(true, "B");
    q->updateAnswer(true, "C");
    EXPECT_EQ(q->selected(), QStringList{"C"});
    q->updateAnswer(false, "C");
    EXPECT_TRUE(q->selected().isEmpty());

    // A first question the service sends without its answers.
    QVariantList raw = await(ApiService::instance().call<QVariant>("NEWERQUESTIONS"))->toList();
    ASSERT_FALSE(raw.isEmpty());
    QVariantMap first = raw.first().toMap();
    first.insert("Answers", QVariantList());
    raw[0] = first;
    service.answerOnce("NEWERQUESTIONS", raw);
    q = loadedQuiz();
    q->toQuestion();
    QuestionAnswerView view(q);
    EXPECT_EQ(view.findChild<QLabel*>("quizKind")->text(), QStringLiteral("多选题"));
    for (const char* l : {"A", "B", "C", "D"})
        q->updateAnswer(true, QLatin1String(l));
    EXPECT_FALSE(q->isCorrect());
}

TEST_F(MineRules, APassTheServerRefusesSetsNoFlagAndTellsNobodyButClosesTheQuiz) {
    QuestionAnswerLogic* q = loadedQuiz();
    q->toQuestion();
    service.fault(
        {{"command", "PASSNEWER"}, {"body", QString::fromUtf8(R"({"Result":-1,"Message":"请稍后再试"})")}});
    for (int i = 0; i < 5; ++i)
        answerRight(q);
    EXPECT_EQ(service.requestsFor("PASSNEWER").size(), 1);
    EXPECT_EQ(ZorvConfig::passNewer(), "0");
    EXPECT_EQ(nav.backs, 1);
    settle();
    EXPECT_TRUE(passedValues.isEmpty());
}

TEST_F(MineRules, AMemberWhoPassedOnlySeesTheIntroAndItsNotice) {
    ZorvConfig::setPassNewer(QStringLiteral("1"));
    QuestionAnswerLogic* q = loadedQuiz();
    QuestionAnswerView view(q);
    // The intro's round picture keeps its square shape: in a wider box it was cut flat.
    auto* picture = view.findChild<AssetIcon*>("quizIntroPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), picture->height());
    view.findChild<TapArea*>("quizIntro")->tap();
    view.findChild<TapArea*>("quizStart")->tap();
    EXPECT_TRUE(q->showIntro());
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("您已通过测试，无需再答题"),
                                     QStringLiteral("您已通过测试，无需再答题")}));
}

// "前往测试" pressed at once, before the questions came, leads to the first question when they
// come; pressed after an empty answer it says so and asks again, and the second answer is taken.
TEST_F(MineRules, TheStartPressedBeforeTheQuestionsCameMovesOnOnceTheyDo) {
    auto* q = di().put(std::make_unique<QuestionAnswerLogic>());
    QuestionAnswerView view(q);
    view.resize(440, 800);
    view.show();
    ASSERT_FALSE(q->current().has_value()) << "the questions are still on their way";
    realClick(view.findChild<TapArea*>("quizStart"));
    ASSERT_TRUE(waitUntil([&] { return !q->showIntro(); }));
    ASSERT_TRUE(waitUntil([&] { return view.findChild<QLabel*>("quizNumber") != nullptr; }));
    EXPECT_EQ(view.findChild<QLabel*>("quizNumber")->text(), "1");
    EXPECT_EQ(service.requestsFor("NEWERQUESTIONS").size(), 1);

    service.fault({{"command", "NEWERQUESTIONS"},
                   {"times", 1},
                   {"body", QString::fromUtf8(R"({"Result":1,"Data":[]})")}});
    auto* empty = di().put(std::make_unique<QuestionAnswerLogic>(), "empty");
    QuestionAnswerView emptyView(empty);
    emptyView.resize(440, 800);
    emptyView.show();
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("NEWERQUESTIONS").size() == 2; }));
    // The service notes the request before its answer reaches the page: the press comes after it.
    ASSERT_TRUE(waitUntil([&] { return !empty->loading(); }));
    settle();
    realClick(emptyView.findChild<TapArea*>("quizStart"));
    // Nothing came the first time: the press asks again, and this time the questions are there.
    ASSERT_TRUE(waitUntil([&] { return !empty->showIntro(); }));
    EXPECT_EQ(service.requestsFor("NEWERQUESTIONS").size(), 3);
    EXPECT_EQ(empty->questions().size(), 5);
}

} // namespace
