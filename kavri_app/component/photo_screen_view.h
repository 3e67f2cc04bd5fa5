#pragma once
// The application's image viewer: a zoomable gallery of addresses on black, the counter over
// its top edge and, on a long press, the save menu ("下载原图", "保存到相册").
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace kavri {

class ZoomableGallery;
class ViewerActionSheet;

// The viewers' bar over the picture: back button, the counter pill, an empty box to balance.
QWidget* buildViewerBar(QWidget* parent, QLabel** counter);

struct PhotoScreenArgs {
    QStringList imgList;
    int index = 0;
    std::optional<QStringList> oImgList; // source images, one per entry of imgList
    bool openDown = false;
    bool isDown = true;
    bool watermark = false;
    std::optional<QString> showName;

    static PhotoScreenArgs fromMap(const QVariantMap& arguments);
};

class PhotoScreen final : public QWidget {
    Q_OBJECT
public:
    // Saves one address; tests replace it. The default goes through ImageUtil::saveOriginal.
    using Saver = std::function<void(const QString& url, const QString& showName, bool watermark)>;

    explicit PhotoScreen(PhotoScreenArgs args, QWidget* parent = nullptr);

    ZoomableGallery* gallery() const { return _gallery; }
    QString counterText() const;
    // Opens the save menu unless the caller turned it off; the sheet, or null.
    ViewerActionSheet* openMenu();
    void saveToAlbum();
    void downloadOriginal();
    void setSaver(Saver saver) { _saver = std::move(saver); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBar();
    void refreshCounter();

    PhotoScreenArgs _args;
    ZoomableGallery* _gallery = nullptr;
    QWidget* _bar = nullptr;
    QLabel* _counter = nullptr;
    Saver _saver;
};

} // namespace kavri
