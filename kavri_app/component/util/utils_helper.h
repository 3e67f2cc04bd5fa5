#pragma once
// Builders and small services that many screens share: fixed-size icons drawn from image
// assets, the round back and "more" buttons of title bars, a full-width divider, a tab
// label with its separator, icon-and-text rows, two renderings of a byte count, the
// dominant colour of a network image, copying to the clipboard, and the current time in
// milliseconds that detail routes carry as their time tag.
//
// Nothing here keeps state; each builder returns a new widget on each call.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QLabel;

namespace kavri {

// The default tap of the back buttons. The desktop shell registers one that steps back
// inside its columns before it pops the navigator; without one the navigator pops.
class PanelPageCloser {
public:
    virtual ~PanelPageCloser() = default;
    virtual void closePanelPage() = 0;
};

// What a page's own back control does: closes that page in its desktop column; outside every
// column the registered closer's default, else the route (never the root route).
void closePageOf(const QWidget* context);

class UtilsHelper {
public:
    // Every icon, in one table of asset path and size (width x height); builders that take
    // their size from the caller keep the asset's own size here.
    enum class Icon {
        NavCir,
        NavBlack,
        ActMoreCir,
        ActMoreBlack,
        ActMore,
        CloseBt,
        Add,
        NavAdd,
        NavHistory,
        NavForward,
        HotBt,
        NewBt,
        ActivitiesTips,
        QQ,
        QQZone,
        Weixin,
        WeixinZone,
        ShareKavri,
        KavriIco,
        AlipayIco,
        WxpayIco,
        AlipayIcon,
        WxpayIcon,
        DynamicUp,
        DynamicUpFill,
        DynamicCommit,
        DynamicView,
        DynamicViewClose,
        DynamicFav,
        DynamicFavFill,
        IllustrationUp,
        IllustrationUpFill,
        PlanImg,
        PlanAt,
        PlanTag,
        PlanEmoji,
        PlanKb,
        PlanVote,
        PlanLottery,
        PlanMic,
        PubD,
        PubP,
        PubG,
        PubC,
        PubS,
        ChatKb,
        ChatEmoji,
        ChatAdd,
        ChatImg,
        ChatImage,
        ChatOC,
        ChatPhoto,
        ChatPlan,
        MenuHistory,
        MenuManuscript,
        MenuOC,
        MenuDress,
        MenuPlan,
        MenuSell,
        MenuBuy,
        MenuGoods,
        NavDressHome,
        NavDressHomeFill,
        NavDressClassify,
        NavDressClassifyFill,
        NavDressMine,
        MessUp,
        MessCom,
        MessFollow,
        MessNotice,
        Count
    };
    struct IconSpec {
        const char* asset;
        int width;
        int height;
    };
    static const IconSpec& iconSpec(Icon icon);
    static QString iconAsset(Icon icon) { return QString::fromLatin1(iconSpec(icon).asset); }

    // A box of exactly width x height showing the asset scaled to cover it, tinted with
    // color when given. Note the order: height before width.
    static QWidget* buildIco(const QString& assetPath, int height, int width,
                             std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    static QWidget* buildNavCir(QWidget* parent = nullptr);
    static QWidget* buildNavBlack(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildActMoreCir(QWidget* parent = nullptr);
    static QWidget* buildActMoreBlack(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildActMore(QWidget* parent = nullptr);
    static QWidget* buildCloseBt(QWidget* parent = nullptr);
    static QWidget* buildAdd(QWidget* parent = nullptr);
    static QWidget* buildNavAdd(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildNavHistory(QWidget* parent = nullptr);
    static QWidget* buildNavForward(QWidget* parent = nullptr);
    static QWidget* buildHotBt(QWidget* parent = nullptr);
    static QWidget* buildNewBt(QWidget* parent = nullptr);
    static QWidget* buildActivitiesTips(QWidget* parent = nullptr);
    static QWidget* buildQQ(QWidget* parent = nullptr);
    static QWidget* buildQQZone(QWidget* parent = nullptr);
    static QWidget* buildWeixin(QWidget* parent = nullptr);
    static QWidget* buildWeixinZone(QWidget* parent = nullptr);
    static QWidget* buildShareKavri(QWidget* parent = nullptr);
    static QWidget* buildKavriIco(QWidget* parent = nullptr);
    static QWidget* buildAlipayIco(QWidget* parent = nullptr);
    static QWidget* buildWxpayIco(QWidget* parent = nullptr);
    static QWidget* buildAlipayIcon(QWidget* parent = nullptr);
    static QWidget* buildWxpayIcon(QWidget* parent = nullptr);
    static QWidget* buildDynamicUp(int height, int width, std::optional<QColor> color = std::nullopt,
                                   QWidget* parent = nullptr);
    static QWidget* buildDynamicUpFill(int height, int width, std::optional<QColor> color = std::nullopt,
                                       QWidget* parent = nullptr);
    static QWidget* buildDynamicCommit(int height, int width, std::optional<QColor> color = std::nullopt,
                                       QWidget* parent = nullptr);
    static QWidget* buildDynamicView(int height, int width, std::optional<QColor> color = std::nullopt,
                                     QWidget* parent = nullptr);
    static QWidget* buildDynamicViewClose(std::optional<QColor> color = std::nullopt,
                                          QWidget* parent = nullptr);
    static QWidget* buildDynamicFav(int height, int width, QWidget* parent = nullptr);
    static QWidget* buildDynamicFavFill(int height, int width, QWidget* parent = nullptr);
    static QWidget* buildIllustrationUp(int width = 16, int height = 16, QWidget* parent = nullptr);
    static QWidget* buildIllustrationUpFill(int width = 16, int height = 16, QWidget* parent = nullptr);
    static QWidget* buildPlanImg(QWidget* parent = nullptr);
    static QWidget* buildPlanAt(QWidget* parent = nullptr);
    static QWidget* buildPlanTag(QWidget* parent = nullptr);
    static QWidget* buildPlanEmoji(QWidget* parent = nullptr);
    static QWidget* buildPlanKb(QWidget* parent = nullptr);
    static QWidget* buildPlanVote(QWidget* parent = nullptr);
    static QWidget* buildPlanLottery(QWidget* parent = nullptr);
    static QWidget* buildPlanMic(QWidget* parent = nullptr);
    static QWidget* buildPubD(QWidget* parent = nullptr);
    static QWidget* buildPubP(QWidget* parent = nullptr);
    static QWidget* buildPubG(QWidget* parent = nullptr);
    static QWidget* buildPubC(QWidget* parent = nullptr);
    static QWidget* buildPubS(QWidget* parent = nullptr);
    static QWidget* buildChatKb(int height, int width, std::optional<QColor> color = std::nullopt,
                                QWidget* parent = nullptr);
    static QWidget* buildChatEmoji(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildChatAdd(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildChatImg(QWidget* parent = nullptr);
    static QWidget* buildChatImage(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildChatOC(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildChatPhoto(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildChatPlan(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuHistory(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuManuscript(std::optional<QColor> color = std::nullopt,
                                        QWidget* parent = nullptr);
    static QWidget* buildMenuOC(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuDress(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuPlan(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuSell(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuBuy(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildMenuGoods(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    static QWidget* buildNavDressHome(QWidget* parent = nullptr);
    static QWidget* buildNavDressHomeFill(QWidget* parent = nullptr);
    static QWidget* buildNavDressClassify(QWidget* parent = nullptr);
    static QWidget* buildNavDressClassifyFill(QWidget* parent = nullptr);
    static QWidget* buildNavDressMine(QWidget* parent = nullptr);
    static QWidget* buildMessUp(int width = 21, int height = 21, QWidget* parent = nullptr);
    static QWidget* buildMessCom(int width = 21, int height = 21, QWidget* parent = nullptr);
    static QWidget* buildMessFollow(int width = 21, int height = 21, QWidget* parent = nullptr);
    static QWidget* buildMessNotice(int width = 21, int height = 21, QWidget* parent = nullptr);
    // Title-bar buttons. Without onTap the back buttons close the page they are on; they are the
    // page's "backButton".
    static QWidget* customBackBt(std::function<void()> onTap = {}, QWidget* parent = nullptr);
    static QWidget* customNavBlackBt(std::optional<QColor> color = std::nullopt,
                                     std::function<void()> onTap = {}, QWidget* parent = nullptr);
    // No tap of their own and never a close: the caller wraps them, and their press reaches it.
    static QWidget* customMoreVertBt(QWidget* parent = nullptr);
    static QWidget* customActMoreBlackBt(std::optional<QColor> color = std::nullopt,
                                         QWidget* parent = nullptr);

    // A bar of the given height across the full width, in color or the theme's background.
    static QWidget* horizontalDrive(int height, std::optional<QColor> color = std::nullopt,
                                    QWidget* parent = nullptr);
    // A tab label centred in its width, then a 1 x 15 separator (or 1 pixel of nothing).
    static QWidget* tabBarItem(const QString& title, bool showRightImage = true, QWidget* parent = nullptr);
    // Glyph at 13 px, 2 px gap, text at 12 px, all in one colour, aligned at the bottom.
    static QWidget* iconText(const QIcon& glyph, const QString& text, const QColor& color,
                             QWidget* parent = nullptr);
    // The image widget, 4 px gap, the text at fontSize in color (grey by default).
    static QWidget* iconImageText(QWidget* image, const QString& text, int fontSize,
                                  std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    // "1023 Bytes", "1.00 KB", "1.00 MB", "1.00 GB"; a negative count is "0 KB".
    static QString ParseFileSize(qint64 bytes);
    // The number and the unit of the storage page's byte count ("0 b" and no unit when negative).
    static std::pair<QString, QString> fileSizeParts(qint64 bytes);
    // The same as a text widget: the number at 36 px, the unit at 14 px.
    static QLabel* fileSizeWidget(qint64 bytes, QWidget* parent = nullptr);

    // The dominant colour of a network image, loaded through the image loader and its disk
    // cache (the most populous colour once transparent,
    // near-black and near-white pixels are left out); none when the image has no colour.
    // Fails when the image cannot be loaded or does not arrive within timeoutMs.
    static QCoro::Task<std::optional<QColor>> getImagePalette(QString url, int timeoutMs = 15000);
    static std::optional<QColor> dominantColor(const QImage& image);

    // Puts the text on the clipboard and shows "已复制".
    static void doCopy(const QString& text);

    // Milliseconds since the Unix epoch, as decimal text.
    static QString currentTimeMillis();

private:
    static QWidget* fixedIcon(Icon icon, std::optional<QColor> color, QWidget* parent);
};

} // namespace kavri
