/*
 * Shows the list of sponsors for one tid and opens the detail page of the one tapped. The route
 * supplies the tid to DynamicSponsorLogic, whose onInit() starts the first load; loadData() then
 * asks the service for the page that the paging state points at. The view only sets a title bar
 * above a refresh list, which is tied to the logic by its template arguments and binds each member
 * to a SponsorRow.
 */
#include "kavri_app/pages/home/dynamic/sponsor/dynamic_sponsor.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The tid travels as a filter, while the page number is a parameter of its own.
PagingParams sponsorParams(const QString& tid, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("tid"), tid);
    return PagingParams::create(QStringLiteral("PAGESPONSORSTIPPING"), page, filters);
}

// One sponsor: the avatar, then the name in bold.
class SponsorRow final : public BoundRow<BaseMemberModel> {
public:
    SponsorRow() {
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 11); // the 1-pixel gap under each row
        row->setSpacing(10);
        LoadStateBuilder states;
        states.width = states.height = 42;
        _avatarBox = new QWidget(this);
        // The fixed box holds the name in place while bind() swaps the image inside it.
        _avatarBox->setFixedSize(42, 42);
        (new QVBoxLayout(_avatarBox))->setContentsMargins(0, 0, 0, 0);
        row->addWidget(_avatarBox);
        _name = roleLabel(QString(), cards::TextRole::name, post_style::ink(), this, true);
        QFont f = _name->font();
        f.setPixelSize(14);
        _name->setFont(f);
        row->addWidget(_name, 1);
    }
    void bind(const BaseMemberModel& m, int) override {
        _id = ValueUtil::orEmpty(m.MemberId);
        _name->setText(ValueUtil::orEmpty(m.FirstName));
        // A row can be bound again to another member, so the old image goes first. On the first
        // call the pointer is null and the delete does nothing.
        delete _avatar;
        LoadStateBuilder states;
        states.width = states.height = 42;
        _avatar = new NetworkImageView(ImageSource(cards::pictureAddress(ValueUtil::orEmpty(m.Face)), 1, 84),
                                       states, _avatarBox);
        _avatar->setFixedSize(42, 42);
        // Half of 42, which makes the picture round.
        _avatar->setRadii(CornerRadii::all(21));
        _avatarBox->layout()->addWidget(_avatar);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        // Opens the member bound last. The time tag is made at the moment of the tap, not when the
        // row is bound.
        navigation().toNamed(
            routeText(QStringLiteral("/painter/detail"),
                      {{QStringLiteral("id"), _id}, {QStringLiteral("timeTag"), currentTimeTag()}}));
    }

private:
    QString _id;
    QWidget* _avatarBox;
    QPointer<NetworkImageView> _avatar;
    QLabel* _name;
};

std::unique_ptr<DynamicSponsorLogic> makeSponsorLogic(const RouteInfo& route) {
    // A route parameter wins over an argument, even when it is empty, because only its presence is
    // tested. With neither, the tid is an empty string.
    const QString tid = route.parameters.contains(QStringLiteral("tid"))
                            ? route.parameters.value(QStringLiteral("tid"))
                            : route.arguments.value(QStringLiteral("tid")).toString();
    return std::make_unique<DynamicSponsorLogic>(tid);
}

const PageRegistered kSponsorPage = registerPage<DynamicSponsorView, DynamicSponsorLogic>(
    PageName::DynamicSponsorView, BindingName::DynamicSponsorBinding, &makeSponsorLogic);

} // namespace

DynamicSponsorLogic::DynamicSponsorLogic(QString tierId) : _tid(std::move(tierId)) {}

std::unique_ptr<DynamicSponsorState> DynamicSponsorLogic::getState() {
    return std::make_unique<DynamicSponsorState>();
}

void DynamicSponsorLogic::onInit() {
    // The base class is set up before the first refresh makes use of the paging state.
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<BaseMemberModel>>> DynamicSponsorLogic::loadData() {
    // The guard is taken before the await because the logic may be destroyed while the request is
    // under way. The parameters are built beforehand too, and the answer is a local of the
    // coroutine, so it can be returned even then.
    const QPointer<DynamicSponsorLogic> self(this);
    const PagingParams params = sponsorParams(_tid, pagingState().pageIndex);
    std::optional<PagingData<BaseMemberModel>> page =
        co_await ApiService::instance().pageSponsorsTipping(params);
    // The first load counts as over once the call returns, even if it brought no page.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

DynamicSponsorView::DynamicSponsorView(DynamicSponsorLogic* logic, QWidget* parent) : QWidget(parent) {
    // The list is given the logic by type below, so the pointer itself is not needed.
    Q_UNUSED(logic);
    setObjectName(QStringLiteral("dynamicSponsorView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("赞助者名单"), this));
    RefreshListOptions<BaseMemberModel> o;
    o.isShowLoading = true;
    o.isShowEmpty = false;
    o.isShowMore = false;
    QWidget* list =
        buildRefreshList<BaseMemberModel, DynamicSponsorLogic>(rowsOf<SponsorRow>(), std::move(o));
    list->setObjectName(QStringLiteral("sponsorList"));
    // The stretch gives the list all the height left under the title bar.
    column->addWidget(list, 1);
}

} // namespace kavri

#include "moc_dynamic_sponsor.cpp"
