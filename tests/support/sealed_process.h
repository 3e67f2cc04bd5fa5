#pragma once
// Seals a test process from the machine it runs on. Every test program calls both before its
// first test: nothing a user, a demo or another run left on the machine (preferences, the chat
// database, the picture cache, a local service on the built-in address) reaches a test, and
// nothing a test writes outlives its process.
#include <QString>

namespace kavri::testing {

// Before the application object: a temporary home of the process's own, with the XDG data,
// config, cache, state and runtime folders and the temporary folder (TMPDIR) inside it, and
// Qt's test mode for standard paths. The folder goes when the process ends.
void sealHome();

// Before or after the application object: every service address (KAVRI_API_BASE, KAVRI_PUSH_URL,
// KAVRI_IMAGE_HOST, KAVRI_SHARE_HOST, KAVRI_WEB_BASE) points at a loopback port that this
// process holds bound and never listens on, so a connection is refused at once and no other
// program can be given the port. A test that needs the service starts its own
// (local_service_fixture.h) and points the addresses there for its length.
void sealAddresses();

// The refused address, e.g. "http://127.0.0.1:40123" (no slash at the end).
QString closedAddress();

} // namespace kavri::testing
