#pragma once
// The creator's own schemes ("/creatorDonation/scheme", "发电方案"): the free-amount scheme with
// its name, position and visibility, the other schemes with delete and edit while nobody holds
// them, else hide or show. Every change asks first and happens only after the server's yes;
// hiding changes the one row in place, the others load the list again.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/page_manage_tipping_model.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class CreatorDonationSchemeLogic final : public PagingController<PageManageTippingModel> {
    Q_OBJECT
public:
    void onInit() override;

    // The free-amount card's name field.
    const QString& nameText() const { return _name; }
    void setNameText(const QString& text) { _name = text; }

    QCoro::Task<bool> removeTipping(QString id);
    QCoro::Task<bool> setHide(int index, QString id, QString value);
    QCoro::Task<bool> sortTipping(QString id, QString direction);
    // "请输入方案名称" for a name of white space only; "修改成功" and the list again after a yes.
    QCoro::Task<bool> onSave(QString id);

protected:
    std::unique_ptr<PagingState<PageManageTippingModel>> getState() override;
    QCoro::Task<std::optional<PagingData<PageManageTippingModel>>> loadData() override;

private:
    QString _name;
};

class CreatorDonationSchemeView final : public QWidget {
    Q_OBJECT
public:
    explicit CreatorDonationSchemeView(CreatorDonationSchemeLogic* logic, QWidget* parent = nullptr);
    // The add icon and a card's "编辑": the plan editor; its "true" loads the list again.
    void openEditor(const QString& tid);

    // The confirmation of hiding or showing: title, content and the value it sends.
    struct HideQuestion {
        QString title;
        QString content;
        QString value;
    };
    static HideQuestion hideQuestion(const QString& isHide);

private:
    QPointer<CreatorDonationSchemeLogic> _logic;
};

} // namespace kavri
