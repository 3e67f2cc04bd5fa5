#pragma once
// "申请协作者": a reason for the topic's manager to review, and the member's own applications
// with their review state.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/apply_collaborator_plane_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kavri {

class TopicApplyCollaboratorLogic final : public Controller {
    Q_OBJECT
public:
    explicit TopicApplyCollaboratorLogic(QString id = {}) : _id(std::move(id)) {}
    static std::unique_ptr<TopicApplyCollaboratorLogic> fromRoute(const RouteInfo& route);
    void onInit() override;

    const QString& id() const { return _id; }
    const std::optional<ApplyCollaboratorPlaneModel>& panel() const { return _panel; }
    int loads() const { return _loads; }
    bool isSending() const { return _sending; }

    QCoro::Task<void> applyCollaboratorPlane();
    // The reason as typed: "请输入申请理由" when empty, else sent; true once the server took it.
    QCoro::Task<bool> applyCollaboratorSave(QString reason);

Q_SIGNALS:
    void applied();

private:
    QString _id;
    std::optional<ApplyCollaboratorPlaneModel> _panel;
    int _loads = 0;
    bool _sending = false;
};

// The state chip's text and colours for an application's "State".
struct ApplyStateChip {
    QString text;
    QColor fill;
    QColor ink;
};
ApplyStateChip applyStateChip(const QString& state);

class TopicApplyCollaboratorView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicApplyCollaboratorView(TopicApplyCollaboratorLogic* logic, QWidget* parent = nullptr);
    TopicApplyCollaboratorLogic* logic() const { return _logic; }
    QPlainTextEdit* reason() const { return _reason; }
    void submit();

private:
    void rebuild();

    QPointer<TopicApplyCollaboratorLogic> _logic;
    EmojiPlainEdit* _reason;
    QPushButton* _submit;
    QWidget* _title;
    QVBoxLayout* _status;
};

} // namespace kavri
