#pragma once
// The chat fixture against the local service: the service's state fresh for each test, and the
// recording overlay and navigator registered around the scratch account.
#include "../api_fakes.h"
#include "chat_fixture.h"
#include "support/local_service_fixture.h"

namespace kavri::testing {

class ChatServiceFixture : public ChatFixture {
protected:
    // `permanentFakes`: the overlay and navigator are registered as permanent, as the page tests
    // of the question box and the second client want them.
    explicit ChatServiceFixture(bool permanentFakes = false) : _permanentFakes(permanentFakes) {}
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        service.reset();
        di().putRef<Feedback>(&feedback, {}, _permanentFakes);
        di().putRef<Navigation>(&navigation, {}, _permanentFakes);
        ChatFixture::SetUp();
    }
    void TearDown() override {
        ChatFixture::TearDown();
        di().remove<Feedback>();
        di().remove<Navigation>();
    }

    LocalService service;
    RecordingFeedback feedback;
    RecordingNavigation navigation;

private:
    bool _permanentFakes;
};

} // namespace kavri::testing
