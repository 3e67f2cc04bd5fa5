// The OC editor end to end against the local service: both modes and what SAVEOC carries, the
// checks in their order, the section list's order, the field dialogs and the section editor's
// pictures.
#include "kavri_app/component/dialogs/wheel_picker.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/pages/home/oc/form/add_oc_view.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "oc_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Each section gets a description derived from its title, and its picture paths are made up, so a
// test has stored-looking pictures without uploading anything. With no count given, the picture
// list is still set, just empty.
Profile ocSection(const QString& title, int images = 0) {
    Profile p;
    p.title = title;
    p.describe = title + "的描述";
    QList<ImagePath> paths;
    for (int i = 0; i < images; ++i) {
        ImagePath path;
        // Paths count from 1 while the list counts from 0, so the entry at index 1 is p2.png,
        // which the creating test looks for.
        path.path = QString("oc/801/p%1.png").arg(i + 1);
        paths.append(path);
    }
    p.images = paths;
    return p;
}

class OcForm : public OcFixture {
protected:
    // The route check is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value. The cast gives null when the top page is not the editor, so callers assert
    // on the result before using it.
    AddOCView* openForm(const QVariantMap& arguments = {}) {
        EXPECT_TRUE(navigator().toNamed("/oc/add_oc", arguments));
        return qobject_cast<AddOCView*>(navigator().topPage());
    }
    QVariantMap saved(int i = -1) { return sent("SAVEOC", i); }
    QString file(const QString& name, QColor color) { return picture(name, color); }
    // Context handed to the event bus along with the ocAdd listener. As a fixture member it
    // outlives the test body.
    QObject service_context;
};

// Runs without the fixture: the text rules are free functions, and AddOCLogic can add, replace and
// reorder sections with no page or service behind it.
TEST(OcFormRules, UnderscoresBirthdaysAndSort) {
    struct Case {
        QString typed;
        int cursor;
        QString text;
        int caret;
    };
    // Text without underscores keeps its caret, as "abc" at 1 shows. Once something is removed the
    // caret goes to the end of what is left: "_x_y_" at 1 becomes "xy" at 2, and "__" becomes
    // empty at 0.
    const Case cases[] = {{"a_b", 2, "ab", 2}, {"__", 2, "", 0}, {"abc", 1, "abc", 1}, {"_x_y_", 1, "xy", 2}};
    for (const Case& c : cases) {
        const EditedText out = withoutUnderscores(c.typed, c.cursor);
        EXPECT_EQ(out.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(out.cursor, c.caret) << c.typed.toStdString();
    }
    // Month and day are not zero-padded; the birthday dialog's result further down has the same
    // form.
    EXPECT_EQ(ocBirthdayText(2024, 3, 5), "2024-3-5");

    AddOCLogic logic;
    for (const char* t : {"A", "B", "C"})
        logic.applyProfile(ocSection(t), std::nullopt);
    const auto order = [&] {
        QString s;
        for (const Profile& p : logic.profiles())
            s += *p.title;
        return s;
    };
    // The target index counts positions while the moved section is still in the list, so 3 means
    // behind the last of three: ABC becomes BCA. Moving from 2 to 0 then puts A back in front.
    logic.doSort(0, 3);
    EXPECT_EQ(order(), "BCA");
    logic.doSort(2, 0);
    EXPECT_EQ(order(), "ABC");
    logic.applyProfile(ocSection("D"), 3); // an index past the list: dropped
    // An index inside the list replaces that entry and does not insert: E takes B's place and the
    // length stays three. Only nullopt appends.
    logic.applyProfile(ocSection("E"), 1);
    EXPECT_EQ(order(), "AEC");
}

// The form starts with neither avatar nor name, and each press of the save button reports only the
// first thing missing. Comparing the whole toast list shows that the name check did not run as
// well.
TEST_F(OcForm, CreatingChecksAvatarThenNameAndSendsTheWholeCharacter) {
    AddOCView* view = openForm();
    ASSERT_NE(view, nullptr);
    AddOCLogic* c = view->logic();
    EXPECT_TRUE(c->isCreate());
    EXPECT_EQ(view->saveButton()->text(), "发布");
    EXPECT_EQ(c->title(), "创建OC");

    view->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !feedback.toasts.isEmpty(); }));
    EXPECT_EQ(toastTexts(), QStringList{"请设置头像"});

    // The avatar goes up behind the placeholder.
    spawn(c->uploadFile(pngBytes(Qt::darkCyan), "png"));
    // This has to be read before anything waits: the placeholder stands only while the upload
    // runs. Until it ends face() stays empty, which is what the next wait relies on.
    EXPECT_EQ(c->faceUrl(), kOcUploadingFace);
    ASSERT_TRUE(waitUntil([&] { return !c->face().isEmpty(); }, 20000));
    EXPECT_TRUE(c->faceUrl().endsWith(c->face()));
    view->saveButton()->click();
    // Toasts accumulate over the test, so the wait is for the second one and not for any toast.
    ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() == 2; }));
    EXPECT_EQ(toastTexts().last(), "请先设置OC姓名");

    c->setName("雾港少年");
    // The second argument is the hide flag, "1" for hidden. The age stays in the logic, but its
    // row reads as secret; gender has no flag and shows its value.
    c->setAge("16", "1");
    c->setGender("男");
    c->setRace("人类", "0");
    c->setJob("水手", "1");
    c->setBirthday("2008-7-1", "0");
    c->applyProfile(ocSection("性格", 2), std::nullopt);
    EXPECT_EQ(c->baseRows()[1], "年龄：保密");
    EXPECT_EQ(c->baseRows()[2], "性别：男");
    // Copied before saving, because a successful save closes the form and the logic goes with it.
    const QString face = c->face();
    int events = 0;
    // Subscribed before the click so that the event cannot be missed. Other kinds of event on the
    // shared bus add nothing to the count.
    EventBusUtils::instance().on(&service_context,
                                 [&](const EventbusEntity& e) { events += e.is(EventKind::ocAdd) ? 1 : 0; });
    view->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return events == 1; }));
    const QVariantMap sent = saved();
    // A new character sends the id key with a null value. Both checks are needed, since value() on
    // a missing key would look null too.
    EXPECT_TRUE(sent.contains("id"));
    EXPECT_TRUE(sent.value("id").isNull());
    EXPECT_EQ(sent.value("Name"), "雾港少年");
    EXPECT_EQ(sent.value("Face"), face);
    EXPECT_EQ(sent.value("platform"), "ft_app");
    EXPECT_EQ(sent.value("IsAgeHide"), "1");
    EXPECT_EQ(sent.value("IsJobHide"), "1");
    EXPECT_EQ(sent.value("IsRaceHide"), "0");
    const QVariantList profiles = sent.value("profiles").toList();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].toMap().value("images").toList().value(1).toMap().value("Path"), "oc/801/p2.png");
    EXPECT_EQ(service.requestsFor("SAVEOC").value(0).toMap().value("envelope").toMap().value("Version"), 3);
    ASSERT_TRUE(waitUntil(
        [&] { return navigator().stack().isEmpty() || navigator().currentRoute() != "/oc/add_oc"; }));

    // The service keeps it: the member's OCs now list it first.
    auto owned = await(ocApi().ownerOC("10001"));
    ASSERT_TRUE(owned && owned->character);
    EXPECT_EQ(*owned->character->at(1).OCName, "雾港少年"); // after the pinned one
    EXPECT_EQ(owned->total.text(), "1");
}

// A field dialog takes the keys when it opens: what the user types goes into its field.
TEST_F(OcForm, TheFieldDialogTakesTheKeys) {
    AddOCView* view = openForm();
    ASSERT_NE(view, nullptr);
    // Qt reports no focus widget while none of the application's windows is active, so without
    // this the focus wait below could time out.
    view->window()->activateWindow();
    view->editRow(0);
    EditOCText* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = view->window()->findChild<EditOCText*>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == dialog->field(); }));
    // The keys go to whatever holds the focus, not to the field directly, so the test fails if the
    // dialog leaves the focus elsewhere.
    QTest::keyClicks(QApplication::focusWidget(), "Baiye");
    EXPECT_EQ(dialog->field()->text(), "Baiye");
    // Inside the window, right edge included.
    const QRect shown(dialog->mapTo(view->window(), QPoint()), dialog->size());
    EXPECT_TRUE(view->window()->rect().contains(shown)) << shown.right() << " > " << view->window()->width();
}

// The field dialogs fit the form's own page, whatever width the shell's content area has: a form
// in the reader column beside an 880-px content area had its name dialog and its "保存" cut at the
// right (screenshot: oc_form_name_dialog.png).
TEST_F(OcForm, TheFieldDialogsFitTheFormsPageBesideAWiderContentArea) {
    AddOCView* view = openForm();
    ASSERT_NE(view, nullptr);
    setPanelContentWidth(880);
    // The content width is shared state that outlives this test. The guard resets it even when an
    // ASSERT returns early.
    const auto reset = qScopeGuard([] { setPanelContentWidth(std::nullopt); });
    // These three rows open different dialog types, so the loop finds each one through the object
    // name their save buttons share.
    for (const int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        view->editRow(row);
        QPushButton* save = nullptr;
        QWidget* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // The form's own save button has the same object name and lives in the same window, so
            // it is skipped, as are hidden buttons.
            for (auto* b : view->window()->findChildren<QPushButton*>("saveButton"))
                if (b != view->saveButton() && b->isVisible())
                    save = b;
            return save != nullptr;
        }));
        // The button's direct parent is taken as the dialog's panel, so wrapping the button in
        // another container would change what is measured here.
        dialog = save->parentWidget();
        // Lets pending layout work finish before any geometry is read.
        QCoreApplication::processEvents();
        // All three rectangles are in window coordinates. The dialog must lie within the form's
        // page, which is a stricter test than lying within the window, and the button must lie
        // within the dialog.
        const QRect page(view->mapTo(view->window(), QPoint()), view->size());
        const QRect shown(dialog->mapTo(view->window(), QPoint()), dialog->size());
        const QRect pill(save->mapTo(view->window(), QPoint()), save->size());
        EXPECT_TRUE(page.contains(shown)) << shown.right() << " > " << page.right();
        EXPECT_TRUE(shown.contains(pill)) << pill.right() << " > " << shown.right();
        if (row == 0)
            shoot(view->window(), "oc_form_name_dialog.png");
        save->click();
        ASSERT_TRUE(waitUntil([&] { return !save || !save->isVisible(); }));
        QCoreApplication::processEvents();
    }
}

TEST_F(OcForm, EditingKeepsEveryHiddenFlagAndTheHandOverIsTakenOnce) {
    // The arguments must be stashed before the form opens, since opening takes them. The route
    // then carries a different name and face to show which source wins.
    stashOcEditArguments({{"name", "白夜"},
                          {"face", "oc/801.png"},
                          {"gender", "女"},
                          {"race", "人类"},
                          {"job", "占星师"},
                          {"age", "19"},
                          {"birthday", "2007-3-5"},
                          {"id", "801"},
                          {"isAgeHide", "0"},
                          {"isRaceHide", "1"},
                          {"isJobHide", "1"},
                          {"isBirthdayHide", "1"},
                          {"profileList", QVariantList{QVariant::fromValue(ocSection("性格", 1))}}});
    AddOCView* view = openForm({{"name", "别的"}, {"face", "x.png"}});
    // A QPointer, because it turns null when the logic is destroyed; the end of this test uses
    // that to tell that the save went through and the form closed.
    QPointer<AddOCLogic> c = view->logic();
    EXPECT_FALSE(c->isCreate());
    EXPECT_EQ(view->saveButton()->text(), "保存");
    EXPECT_EQ(c->name(), "白夜"); // the hand-over wins over the route's arguments
    EXPECT_EQ(c->baseRows()[3], "种族：保密");
    shoot(navigator().view(), "oc_form_edit.png");

    // The race dialog opens at the flag it is given; saving leaves the race hidden.
    view->editRow(3);
    EditOCText* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = view->window()->findChild<EditOCText*>()) != nullptr; }));
    EXPECT_EQ(dialog->hideChoice()->flag(), "1");
    dialog->field()->clear();
    // Pasting goes through the field's editing path as typing does, which a plain setText on a
    // QLineEdit does not fully do. The underscore is dropped on the way in.
    QApplication::clipboard()->setText("精_灵");
    dialog->field()->paste();
    EXPECT_EQ(dialog->field()->text(), "精灵");
    dialog->saveButton()->click();
    EXPECT_EQ(c->race(), "精灵");
    EXPECT_EQ(c->isRaceHide(), "1");

    // A second "保存" while the first is out is refused.
    service.fault({{"command", "SAVEOC"}, {"times", 1}, {"delayMs", 600}});
    view->saveButton()->click();
    // The delayed answer keeps the first save out long enough for a second click. The wait also
    // ends if the form is already gone, and the next assertion tells the two cases apart.
    ASSERT_TRUE(waitUntil([&] { return !c || c->isSubmitting(); })) << toastTexts().join("|").toStdString();
    ASSERT_TRUE(c) << service.requestsFor("SAVEOC").size();
    view->saveButton()->click();
    EXPECT_EQ(toastTexts().last(), "OC提交中，请勿重复点击");
    ASSERT_TRUE(waitUntil([&] { return !c; }, 10000));
    const QVariantMap sent = saved();
    EXPECT_EQ(sent.value("id"), "801");
    EXPECT_EQ(sent.value("IsRaceHide"), "1");
    EXPECT_EQ(sent.value("IsJobHide"), "1");
    EXPECT_EQ(sent.value("IsBirthdayHide"), "1");
    EXPECT_EQ(sent.value("IsAgeHide"), "0");
    // Read back from the service, so the edit is checked as stored and not only as sent.
    auto info = await(homeApi().infoOC("801"));
    ASSERT_TRUE(info);
    EXPECT_EQ(*info->OCRace, "精灵");

    // The hand-over was used up: the next form creates.
    EXPECT_TRUE(openForm()->logic()->isCreate());
}

TEST_F(OcForm, TheFieldDialogsHandBackWhatTheyShow) {
    AddOCView* view = openForm();
    AddOCLogic* c = view->logic();
    c->setAge("12", "0");
    view->editRow(1);
    EditOCAge* age = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (age = view->window()->findChild<EditOCAge*>()) != nullptr; }));
    age->setAge(""); // the keypad confirmed with no digits
    // The dash is display only: saving hands back an empty age, not "-".
    EXPECT_EQ(age->shownAge(), "-");
    age->saveButton()->click();
    EXPECT_EQ(c->age(), "");
    // Waiting for the dialog to be gone keeps later searches of the window from finding a leftover
    // one.
    ASSERT_TRUE(waitUntil([&] { return view->window()->findChild<EditOCAge*>() == nullptr; }));

    view->editRow(2);
    EditOCJob* gender = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (gender = view->window()->findChild<EditOCJob*>()) != nullptr; }));
    // For gender, secret is one of the values to choose and is stored as the text itself, with no
    // separate hide flag.
    gender->findChild<QPushButton*>("gender_保密")->click();
    gender->saveButton()->click();
    EXPECT_EQ(c->gender(), "保密");
    ASSERT_TRUE(waitUntil([&] { return view->window()->findChild<EditOCJob*>() == nullptr; }));

    // The clock is pinned before the birthday dialog opens, so whatever reads it does not depend
    // on the day of the run.
    manualClock().set(QDateTime(QDate(2026, 12, 16), QTime(9, 0)).toMSecsSinceEpoch());
    view->editRow(5);
    QPushButton* wheel = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (wheel = view->window()->findChild<QPushButton*>("birthdayWheel")) != nullptr; }));
    wheel->click();
    BirthdayPicker* birthday = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (birthday = view->window()->findChild<BirthdayPicker*>()) != nullptr; }));
    birthday->wheels()->turn(wheelYear, 2024);
    birthday->wheels()->turn(wheelMonth, 3);
    birthday->wheels()->turn(wheelDay, 5);
    birthday->hideChoice()->setFlag("1");
    // The wheel picker's own save button brings both the date and the hide flag to the form. The
    // date is kept in full while its row reads as secret.
    birthday->saveButton()->click();
    EXPECT_EQ(c->birthday(), "2024-3-5");
    EXPECT_EQ(c->baseRows()[5], "生日：保密");
}

TEST_F(OcForm, TheSectionEditorKeepsNinePicturesAndDropsAFailedOne) {
    AddOCView* form = openForm();
    // The outer optional tells whether the editor has returned at all, the inner one whether it
    // returned a section.
    std::optional<std::optional<Profile>> result;
    // The lambda is a named local because its coroutine reaches the captures through the lambda
    // object, which must still exist when the coroutine resumes.
    auto run = [&]() -> QCoro::Task<void> { result = co_await editOCProfile(ocSection("经历", 3)); };
    spawn(run());
    EditOCInformationLogic* c = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (c = di().find<EditOCInformationLogic>()) != nullptr; }));
    EXPECT_EQ(c->remaining(), 6);
    QStringList eight;
    for (int i = 0; i < 8; ++i)
        eight << file(QString("p%1.png").arg(i), QColor(20 * i, 100, 200));
    // Three pictures are already there and nine is the limit, so six of the eight picks are taken
    // and two are dropped. The full strip then hides its add tile.
    c->addPicked(eight);
    EXPECT_EQ(c->images()->count(), 9);
    auto* strip = navigator().topPage()->findChild<UploadStrip*>("sectionImages");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->hasAddTile());
    ASSERT_TRUE(waitUntil([&] { return !c->images()->isBusy(); }, 30000));
    shoot(navigator().view(), "oc_section_editor.png");

    // Three picks, the middle one no picture: two new pictures, the failed tile never sent.
    while (c->images()->count() > 3)
        c->images()->remove(3);
    // The name ends in .png but the content is text, so it is the content that makes this slot
    // fail.
    QFile broken(files.filePath("b.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    c->addPicked({file("a.png", Qt::red), broken.fileName(), file("c.png", Qt::blue)});
    ASSERT_TRUE(waitUntil([&] { return !c->images()->isBusy(); }, 30000));
    // Slots 0 to 2 are the section's own pictures, 3 is a.png, 4 the broken file and 5 c.png. That
    // leaves 3 + 2 = 5 done.
    EXPECT_EQ(c->images()->items()[4].state, SlotState::failed);
    EXPECT_EQ(c->images()->doneCount(), 5);
    // Taken before confirming, while the editor is still open. The failed slot leaves no gap, so
    // c.png moves from slot 5 to entry 4, the last of the five handed back.
    const QStringList stored = c->images()->originalPaths();
    c->setTitle("经历");
    navigator().topPage()->findChild<QPushButton*>("confirmSection")->click();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    ASSERT_EQ((*result)->images->size(), 5);
    EXPECT_EQ(*(*result)->images->at(4).path, stored.at(4));
    EXPECT_EQ(*(*result)->title, "经历");

    // The form's "添加资料" appends what the editor hands back.
    form->logic()->applyProfile(**result, std::nullopt);
    EXPECT_EQ(form->logic()->profiles().size(), 1);
}

} // namespace
