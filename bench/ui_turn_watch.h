#pragma once
// The UI thread's turn watch lives beside the tests, which measure with it too.
#include "support/ui_turn_watch.h"
