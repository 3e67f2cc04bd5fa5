#pragma once
// The chat's image viewer: the photo viewer's gallery and bar over pictures that may come
// from the chat image cache on disk. "保存到相册" saves the cached file when there is one,
// else downloads the remote address; an expired picture (no address left) cannot be saved.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

class ZoomableGallery;
class ViewerActionSheet;

class ChatPhotoScreen final : public QWidget {
    Q_OBJECT
public:
    // How a picture leaves; tests replace them. The defaults copy the file into Downloads
    // (a safe, unused name) and download an address through ImageUtil::saveOriginal.
    using FileSaver = std::function<void(const QString& path)>;
    using UrlSaver = std::function<void(const QString& url)>;

    // shown: a cached file's path or the remote address of each picture; remote: the remote
    // address of the same picture, empty when the server no longer has it.
    ChatPhotoScreen(QStringList shown, QStringList remote, int index, QWidget* parent = nullptr);

    // Not empty, and either a file of the chat image cache or not a web address.
    static bool isLocalPath(const QString& path);

    ZoomableGallery* gallery() const { return _gallery; }
    const QStringList& shownPaths() const { return _shown; }
    QString counterText() const;
    ViewerActionSheet* openMenu();
    void saveCurrent();
    void setFileSaver(FileSaver saver) { _fileSaver = std::move(saver); }
    void setUrlSaver(UrlSaver saver) { _urlSaver = std::move(saver); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList _shown;
    QStringList _remote;
    ZoomableGallery* _gallery = nullptr;
    QWidget* _bar = nullptr;
    QLabel* _counter = nullptr;
    FileSaver _fileSaver;
    UrlSaver _urlSaver;
};

// Copies a local chat picture into the Downloads folder: "正在保存...", then "保存成功" or
// "保存失败" (the loading text always closes).
QCoro::Task<void> saveLocalPicture(QString path);

} // namespace kavri
