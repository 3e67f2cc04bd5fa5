#pragma once
// The single-image cropper of profile pictures, covers and chapter images: the crop view on
// black with a frame of the ratio the caller asked for, a back button and a check button.
// The cut runs in a worker: PNG stays PNG with its transparency, anything else becomes JPEG.
#include <QByteArray>
#include <QWidget>

class QAbstractButton;

namespace kavri {

class CropView;

class ExImageCropper final : public QWidget {
    Q_OBJECT
public:
    // aspectRatio: the frame's width divided by its height.
    ExImageCropper(QByteArray image, double aspectRatio, QWidget* parent = nullptr);

    CropView* cropView() const { return _view; }
    QAbstractButton* checkButton() const { return _check; }
    // Cuts the frame; cropped() with the bytes, or the toast for a picture that cannot be read.
    void applyCrop();

Q_SIGNALS:
    void cropped(const QByteArray& bytes);
    void cancelled();

private:
    CropView* _view = nullptr;
    QAbstractButton* _check = nullptr;
};

} // namespace kavri
