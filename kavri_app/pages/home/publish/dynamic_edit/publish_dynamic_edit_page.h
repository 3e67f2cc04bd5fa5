#pragma once
// "/publish/dynamic_edit?proId=": a published post in the composer, sent back with "修改". Leaving
// asks nothing and never touches the new post's draft.
#include "kavri_app/pages/home/publish/dynamic_edit/publish_dynamic_edit_logic.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class ComposerView;

class PublishDynamicEditPage final : public QWidget {
    Q_OBJECT
public:
    explicit PublishDynamicEditPage(PublishDynamicEditController* controller, QWidget* parent = nullptr);
    ComposerView* composer() const { return _composer; }
    PublishDynamicEditController* controller() const { return _c; }

private:
    QPointer<PublishDynamicEditController> _c;
    ComposerView* _composer;
};

} // namespace kavri
