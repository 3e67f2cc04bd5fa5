#pragma once
// The image editor's crop step: the crop view on black over a dark panel of seven frame
// ratios ("原始" is the picture's own), the "重置" pill (offered once, after a first crop, to
// go back to the picked picture) and the close and done buttons. Done cuts the frame and
// encodes JPEG at quality 95.
#include <QByteArray>
#include <QList>
#include <QWidget>
#include <optional>

class QAbstractButton;

namespace kavri {

class CropView;

class ImageCropper final : public QWidget {
    Q_OBJECT
public:
    struct RatioChoice {
        QString label;
        std::optional<double> ratio; // none: free; for "原始" the picture's own
        bool own = false;
    };

    ImageCropper(QByteArray image, std::optional<QByteArray> resetImage, double ownRatio,
                 QWidget* parent = nullptr);

    static QList<RatioChoice> choices(double ownRatio);

    CropView* cropView() const { return _view; }
    std::optional<double> ratio() const { return _ratio; }
    // The labels shown as chosen.
    QStringList selectedLabels() const;
    bool resetOffered() const;
    void choose(const QString& label);
    void reset();
    void done();

Q_SIGNALS:
    void cropped(const QByteArray& bytes);
    void cancelled();

private:
    void refresh();

    std::optional<QByteArray> _resetImage;
    double _ownRatio = 1;
    std::optional<double> _ratio;
    bool _ownChosen = false;
    bool _resetUsed = false;
    CropView* _view = nullptr;
    QList<QAbstractButton*> _ratioButtons;
    QAbstractButton* _resetPill = nullptr;
};

} // namespace kavri
