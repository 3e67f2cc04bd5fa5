#pragma once
// "/publish/activities/dynamic" with the argument "Aid": a post sent as an activity's entry. It
// keeps the content alone; leaving asks nothing and never touches the new post's draft.
#include "kavri_app/pages/home/publish/activities/dynamic/publish_activity_dynamic_logic.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class ComposerView;

class PublishActivityDynamicView final : public QWidget {
    Q_OBJECT
public:
    explicit PublishActivityDynamicView(PublishActivityDynamicController* controller,
                                        QWidget* parent = nullptr);
    ComposerView* composer() const { return _composer; }
    PublishActivityDynamicController* controller() const { return _c; }

private:
    QPointer<PublishActivityDynamicController> _c;
    ComposerView* _composer;
};

} // namespace kavri
