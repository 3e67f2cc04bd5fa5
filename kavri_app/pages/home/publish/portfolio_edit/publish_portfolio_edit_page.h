#pragma once
// The screen of "/publish/portfolio_edit": the artwork form titled "作品" with "修改". Members get
// the editable strip; everyone else sees the pictures with "会员可编辑图片" and may open the editor.
#include "kavri_app/pages/home/publish/portfolio_edit/publish_portfolio_edit_controller.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class WorkFormView;

class PublishPortfolioEditPage final : public QWidget {
    Q_OBJECT
public:
    explicit PublishPortfolioEditPage(PublishPortfolioEditController* controller, QWidget* parent = nullptr);
    WorkFormView* form() const { return _form; }

private:
    QPointer<PublishPortfolioEditController> _controller;
    WorkFormView* _form;
};

} // namespace kavri
