#pragma once
// The designs tab of an OC's detail page: the OC's designs as cards (visitors buy or claim them,
// the owner sees their review states and opens refused ones), and for the owner "在售管理" and
// "还可设计n个", which opens the design application.
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace kavri {

class OCDetailDressLogic;
class OCDetailLogic;
struct ManageOcDesignModel;

class OCDetailDressView final : public QWidget {
    Q_OBJECT
public:
    OCDetailDressView(OCDetailDressLogic* list, OCDetailLogic* detail, QString ocId, bool isOwner,
                      QString timeTag, QWidget* parent = nullptr);
    QPushButton* manageButton() const { return _manage; }
    QPushButton* designButton() const { return _design; }
    // A tap on a design: on sale opens its detail, refused opens its refusal page.
    void openDesign(const ManageOcDesignModel& design);
    // "购买" on a card: the payment sheet at the design's price.
    void buy(const QString& id);
    void openTypeSelect();

private:
    void refreshCount();

    QPointer<OCDetailDressLogic> _list;
    QPointer<OCDetailLogic> _detail;
    QString _ocId;
    bool _isOwner;
    QString _timeTag;
    QPushButton* _manage = nullptr;
    QPushButton* _design = nullptr;
};

// "还可设计" + count + "个".
QString designsLeftText(const QString& count);

} // namespace kavri
