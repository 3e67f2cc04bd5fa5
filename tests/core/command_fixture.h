#pragma once
// The request layer against the local service: a fresh preferences file, the recording overlay
// and navigator, the service object the commands go through, and afterwards every request
// time-out back at its default.
#include "api_fakes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/request/config.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavri::testing {

class CommandFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(prefsDir.isValid());
        service.exportAddresses();
        LocalStorage::setDefaultPath(prefsDir.filePath("preferences.json"));
        ZorvConfig::resetForTest();
        await(LocalStorage::init());
        di().putRef<Feedback>(&feedback);
        di().putRef<Navigation>(&navigation);
    }
    void TearDown() override {
        di().reset();
        RequestConfig::resetTimeouts();
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        ZorvConfig::resetForTest();
    }

    // The envelope of the last command sent.
    QVariantMap lastEnvelope() {
        const QVariantList all = service.requests();
        return all.isEmpty() ? QVariantMap() : all.last().toMap().value("envelope").toMap();
    }

    QTemporaryDir prefsDir;
    LocalService service;
    RecordingFeedback feedback;
    RecordingNavigation navigation;
    ApiService api;
};

} // namespace kavri::testing
