#pragma once
// The topic information editor: cover, description, sub-topics and collaborators of one topic,
// kept on the page as copies of what the topic page handed over and sent in one "SAVETIPIC".
// A collaborator of the topic edits everything but the collaborator list.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/topic_detail_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>

namespace kavri {

class TopicEditInformationLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxCollaborators = 5;

    explicit TopicEditInformationLogic(QVariantMap arguments = {});
    // The hand-over slot's map when the opener filled it (the slot is emptied), else the route's.
    static std::unique_ptr<TopicEditInformationLogic> fromRoute(const RouteInfo& route);

    void onInit() override;

    const QString& tid() const { return _tid; }
    const QString& image() const { return _image; }
    const QString& name() const { return _name; }
    bool isOC() const { return _isOC; }
    bool isCollaborator() const { return _isCollaborator; }
    bool isSaving() const { return _saving; }
    bool isUploading() const { return _uploading; }
    const QString& description() const { return _description; }
    const QList<Collaborator>& collaborators() const { return _collaborators; }
    const QList<SubTopic>& subTopics() const { return _subTopics; }
    // "OC_" topics show their character's name: what follows the last "_".
    QString shownName() const;
    // "协助者(2/5)", or "协助者(2)" for a collaborator.
    QString collaboratorHeader() const;

    void setDescription(const QString& text) { _description = text; }
    // "请勿重复添加" for a member already listed.
    void setCollaborators(const Collaborator& collaborator);
    void removeColl(int index);
    void updateSubTopic(const QList<SubTopic>& topics);
    // Whether the header may open the collaborator search; says why not when it may not.
    bool mayAddCollaborator() const;

    // Picks a picture and stores it as the cover; the cover stays when either step fails.
    QCoro::Task<void> packBanner();
    QCoro::Task<void> upLoadCover(QByteArray bytes);
    // Sends the edits; true only when the server took them.
    QCoro::Task<bool> saveTopic();

Q_SIGNALS:
    // The server took the edits; the page closes with "编辑成功".
    void saved();

private:
    QVariantMap _arguments;
    QString _tid;
    QString _image;
    QString _name;
    QString _description;
    bool _isOC = false;
    bool _isCollaborator = false;
    bool _saving = false;
    bool _uploading = false;
    QList<Collaborator> _collaborators;
    QList<SubTopic> _subTopics;
};

} // namespace kavri
