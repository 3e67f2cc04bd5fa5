#pragma once
// Decorations cut into slices so they fit any size: a nine-slice frame around a child (chat
// bubble skins) and a three-slice medal behind a short label (membership grade).
#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace kavri {

enum class BorderImageRepeat { stretch };

// The frame over a box of `size` logical pixels at device pixel ratio `dpr`: corners of
// `cornerSize` from `inset`-square parts of the image, stretched edges and centre.
void paintBorderImage(QPainter& p, QSizeF size, const QImage& image, double inset, double cornerSize,
                      double dpr, bool mirrored);
// The medal, always 20 high: a left cap of 18, a right cap of 11, the middle stretched.
void paintMemberMedal(QPainter& p, QSizeF size, const QImage& image, double dpr);
// The medal strip drawn by the program: 60 px high, caps of 54 and 33 px.
QImage memberMedalStrip();

class CustomBorderImage final : public QWidget {
    Q_OBJECT
public:
    // The child is kept centred with 20 around it; the frame is at least 60 by 60.
    CustomBorderImage(QString imageUrl, double inset, QWidget* child, double cornerSize = 24,
                      bool mirrored = false, QWidget* parent = nullptr);
    void setImageUrl(const QString& url, double inset);
    void setImage(QImage image); // a decoded frame, as it arrives
    bool hasImage() const { return !_image.isNull(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<CustomBorderImage> self, QString url);
    QString _url;
    double _inset;
    double _cornerSize;
    bool _mirrored;
    QImage _image;
    QWidget* _child;
};

class MemberNedal final : public QWidget {
    Q_OBJECT
public:
    explicit MemberNedal(const QString& label, QImage image = memberMedalStrip(), QWidget* parent = nullptr);
    QLabel* label() const { return _label; }
    static constexpr int kRibbonHeight = 20;
    static constexpr int kBadgeWidth = 20; // the round badge at the left, and a little room

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _image;
    QLabel* _label;
};

} // namespace kavri
