#pragma once
// A creator's home page "/painter/detail": the header record (PAINTERSPACE), the tabs it has, the
// follow, the private-message gate, pins, likes and deletions of the creator's posts, the black
// list and the member's own cover. Every list of the page is registered under its class name, the
// creator's id and the opening's time tag, so two openings (of one creator or two) keep their own
// lists; a list released while the page still asks for it is made again.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/painter_detail_model.h"
#include "kavri_app/models/seller_review_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

class ComicCollectionLogic;
class HavaOCLogic;
class PainterDetailGoodsController;
class PainterPortfolioLogic;

namespace painter {

// "5" 绘画, "6" 写作, "7" 配音, "8" 作曲, "9" 手工; any other code names nothing.
QString authName(const QString& code);
// The codes' names joined by "、" with "领域创作者" after them; empty without codes.
QString getAuthentication(const std::optional<QString>& codes);
// The follow button: its label by "IsFollow" and "IsFen", and whether it is filled red ("IsFollow"
// not "1").
QString followLabel(const PainterDetailModel& m);
bool followFilled(const PainterDetailModel& m);
// The ban band's text by "State" ("6", "3", "4"); empty for every other state.
QString banText(const std::optional<QString>& state);
// The name in the membership's red skin colour.
bool redName(const PainterDetailModel& m);
// "left", "top" or "default": the header layout a member's skin style asks for.
QString headerLayout(const PainterDetailModel& m);

} // namespace painter

class PainterDetailDynamicState final : public PagingState<DynamicListModel> {};

// The creator's posts, newest first ("GETCOMMUNITYSA", version 6), following the likes, comments,
// deletions, pins and unlocks announced anywhere.
class PainterDetailDynamicController final
    : public PagingController<DynamicListModel, PainterDetailDynamicState> {
    Q_OBJECT
public:
    explicit PainterDetailDynamicController(QVariantMap filters = {});
    const QVariantMap& params() const { return _params; } // {"uid"}

    void onInit() override;
    void onClose() override;
    QVariantMap filters() const;
    // The post the page's own card liked has its mark switched already: only its count follows.
    void onEvent(const EventbusEntity& e);
    // Switches the like mark of the post with that id (the card's own change); false when absent.
    bool switchLikeMark(const QString& postId);

protected:
    std::unique_ptr<PainterDetailDynamicState> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;

private:
    QVariantMap _params;
    EventSubscription _bus;
};

class PainterDetailReviewState final : public PagingState<SellerReviewListModel> {
public:
    QString cateType = QStringLiteral("all");
};

// The reviews the creator received as a seller ("SELLERGOODSREVIEWS"), of every kind, of plans or
// of goods.
class PainterDetailReviewController final
    : public PagingController<SellerReviewListModel, PainterDetailReviewState> {
    Q_OBJECT
public:
    explicit PainterDetailReviewController(QVariantMap filters = {});
    const QVariantMap& params() const { return _params; } // {"uid"}
    // "all", "plan" or "goods": the list starts again at page 1.
    QCoro::Task<void> setCateType(QString kind);

protected:
    std::unique_ptr<PainterDetailReviewState> getState() override;
    QCoro::Task<std::optional<PagingData<SellerReviewListModel>>> loadData() override;

private:
    QVariantMap _params;
};

class PainterDetailController final : public Controller {
    Q_OBJECT
public:
    PainterDetailController(QString uid, QString from, QString timeTag);
    static std::unique_ptr<PainterDetailController> fromRoute(const RouteInfo& route);
    // "PainterDetailController" + "id" + the time tag; a route opened without one has its route's own.
    static QString tagFor(const RouteInfo& route);
    static QString timeTagOf(const RouteInfo& route);
    QString controllerTag() const { return QStringLiteral("PainterDetailController") + _uid + _timeTag; }

    const QString& uid() const { return _uid; }
    const QString& from() const { return _from; }
    const QString& timeTag() const { return _timeTag; }
    const std::optional<PainterDetailModel>& model() const { return _model; }
    const QStringList& tabTitles() const { return _tabTitles; }
    int currentPage() const { return _currentPage; }
    bool isExpand() const { return _isExpand; }
    int timingCount() const { return _timingCount; }
    const QString& coverPath() const { return _coverPath; }
    // "1" while the signed-in member may send private messages.
    const QString& passNewer() const { return _passNewer; }
    // Header answers taken so far, failed ones included.
    int loads() const { return _loads; }
    bool following() const { return _following; }
    bool isMyself() const;
    bool isBlack() const;
    bool hasGoodsTab() const { return _tabTitles.contains(QStringLiteral("商品")); }
    bool hasReviewsTab() const { return _tabTitles.contains(QStringLiteral("评价")); }

    QString dynamicTag() const;
    QString ocTag() const;
    QString goodsTag() const;
    QString comicTag() const;
    QString reviewTag() const;
    QString portfolioTag() const;
    PainterDetailDynamicController* dynamicList();
    HavaOCLogic* ocLogic();
    PainterDetailGoodsController* goodsList();
    ComicCollectionLogic* comicList();
    PainterDetailReviewController* reviewList();
    PainterPortfolioLogic* portfolioLogic();

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> pullInfoData();
    QCoro::Task<void> totalTimingDynamic();
    // FOLLOWME; the mark, the fans and the toast move only once the server said yes.
    QCoro::Task<bool> doFollow();
    void setIsExpand();
    void jumpToPage(int index);
    void onPageChanged(int index);

    // The route the "私信" button opens, or nothing while no record is loaded or the newcomer quiz
    // stands in the way (the page asks about the quiz then).
    std::optional<QString> chatRoute() const;
    bool mayMessage() const { return _model && _passNewer == QLatin1String("1"); }
    // "ID " + "mbr_UUID" goes to the clipboard.
    void copyId() const;
    // The share page's link with the signed-in member as the sharer.
    QString shareLink() const;

    // The posts' actions; each announces only once the server said yes.
    QCoro::Task<bool> doLike(QString postId);
    QCoro::Task<bool> doDeleteDynamic(QString postId);
    QCoro::Task<bool> doTop(QString postId, QString pin);

    // ADDBLACK / REMOVEBLACK; "操作成功" and the page's event only on success.
    QCoro::Task<bool> doAddBlack();
    QCoro::Task<bool> doRemoveBlack();

    // The cover change: a picture from the file dialog, cut 4:3, then uploaded and saved.
    QCoro::Task<void> pickMultiImage();
    // The home-page decoration taken off, the picture uploaded, saved as the cover and the header
    // read again, under "保存中...".
    QCoro::Task<void> uploadFile(QByteArray bytes, QString extension);
    QCoro::Task<bool> doSaveProfileCover();
    bool savingCover() const { return _savingCover; }
    // The text after the last "." of the path's last segment; "png" when there is none.
    static QString extensionOf(const QString& path);

private:
    QCoro::Task<void> start();
    void registerTabs();
    void onEvent(const EventbusEntity& e);
    QCoro::Task<bool> blackList(bool add);

    QString _uid;
    QString _from;
    QString _timeTag;
    std::optional<PainterDetailModel> _model;
    QStringList _tabTitles;
    int _currentPage = 0;
    bool _isExpand = false;
    int _timingCount = 0;
    QString _coverPath;
    QString _passNewer = QStringLiteral("1");
    int _loads = 0;
    quint64 _generation = 0;
    bool _following = false;
    bool _blacking = false;
    bool _savingCover = false;
    int _scope; // the page's: its lists belong to it, however late they are made
    EventSubscription _bus;
};

} // namespace kavri
