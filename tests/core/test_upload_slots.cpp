// The upload-slot model: tiles and the lists a save sends stay in step through failures,
// overlapping picks, removals mid-upload, moves and the editor's replacement; the real recipe
// against the local service sends two copies named by their sniffed format and reports progress.
#include "api_fakes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A send that waits until the test answers it, by the picked file's name.
struct PendingSend {
    // The picked bytes read back as text. A name can occur in several entries, because a retry or
    // a second replacement sends it again.
    QString name;
    Completion done;
    // Must be set before done completes, since heldSend copies it right after the wait. Left
    // empty, it stands for a failed upload.
    std::optional<UploadedPaths> answer;
};
using Sends = std::shared_ptr<QList<std::shared_ptr<PendingSend>>>;

// The parameters are taken by value, so the coroutine keeps its own list pointer, picture and
// callback while it is suspended.
QCoro::Task<std::optional<UploadedPaths>> heldSend(Sends sends, PreparedPicture picture,
                                                   SlotProgress progress) {
    auto entry = std::make_shared<PendingSend>();
    entry->name = QString::fromUtf8(picture.picked);
    // Listed before the wait, so that waitSend and answer can find the entry while the send is
    // held.
    sends->append(entry);
    progress(1, 4);
    co_await entry->done.wait();
    std::optional<UploadedPaths> answer = entry->answer;
    co_return answer;
}

// Sizes by name: "a" 100 bytes, "b" 200, ... ; the picked bytes are the name itself.
UploadRecipe heldRecipe(Sends sends) {
    UploadRecipe recipe;
    recipe.prepare = [](const QString& path) {
        PreparedPicture p;
        p.picked = path.toUtf8();
        p.upload = p.picked;
        // The first letter sets the size: "a" gives (0 + 1) * 100 = 100 and "e" gives (4 + 1) *
        // 100 = 500. The name must not be empty, since at(0) needs a character.
        p.size = (path.at(0).unicode() - 'a' + 1) * 100;
        return p;
    };
    // This lambda is no coroutine itself. It hands its captured pointer to heldSend as an
    // argument, so a suspended send does not lean on the lambda's captures.
    recipe.send = [sends](PreparedPicture picture, QString, SlotProgress progress) {
        return heldSend(sends, std::move(picture), std::move(progress));
    };
    return recipe;
}

// Tiles as text: "a" done, "a~" uploading, "a!" failed.
QString tiles(const UploadSlots& model) {
    QStringList out;
    for (const UploadSlot& s : model.items()) {
        // A tile without a source file, such as an edited picture, is named by the last part of
        // its thumb path: "thumb/x" reads as "x".
        const QString name = s.sourcePath.isEmpty() ? s.paths.thumbPath.section('/', -1) : s.sourcePath;
        out << name + (s.state == SlotState::uploading ? "~" : s.state == SlotState::failed ? "!" : "");
    }
    return out.join(' ');
}

// One row of the walk: act changes the model, then tiles and doneSize are what it must show. Rows
// build on each other, so their order matters.
struct Step {
    const char* what;
    std::function<void(UploadSlots&)> act;
    const char* tiles;
    qint64 doneSize;
};

class UploadSlotsTest : public ::testing::Test {
protected:
    void SetUp() override { di().putRef<Feedback>(&feedback); }
    // The container was given a pointer to a member of this fixture, so it is emptied while that
    // member still exists.
    void TearDown() override { di().reset(); }

    // Entries already answered stay in the list, so the isDone check is what tells a new send from
    // an earlier one of the same name.
    bool waitSend(const QString& name) {
        return waitUntil([&] {
            return std::any_of(sends->cbegin(), sends->cend(),
                               [&](const auto& e) { return e->name == name && !e->done.isDone(); });
        });
    }

    // Answers the send of `name` once it is waiting, then waits for the model to take it in.
    void answer(UploadSlots& model, const QString& name, bool ok) {
        std::shared_ptr<PendingSend> entry;
        // A timeout here leaves only this helper; the calling test runs on and fails at its later
        // checks as well.
        ASSERT_TRUE(waitUntil([&] {
            for (const auto& e : *sends)
                if (e->name == name && !e->done.isDone())
                    entry = e;
            return entry != nullptr;
        })) << "no send of "
            << name.toStdString();
        // With ok false the answer stays empty, which the model takes as a failure.
        if (ok)
            entry->answer = UploadedPaths{"http://img/" + name, "thumb/" + name, "full/" + name};
        int changes = 0;
        // Connected before the send is completed, so a change that comes at once is counted too.
        const auto c = QObject::connect(&model, &UploadSlots::changed, [&changes] { ++changes; });
        entry->done.complete();
        // A removed slot's answer changes nothing: wait for the runner to have moved on instead.
        const bool present = std::any_of(model.items().cbegin(), model.items().cend(),
                                         [&](const UploadSlot& s) { return s.sourcePath == name; });
        if (present)
            EXPECT_TRUE(waitUntil([&changes] { return changes > 0; }));
        else
            QCoreApplication::processEvents();
        // The lambda refers to the local counter, so the connection must not outlive this call.
        QObject::disconnect(c);
    }

    RecordingFeedback feedback;
    // Shared with the recipe, and entries are not taken out after their answer, so a test can also
    // count how often a name was sent.
    Sends sends = std::make_shared<QList<std::shared_ptr<PendingSend>>>();
};

} // namespace

TEST_F(UploadSlotsTest, SavedListsFollowTheDoneTilesThroughEveryStep) {
    UploadSlots model(heldRecipe(sends));
    // Indexes in the steps refer to the tiles as the previous row left them. Move(0, 9), for
    // instance, acts on "a b! d" and puts "a" at the end, though there is no place 9.
    const std::vector<Step> steps = {
        {"three picked",
         [](UploadSlots& m) {
             m.add({"a", "b", "c"});
         },
         "a~ b~ c~", 0},
        {"first done", [this](UploadSlots& m) { answer(m, "a", true); }, "a b~ c~", 100},
        {"a second pick during the first",
         [](UploadSlots& m) {
             m.add({"d", "e"});
         },
         "a b~ c~ d~ e~", 100},
        {"second fails", [this](UploadSlots& m) { answer(m, "b", false); }, "a b! c~ d~ e~", 100},
        {"third removed while it is sent",
         [this](UploadSlots& m) {
             // The removal has to hit a send that is already running, so the step waits for it
             // first. Index 2 is "c" in "a b! c~ d~ e~".
             EXPECT_TRUE(waitSend("c"));
             EXPECT_TRUE(m.remove(2));
         },
         "a b! d~ e~", 100},
        {"its late answer is dropped", [this](UploadSlots& m) { answer(m, "c", true); }, "a b! d~ e~", 100},
        {"the rest finish",
         [this](UploadSlots& m) {
             // Each call waits until its send is held, so "e" need not have started when "d" is
             // answered.
             answer(m, "d", true);
             answer(m, "e", true);
         },
         "a b! d e", 100 + 400 + 500},
        {"a failed tile is not moved", [](UploadSlots& m) { EXPECT_FALSE(m.move(1, 0)); }, "a b! d e", 1000},
        {"the last moved first", [](UploadSlots& m) { EXPECT_TRUE(m.move(3, 0)); }, "e a b! d", 1000},
        {"and deleted: its own size goes", [](UploadSlots& m) { EXPECT_TRUE(m.remove(0)); }, "a b! d", 500},
        {"a drop after the add tile makes the first last", [](UploadSlots& m) { EXPECT_TRUE(m.move(0, 9)); },
         "b! d a", 500},
        {"the failed one retried",
         [this](UploadSlots& m) {
             // Index 0 is "b", because the step before moved "a" behind it. Its success adds 200
             // to the 500 of "d" and "a".
             EXPECT_TRUE(m.retry(0));
             EXPECT_TRUE(m.isBusy());
             answer(m, "b", true);
         },
         "b d a", 700},
        {"the editor's result replaces the done tiles",
         [](UploadSlots& m) {
             // The last value is the size. The two edited pictures take the place of "b", "d" and
             // "a", so the sum falls from 700 to 7 + 8 = 15.
             EditedPicture x{{}, {"http://img/x", "thumb/x", "full/x"}, 7};
             EditedPicture y{{}, {"http://img/y", "thumb/y", "full/y"}, 8};
             EXPECT_TRUE(m.adoptEdited({x, y}));
         },
         "x y", 15},
    };
    for (const Step& step : steps) {
        // Adds the step's name to failures below, which would otherwise all point at the same
        // lines of the loop.
        SCOPED_TRACE(step.what);
        step.act(model);
        EXPECT_EQ(tiles(model), step.tiles);
        EXPECT_EQ(model.doneSize(), step.doneSize);
        // What a save sends is exactly the done tiles, in their order.
        QStringList thumbs, originals, shown;
        // Summed afresh from the tiles, so a total or list the model keeps out of step with them
        // shows up at the step that caused it.
        qint64 sum = 0;
        for (const UploadSlot& s : model.items())
            if (s.isDone()) {
                thumbs << s.paths.thumbPath;
                originals << s.paths.originalPath;
                shown << s.paths.shownUrl;
                sum += s.size;
            }
        EXPECT_EQ(model.thumbPaths(), thumbs);
        EXPECT_EQ(model.originalPaths(), originals);
        EXPECT_EQ(model.shownUrls(), shown);
        EXPECT_EQ(model.details().size(), thumbs.size());
        EXPECT_EQ(sum, model.doneSize());
    }
    EXPECT_FALSE(model.isBusy());
    // The removed third file's send ran once and nothing asked for it again.
    EXPECT_EQ(std::count_if(sends->cbegin(), sends->cend(), [](const auto& e) { return e->name == "c"; }), 1);
}

TEST_F(UploadSlotsTest, EditorAndReplacementWaitForUploadsAndAFailedReplacementKeepsThePicture) {
    UploadSlots model(heldRecipe(sends));
    model.add({"a", "b"});
    answer(model, "a", true);
    EXPECT_FALSE(model.adoptEdited({})) << "refused while an upload runs";
    // Only "a" is done so far, so there is no done tile at position 1. Once "b" finishes, the same
    // question gives 1.
    EXPECT_EQ(model.doneIndexOf(1), -1);
    answer(model, "b", true);
    EXPECT_EQ(model.doneIndexOf(1), 1);

    // "更换" on the first page: uploading meanwhile, the old paths back when it fails.
    EXPECT_TRUE(model.replace(0, "c"));
    EXPECT_TRUE(model.isBusy());
    // While "c" uploads, the first tile does not count as done, so a save at this moment would
    // send "b" alone.
    EXPECT_TRUE(model.thumbPaths() == QStringList{"thumb/b"});
    answer(model, "c", false);
    EXPECT_EQ(model.thumbPaths(), (QStringList{"thumb/a", "thumb/b"}));
    // The same name goes up a second time. The failed entry is already completed, so answer picks
    // the new one.
    EXPECT_TRUE(model.replace(0, "c"));
    answer(model, "c", true);
    EXPECT_EQ(model.thumbPaths(), (QStringList{"thumb/c", "thumb/b"}));

    // The editor counts done tiles only.
    model.add({"d"});
    answer(model, "d", false);
    // Position 1 among the done tiles "c" and "b" is "b"; the failed "d" is not counted and stays.
    EXPECT_TRUE(model.removeDone(1));
    EXPECT_EQ(tiles(model), "c d!");

    // A loaded picture is done at once; the editor waits for its bytes.
    const quint64 loaded = model.addDone({"http://img/z", "thumb/z", "full/z"}, 0, false);
    // The picture was added as done with its bytes still to come, so the details are not ready
    // until they are set under the id addDone returned.
    EXPECT_FALSE(model.detailsReady());
    model.setDetailBytes(loaded, "zz");
    EXPECT_TRUE(model.detailsReady());
    // The failed "d" has no entry in the details, so the loaded picture is the last one.
    EXPECT_EQ(model.details().last().originalDraw, QByteArray("zz"));
}

// The form goes while it follows a finished upload (its page closed on the change): the uploads
// behind it stop, and nothing reads the model that is gone.
TEST_F(UploadSlotsTest, AModelDeletedWhileItTellsAFinishedUploadStopsItsQueue) {
    // The QPointer turns null when the model is deleted, which is how the handler and the waits
    // below learn that it is gone.
    QPointer<UploadSlots> model = new UploadSlots(heldRecipe(sends));
    model->add({"a", "b", "c"});
    // Changes that come before the first tile is done are passed over. The delete happens inside
    // the model's own signal, so code that runs after the emit must cope with a model that no
    // longer exists.
    QObject::connect(model.data(), &UploadSlots::changed, model.data(), [&model] {
        if (model && !model->items().isEmpty() && model->items().first().isDone())
            delete model.data();
    });
    ASSERT_TRUE(waitSend("a"));
    std::shared_ptr<PendingSend> first = sends->first();
    // Completed by hand, because the answer helper reads the model's items after completing and
    // the model may be deleted by then.
    first->answer = UploadedPaths{"http://img/a", "thumb/a", "full/a"};
    first->done.complete();
    ASSERT_TRUE(waitUntil([&model] { return model.isNull(); }));
    // Gives a queue that wrongly went on the chance to send "b" before the check that it did not.
    QCoreApplication::processEvents();
    EXPECT_FALSE(std::any_of(sends->cbegin(), sends->cend(), [](const auto& e) { return e->name == "b"; }));
}

// ---- the real recipe against the local service -------------------------------------------

namespace {

// Encodes a picture of one colour in memory. The buffer writes straight into out, so the bytes are
// there once save returns.
QByteArray jpegBytes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return out;
}

class UploadRecipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs
        // without the service.
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        // The preferences go to a temporary directory, and the path is set before init so that the
        // storage starts from there.
        LocalStorage::setDefaultPath(prefs.filePath("preferences.json"));
        ZorvConfig::resetForTest();
        await(LocalStorage::init());
        di().putRef<Feedback>(&feedback);
        di().putRef<Navigation>(&navigation);
    }
    void TearDown() override {
        di().reset();
        LocalStorage::close();
        // The temporary directory goes with this fixture, so the default path must not keep
        // pointing into it.
        LocalStorage::setDefaultPath({});
        ZorvConfig::resetForTest();
    }
    // Returns the full path. The file is closed when f goes out of scope, so its bytes are written
    // out before the caller uses it.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // Picks the upload requests out of what the service recorded and keeps their order, which the
    // test relies on to tell the first copy from the second.
    QVariantList uploads() {
        QVariantList out;
        for (const QVariant& r : service.requests())
            if (r.toMap().value("path") == "/upload2")
                out << r;
        return out;
    }

    QTemporaryDir prefs;
    QTemporaryDir files;
    LocalService service;
    RecordingFeedback feedback;
    RecordingNavigation navigation;
    ApiService api;
};

} // namespace

TEST_F(UploadRecipeTest, TwoCopiesNamedByTheirFormatWithProgressAndAFailureThatIsNotSent) {
    // A JPEG whose name says PNG, a text file that says it is a picture, and a good one whose
    // second upload the service refuses.
    const QString photo = writeFile("holiday.PNG", jpegBytes(2400, 1600));
    const QString text = writeFile("notes.jpg", "not a picture");
    const QString third = writeFile("third.jpeg", jpegBytes(300, 200));
    UploadSlots model(pictureRecipe());
    // An id not seen yet reads as 0, so the first report of a slot is checked against zero.
    QHash<quint64, qint64> lastSent;
    int progressed = 0;
    QObject::connect(&model, &UploadSlots::progressed, [&](quint64 id) {
        // The slot may be gone or no longer sending when the signal arrives; such reports are not
        // checked or counted.
        if (const UploadSlot* s = model.slot(id); s && s->sending) {
            EXPECT_GE(s->sent, lastSent.value(id)) << "bytes sent never go back";
            EXPECT_LE(s->sent, s->total);
            lastSent[id] = s->sent;
            ++progressed;
        }
    });
    model.add({photo, text});
    ASSERT_TRUE(waitUntil([&] { return !model.isBusy(); }, 20000));
    EXPECT_EQ(tiles(model), photo + " " + text + "!");
    // Without this the checks inside the handler could pass by never having run.
    EXPECT_GT(progressed, 0);
    EXPECT_FALSE(model.items().at(0).thumbnail.isNull());
    // The limit holds for the shorter side; the longer one may exceed it, as with this 3:2 photo.
    EXPECT_LE(std::min(model.items().at(0).thumbnail.width(), model.items().at(0).thumbnail.height()),
              kSlotThumbnailSide);
    EXPECT_EQ(model.items().at(1).failure, "不支持的图片格式");

    const QVariantList sent = uploads();
    // Both requests belong to the photo: a smaller copy first, then the one whose size the slot
    // reports. The text file fails before any request is made.
    ASSERT_EQ(sent.size(), 2) << "the unreadable file never goes up";
    const QString first = sent[0].toMap().value("file").toMap().value("filename").toString();
    const QString second = sent[1].toMap().value("file").toMap().value("filename").toString();
    EXPECT_TRUE(first.endsWith("-0.jpg")) << first.toStdString();
    EXPECT_TRUE(second.endsWith("-0.jpg")) << "the sniffed format, not .PNG: " << second.toStdString();
    EXPECT_EQ(sent[1].toMap().value("file").toMap().value("size").toLongLong(), model.items().at(0).size);
    EXPECT_LT(sent[0].toMap().value("file").toMap().value("size").toLongLong(), model.items().at(0).size);
    const UploadSlot& done = model.items().at(0);
    EXPECT_NE(done.paths.thumbPath, done.paths.originalPath);
    EXPECT_TRUE(done.paths.shownUrl.endsWith(done.paths.thumbPath));
    // A picture uploaded here has its bytes at hand, so its detail is filled without a later
    // setDetailBytes.
    EXPECT_EQ(done.detail.originalDraw.size(), done.size);

    // The fault is used up by one request, so the first upload after this line gets status 500 and
    // the next one goes through.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}});
    UploadSlots once(pictureRecipe({.keepOriginal = false}));
    // The same path picked twice makes two tiles. With one copy each there are two requests: the
    // first tile fails and the second succeeds, so the failure does not stop the queue.
    once.add({third, third});
    ASSERT_TRUE(waitUntil([&] { return !once.isBusy(); }, 20000));
    EXPECT_EQ(tiles(once), third + "! " + third);
    EXPECT_EQ(once.thumbPaths(), once.originalPaths()) << "one copy is both";
}
