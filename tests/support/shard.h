#pragma once
// Lets CTest run a test program as a few processes instead of one process per test case: the
// argument "--shard=i/n" keeps the i-th of n shares of the program's test suites (whole suites,
// so a suite's shared set-up runs once). Without it every test runs.
namespace kavri::testing {

// After InitGoogleTest. Exits the process with a message when the argument is malformed.
void selectShard(int argc, char** argv);

} // namespace kavri::testing
