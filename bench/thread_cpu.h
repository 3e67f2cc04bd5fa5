#pragma once
#include "support/thread_cpu.h"

namespace kavri::bench {
using kavri::testing::threadCpuNs;
} // namespace kavri::bench
