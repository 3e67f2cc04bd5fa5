#pragma once
// "/settings/identityAuth" ("身份认证"): the real-name verification and the identity label with
// their state; "/settings/identityLabelApplication" ("身份标签申请"): the automatic conditions,
// the chosen label categories and goods, and the application the administrators review.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/apply_member_sign_panel_model.h"
#include "kavri_app/models/cate_member_sign_model.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace kavri {

class IdentityAuthLogic final : public Controller {
    Q_OBJECT
public:
    explicit IdentityAuthLogic(QString form = {}) : _form(std::move(form)) {}
    void onInit() override;
    void onClose() override;

    const QString& form() const { return _form; }
    const std::optional<MemberSelfEntity>& member() const { return _member; }
    bool realVerified() const;
    bool labelled() const;

    QCoro::Task<void> loadUser();
    // After a finished face verification: tells the server, reads the record again and, when
    // opened from a prompt, closes the page.
    QCoro::Task<void> passRealVerification();
    // The face verification, which the desktop does not offer.
    void getAuthUrlSchema();

private:
    QString _form;
    std::optional<MemberSelfEntity> _member;
    EventSubscription _bus;
};

class IdentityAuthView final : public QWidget {
    Q_OBJECT
public:
    explicit IdentityAuthView(IdentityAuthLogic* logic, QWidget* parent = nullptr);
    IdentityAuthLogic* controller() const { return _logic; }

private:
    void rebuild();
    QPointer<IdentityAuthLogic> _logic;
    QVBoxLayout* _rows;
};

class IdentityLabelApplicationLogic final : public Controller {
    Q_OBJECT
public:
    // The names of the label categories the summary line knows; any other id names nothing.
    static QString categoryName(const QString& id);
    // "点击选择" without categories, else their names joined with "、" and "领域".
    static QString categorySummary(const QString& signIds);

    void onInit() override;

    const QList<ApplyMemberSignPanelModel>& panel() const { return _panel; }
    bool allPassed() const { return _allPassed; }
    const QString& proId() const { return _proId; }
    const QString& signId() const { return _signId; }
    bool submitting() const { return _submitting; }

    QCoro::Task<void> applyMemberSignPanel();
    void setProId(const QString& ids);
    void setSignId(const QString& ids);
    // "请先选择商品", "请先选择身份", else the application; true once the server took it.
    QCoro::Task<bool> applyMemberSign();

private:
    QList<ApplyMemberSignPanelModel> _panel;
    bool _allPassed = false;
    QString _proId;
    QString _signId;
    bool _submitting = false;
};

// The category sheet: the server's categories, toggled in the order they are picked; "确认选择"
// hands the selection back joined with ",".
class IdentitySelectionBottomSheet final : public QWidget {
    Q_OBJECT
public:
    IdentitySelectionBottomSheet(QStringList selected, std::function<void(const QString&)> onConfirm,
                                 PanelClose close, QWidget* parent = nullptr);
    const QStringList& selection() const { return _selected; }
    const QList<CateMemberSignModel>& categories() const { return _categories; }
    bool loaded() const { return _loaded; }
    QCoro::Task<void> loadShenFen();
    void setSelection(const QString& id);
    void confirm();

private:
    void rebuild();
    QStringList _selected;
    std::function<void(const QString&)> _onConfirm;
    PanelClose _close;
    QList<CateMemberSignModel> _categories;
    bool _loaded = false;
    QVBoxLayout* _rows;
};

class IdentityLabelApplicationView final : public QWidget {
    Q_OBJECT
public:
    explicit IdentityLabelApplicationView(IdentityLabelApplicationLogic* logic, QWidget* parent = nullptr);
    IdentityLabelApplicationLogic* controller() const { return _logic; }
    void openCategorySheet();
    QCoro::Task<void> chooseGoods();
    QCoro::Task<void> submit();

private:
    void rebuild();
    void showSubmitted();
    QPointer<IdentityLabelApplicationLogic> _logic;
    QVBoxLayout* _cards;
};

} // namespace kavri
