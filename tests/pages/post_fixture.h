#pragma once
// The page tests' fixtures: the local service with a fresh preferences file and the program's
// navigator on demand, and on top of it a signed-in demo member for the post pages' tests.
#include "core/api_fakes.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavri::testing {

// The parameters of `command` in a request the program sent (as the request log records it).
inline QVariantMap sentCommandParams(const QVariant& request, const QString& command) {
    return request.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
}

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        LocalStorage::setDefaultPath(dir.filePath("preferences.json"));
        ZorvConfig::resetForTest();
    }
    void TearDown() override {
        nav.reset();
        di().reset();
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        ZorvConfig::resetForTest();
    }
    Navigator& navigator() {
        if (!nav) {
            nav = std::make_unique<Navigator>(getRoutes());
            di().putRef<Navigation>(nav.get(), {}, true);
        }
        return *nav;
    }

    LocalService service;
    QTemporaryDir dir;
    std::unique_ptr<Navigator> nav;
};

class PostFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        await(LocalStorage::init());
        di().putRef<Feedback>(&feedback, {}, true);
        di().put<Clock>(
            std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch()),
            {}, true);
        signInDemoMember(true);
    }
    ManualClock& manualClock() { return static_cast<ManualClock&>(const_cast<Clock&>(clock())); }
    // Runs the menu entry `title` and confirms the dialog it opens over `page`'s window.
    static void confirmEntry(const QList<cards::SheetEntry>& entries, const QString& title, QWidget* page) {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const cards::SheetEntry& e) { return e.title == title; });
        ASSERT_NE(entry, entries.end()) << title.toStdString();
        entry->act();
        ConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
        dialog->bar()->confirmButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page->window()->findChild<ConfirmDialog*>() == nullptr; }));
    }
    // Lets queued bus deliveries run.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    RecordingFeedback feedback;
};

} // namespace kavri::testing
