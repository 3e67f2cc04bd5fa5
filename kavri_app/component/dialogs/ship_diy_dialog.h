#pragma once
// The sheet a seller delivers online with: pictures or files (never both), uploaded as they are
// picked, and a download address. "确认" hands the stored paths and the address to the opener,
// which sends its own shipping command; the sheet sends none. Every opening starts empty.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;

namespace kavri {

class UploadSlots;

using ShipDiyConfirm = std::function<void(const QStringList& files, const QString& link)>;

struct ShipDiyFile {
    QString uri;
    QString name;
    QString sizeText;
};

// Files above this are refused ("文件过大，请给下载链接"); exactly 40 MiB goes up.
inline constexpr qint64 kShipDiyMaxFileBytes = 41943040;

class ShipDiyDialogController final : public Controller {
    Q_OBJECT
public:
    explicit ShipDiyDialogController(QObject* parent = nullptr);

    // "init" (nothing picked), "img" or "file".
    QString mode() const;
    UploadSlots* images() const { return _images; }
    const QList<ShipDiyFile>& files() const { return _files; }
    bool fileUploading() const { return _fileUploading; }
    const QString& link() const { return _link; }
    void setLink(const QString& link) { _link = link; }

    // Several pictures through the image picker; refused once files were chosen.
    QCoro::Task<void> pickMultiImage();
    // One file of the allowed kinds through the file dialog; refused once pictures were chosen.
    QCoro::Task<void> pickFile();
    void removeImage(int index);
    void removeFile(int index);
    // The stored paths of the finished pictures, else of the files.
    QStringList getFiles() const;
    // Why "确认" cannot hand over yet ("等待图片上传", "发货信息不完整"); empty when it can.
    QString refusal() const;
    static QStringList fileExtensions();

private:
    static QCoro::Task<void> uploadPickedFile(QPointer<ShipDiyDialogController> self, QString path);

    UploadSlots* _images;
    QList<ShipDiyFile> _files;
    QString _link;
    bool _fileUploading = false;
};

class ShipDiyDialogPage final : public QWidget {
    Q_OBJECT
public:
    ShipDiyDialogPage(ShipDiyConfirm onConfirm, PanelClose close, QWidget* parent = nullptr);
    ShipDiyDialogController* controller() const { return _controller; }
    QPushButton* confirmButton() const { return _confirm; }
    QPlainTextEdit* linkField() const { return _linkField; }
    // "确认": refused with its reason, else closes and hands over.
    void confirm();
    // A further check of the opener's, asked first (a batch without orders); empty: none.
    void setRefusal(std::function<QString()> refusal) { _refusal = std::move(refusal); }

private:
    void rebuild();

    ShipDiyDialogController* _controller;
    ShipDiyConfirm _onConfirm;
    PanelClose _close;
    std::function<QString()> _refusal;
    QPushButton* _confirm;
    EmojiPlainEdit* _linkField;
    QWidget* _body;
    bool _handedOver = false;
};

// Over the caller's window as a tall bottom sheet.
void showShipDiyDialog(QWidget* context, ShipDiyConfirm onConfirm);

} // namespace kavri
