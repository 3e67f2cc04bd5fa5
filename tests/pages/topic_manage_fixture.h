/*
 * Puts a recording picker service and a queued file dialog into the container in place of real
 * ones, so a page under test gets its answers with no one at the screen. A test sets the answers
 * first, lets the page ask, then checks what the fakes noted and which bus events reached `heard`.
 */
#pragma once
// What the tests of a topic manager's pages share: the topic pages' fixture, a picker service that
// records what it was asked and answers as the test says, and a file dialog that hands over the
// pictures a test lines up.
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "pages/topic_pages_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace kavri::testing {

// Only the single and date pickers shown through the `show` calls are counted and answered; the
// address one does nothing, and the widget builders return null.
struct RecordedPickers final : PickerService {
    QWidget* singlePicker(const QStringList&, const QString&, SingleConfirm, Done) override {
        return nullptr;
    }
    QWidget* datePicker(const PickerDates&, PickerDateMode, const QStringList&, DateConfirm, Done) override {
        return nullptr;
    }
    QWidget* addressPicker(AddressConfirm, Done) override { return nullptr; }
    void showSingle(QWidget*, const QStringList& choices, const QString& initial,
                    SingleConfirm confirm) override {
        ++singles;
        lastChoices = choices;
        lastInitial = initial;
        // The answer comes before this call returns, and `pick` stays set for later calls. With
        // choices A and B, picking B confirms index 1; a pick not on the list confirms -1.
        if (!pick.isEmpty())
            confirm(pick, int(choices.indexOf(pick)));
    }
    void showDate(QWidget*, const std::optional<PickerDate>&, const std::optional<PickerDate>&,
                  const std::optional<PickerDate>&, PickerDateMode, DateConfirm confirm) override {
        ++dates;
        if (date)
            confirm(*date);
    }
    void showAddress(QWidget*, AddressConfirm) override {}
    int singles = 0;
    int dates = 0;
    QStringList lastChoices;
    QString lastInitial;
    QString pick;                   // answered at once when set
    std::optional<PickerDate> date; // answered at once when set
};

struct LinedUpPictures final : ImageFileDialog {
    QStringList next;
    // Empties the queue as it answers, so a second request without a refill gets no pictures.
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

class TopicManageFixture : public TopicPagesFixture {
protected:
    void SetUp() override {
        TopicPagesFixture::SetUp();
        // A fatal failure in the base set-up does not leave this function by itself.
        if (HasFatalFailure())
            return;
        // Ownership moves into the container; the fixture keeps a plain pointer that it must not
        // delete.
        pickers = static_cast<RecordedPickers*>(
            di().put<PickerService>(std::make_unique<RecordedPickers>(), {}, true));
        files = static_cast<LinedUpPictures*>(
            di().put<ImageFileDialog>(std::make_unique<LinedUpPictures>(), {}, true));
        events =
            EventBusUtils::instance().on(&eventsContext, [this](const EventbusEntity& e) { heard << e; });
    }
    void TearDown() override {
        // Cancelled before the base tears down, since the handler writes to `heard` through
        // `this`.
        events.cancel();
        TopicPagesFixture::TearDown();
    }
    QString picture(const QString& name) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        // The name's suffix picks the image format, so it needs one Qt can write, such as "a.png".
        const QString path = QDir(pictureDir.path()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    bool heardEvent(EventKind kind, const QString& value, const QString& id) const {
        // An event without a value counts as one with empty text.
        for (const EventbusEntity& e : heard)
            if (e.is(kind) && e.value.value_or(QString()) == value && e.id() == id)
                return true;
        return false;
    }

    RecordedPickers* pickers = nullptr;
    LinedUpPictures* files = nullptr;
    QTemporaryDir pictureDir;
    QObject eventsContext;
    EventSubscription events;
    QList<EventbusEntity> heard;
};

} // namespace kavri::testing
