#pragma once
// "添加协作者": members found by their user id, typed on the page's own keypad or pasted. The
// signed-in member is never offered; "添加" hands the member back and closes the page.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/topic_detail_model.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

class SearchMemberByIdState final : public PagingState<PainterListModel> {};

class SearchCollaboratorLogic final : public PagingController<PainterListModel, SearchMemberByIdState> {
    Q_OBJECT
public:
    void onInit() override;
    const QString& keyword() const { return _kw; }
    void initData(const QString& keyword);
    void cleanData();

protected:
    std::unique_ptr<SearchMemberByIdState> getState() override {
        return std::make_unique<SearchMemberByIdState>();
    }
    QCoro::Task<std::optional<PagingData<PainterListModel>>> loadData() override;

private:
    QString _kw;
};

class SearchCollaboratorView final : public QWidget {
    Q_OBJECT
public:
    explicit SearchCollaboratorView(std::function<void(const Collaborator&)> onPick,
                                    QWidget* parent = nullptr);

    const QString& inputText() const { return _input; }
    bool isKeyboardShown() const { return _keyboardShown; }
    SearchCollaboratorLogic* logic() const { return _logic; }
    // A key of the keypad: a digit, "x" to delete the last one.
    void setPrice(const QString& key);
    void showKeyboard(bool shown);
    // The keypad's search key: searches the typed id, or clears the results without one.
    void search();
    // The field's "粘贴": only with the keypad closed, and only a text.
    void paste();
    void pick(const PainterListModel& member);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showInput();

    OwnScope _scope;
    SearchCollaboratorLogic* _logic;
    std::function<void(const Collaborator&)> _onPick;
    QString _input;
    bool _keyboardShown = false;
    bool _picked = false;
    QLabel* _field;
    QWidget* _keypad;
};

} // namespace kavri
