#pragma once
// Which routes of the table this process walks: those whose place in the table is `index`
// modulo `count` (all of them without a share).
namespace kavri::testing {

struct WalkShare {
    int index = 0;
    int count = 1;
    bool walks(int row) const { return row % count == index; }
};

WalkShare& walkShare();

} // namespace kavri::testing
