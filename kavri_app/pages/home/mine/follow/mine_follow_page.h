#pragma once
// "/mine/follow?type=follow" and "?type=fens": the creators the member follows, or the member's
// fans, page by page, each with its follow button; a follow change reloads the list.
#include "kavri_app/component/logic/mine_follow_controller.h"

#include <QWidget>

namespace kavri {

class MineFollowPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineFollowPage(MineFollowController* controller, QWidget* parent = nullptr);
};

} // namespace kavri
