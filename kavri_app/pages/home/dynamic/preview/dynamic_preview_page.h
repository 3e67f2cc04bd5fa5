#pragma once
// The full-window preview of a post's pictures: the pager on black, the counter and the more
// button over the top edge, and over the bottom edge a panel with the author, the text and the
// comment bar, folded to a thin bar on demand. A long press offers saving the picture shown.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

class DynamicPreviewController;
class EmojiText;
class NetworkImageView;
class ViewerActionSheet;
class ZoomableGallery;
class TapArea;
class CountButton;

class DynamicPreviewPage final : public QWidget {
    Q_OBJECT
public:
    // Saves one picture with the author's name as watermark; tests replace it.
    using Saver = std::function<void(const QString& url, const QString& watermarkName)>;

    explicit DynamicPreviewPage(DynamicPreviewController* controller, QWidget* parent = nullptr);

    DynamicPreviewController* controller() const { return _c; }
    ZoomableGallery* gallery() const { return _gallery; }
    QLabel* counter() const { return _counter; }
    QWidget* openPanel() const { return _open; }
    QWidget* foldedBar() const { return _folded; }
    TapArea* followButton() const { return _follow; }
    TapArea* foldButton() const { return _foldDown; }
    TapArea* unfoldButton() const { return _foldUp; }
    CountButton* likeButton() const { return _like; }
    CountButton* favouriteButton() const { return _wish; }
    CountButton* commentButton() const { return _comment; }
    CountButton* viewButton() const { return _view; }
    EmojiText* postText() const { return _text; }
    QString followText() const;

    // The sheets: the more menu ("举报" or "删除" and "取消"), the save sheet (null when the
    // author does not allow saving and the post is not one's own), the comments.
    ViewerActionSheet* openMore();
    ViewerActionSheet* openSave();
    void openComments();
    void setSaver(Saver saver) { _saver = std::move(saver); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();

    QPointer<DynamicPreviewController> _c;
    ZoomableGallery* _gallery;
    QWidget* _bar;
    QLabel* _counter;
    QWidget* _open;
    QWidget* _folded;
    QWidget* _avatarHolder;
    NetworkImageView* _avatar = nullptr;
    QString _avatarUrl;
    QLabel* _name;
    QLabel* _date;
    TapArea* _follow;
    QLabel* _followLabel;
    TapArea* _foldDown;
    TapArea* _foldUp;
    EmojiText* _text;
    CountButton* _comment;
    CountButton* _like;
    CountButton* _wish;
    CountButton* _view;
    QStringList _shownPictures;
    Saver _saver;
};

} // namespace kavri
