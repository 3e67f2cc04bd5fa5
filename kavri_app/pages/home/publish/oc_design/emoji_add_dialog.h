#pragma once
// One emoji of a design's emoji pack: its picture (at most 1000 px wide and high, uploaded at once
// under "表情上传中...") and its name. "确认" hands both over and closes; nothing is kept.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kavri {

namespace cards {
class CardPictures;
}

// Whether a picture of that size may be an emoji: neither side above 1000 px (an unreadable
// picture counts as 0 by 0).
bool emojiSizeAllowed(const QSize& size);

class EmojiAddDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSide = 1000;
    static constexpr int kNameMax = 14;
    EmojiAddDialog(std::function<void(QString name, QString image)> onConfirm, PanelClose close,
                   QWidget* parent = nullptr);
    const QString& image() const { return _image; }
    QLineEdit* nameField() const { return _name; }
    bool isUploading() const { return _uploading; }
    // The picture area: picks when empty; its mark removes the picture.
    void pick();
    void removeImage();
    // Checks a picked file and uploads it.
    QCoro::Task<void> pickImageUpload(QString path);
    void confirm();
    void cancel();
    QRect pictureRect() const;
    QRect removeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QCoro::Task<void> upload(QPointer<EmojiAddDialog> self, QString path);
    std::function<void(QString, QString)> _onConfirm;
    PanelClose _close;
    QString _image;
    bool _uploading = false;
    QLineEdit* _name;
    cards::CardPictures* _pictures;
};

void showEmojiAddDialog(QWidget* context, std::function<void(QString name, QString image)> onConfirm);

} // namespace kavri
