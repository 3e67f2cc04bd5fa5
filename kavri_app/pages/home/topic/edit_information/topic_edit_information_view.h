#pragma once
// "编辑话题资料": the editor's page, in the content area on the desktop. It rebuilds its lists
// when the editor changes and closes itself once the server took the edits.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_logic.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri {

class CoverBox;
struct Collaborator;

class TopicEditInformationView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicEditInformationView(TopicEditInformationLogic* logic, QWidget* parent = nullptr);
    TopicEditInformationLogic* logic() const { return _logic; }

    // The header's tap: the collaborator search, unless the editor may not add.
    void addCollaborator();
    void save();
    // Opens the collaborator search page with this page's callback.
    static void openCollaboratorSearch(std::function<void(const Collaborator&)> onPick);

private:
    void rebuild();
    void close();

    QPointer<TopicEditInformationLogic> _logic;
    CoverBox* _cover;
    EmojiPlainEdit* _description;
    QPushButton* _save;
    QLabel* _header;
    QWidget* _addHint;
    QWidget* _subTopics;
    QVBoxLayout* _members;
};

} // namespace kavri
