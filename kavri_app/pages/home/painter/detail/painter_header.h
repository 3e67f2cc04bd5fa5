#pragma once
// The pieces of a creator page's header: the three layouts (default, left, top) built from the
// page record, the folded title of the bar, the support bar and the follow and message buttons.
// They send nothing: every action is the page's.
#include "kavri_app/models/painter_detail_model.h"

#include <QFont>
#include <QWidget>
#include <functional>

namespace kavri::painter {

struct HeaderActions {
    std::function<void()> onFollow;
    std::function<void()> onMessage;
    std::function<void()> onCopyId;
    std::function<void()> onExpand;
    std::function<void()> onTipping;
    std::function<void()> onCrowds;
};

struct HeaderLook {
    bool expanded = false;
    bool mayMessage = true; // "私信" orange, else grey
    bool followBusy = false;
};

// The header in the layout `headerLayout(m)` names; its root is named "painterHeader_<layout>".
QWidget* buildHeader(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& actions);
// The support bar ("发电" and "众筹" cards), or null when the member offers neither.
QWidget* buildSupportBar(const PainterDetailModel& m, const HeaderActions& actions);
// The folded bar's title: small framed avatar, the name in one line and the follow button.
QWidget* buildFoldedTitle(const PainterDetailModel& m, const HeaderLook& look, const HeaderActions& actions);

} // namespace kavri::painter
