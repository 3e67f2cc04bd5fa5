#pragma once
// "/chowk/goods/detail?id=&timeTag=": one goods item. The banner (image, or the video with its
// mute button and the image/video switch) under a title bar that turns solid once the page is
// scrolled past the banner; price and stock, title, description, tags, delivery notes, the
// specification count, the template notes, the seller card and the review row; the detail
// pictures; and the bottom bar of favourite, like, contact and buying by the goods' state.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

class GoodsDetailController;
struct ChowkDetailEntity;

class GoodsDetailPage final : public QWidget {
    Q_OBJECT
public:
    explicit GoodsDetailPage(GoodsDetailController* controller, QWidget* parent = nullptr);

    GoodsDetailController* controller() const { return _controller; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* banner() const { return _banner; }
    QWidget* titleBar() const { return _titleBar; }
    QWidget* bottomArea() const { return _bottom; }
    QPushButton* buyButton() const { return _buy; }
    QWidget* restockImage() const { return _restock; }
    QWidget* favouriteNotice() const { return _notice; }
    // The controls of the bottom bar and the title bar, by what they do.
    void tapFavourite();
    void tapLike();
    void tapBuy();
    void tapContact();
    void openMoreSheet();
    void openShareSheet();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Built from the record; the detail pictures now or on a later turn.
    enum class PicturesNow { no, yes };
    void showAll(PicturesNow pictures = PicturesNow::yes);
    void followTheme();
    void addSkuRow(QVBoxLayout* col, const std::optional<ChowkDetailEntity>& d, QWidget* box);
    QWidget* sellerCard(const std::optional<ChowkDetailEntity>& d, QWidget* box);
    QHBoxLayout* sellerDataRow(const std::optional<ChowkDetailEntity>& d, QWidget* seller);
    QWidget* reviewRow(const std::optional<ChowkDetailEntity>& d, QWidget* box);
    void showBanner();
    void followUpdate(const QStringList& ids);
    void showTitle();
    void showBottom();
    // The detail pictures at the page's width; made again when the width changes, so a page
    // built before its column gave it a width does not keep pictures of that first width.
    void showPictures();
    void followWidth();
    bool onlyTheBarWent(int made) const;
    void placeOverlays();
    void showFailure(const QString& message);
    void openRestockDialog();
    void openFolderChooser(const QString& wid);
    // A named coroutine, not a lambda: g++ 12 destroys a coroutine lambda's by-value parameters twice.
    static QCoro::Task<void> favourite(QPointer<GoodsDetailPage> page, QPointer<GoodsDetailController> c);
    int bannerWidth() const;

    QPointer<GoodsDetailController> _controller;
    QScrollArea* _scroll;
    QWidget* _content;
    QVBoxLayout* _sections;
    QWidget* _banner;
    QWidget* _titleBar;
    QPushButton* _back;
    QPushButton* _more;
    QLabel* _barTitle;
    QWidget* _bottom;
    QWidget* _buyersStrip;
    QLabel* _buyersText;
    QWidget* _avatars;
    QPushButton* _favourite;
    QPushButton* _like;
    QPushButton* _contact;
    QPushButton* _buy;
    QWidget* _restock;
    QPointer<QWidget> _notice;
    QList<QPointer<QWidget>> _pictures;
    int _picturesWidth = 0;
    bool _picturesPending = false;
    int _bannerWidth = -1;
};

} // namespace kavri
