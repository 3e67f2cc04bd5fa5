#pragma once
// The composer's video tile and voice block, painted: what the post's video or voice clip looks
// like on the screen and where a tap on it goes. They hold only what they show; the composer's
// controller holds the media.
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace kavri {

class CenterWave;
namespace cards {
class CardPictures;
}

// Without a video an 80 by 80 tile with a plus; with one its cover, as wide as the area for a
// landscape or square video (at most 275 high) and 70 % of the column less 32 for a portrait one
// (at most 320 high), with "编辑" and "删除" in a dark band over its lower edge.
class ComposerVideoTile final : public QWidget {
    Q_OBJECT
public:
    explicit ComposerVideoTile(QWidget* parent = nullptr);
    // The cover's bytes (none: no video) and its shape.
    void setVideo(const std::optional<QByteArray>& cover, bool landscape);
    bool showsVideo() const { return _cover.has_value(); }
    bool isLandscape() const { return _landscape; }
    // The cover's box at the tile's width, and the halves of its band.
    QRect coverRect() const;
    QRect editRect() const;
    QRect deleteRect() const;
    // The decoded cover, once it is there.
    const QImage& picture() const { return _picture; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void addRequested();
    void editRequested();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect coverRectAt(int width) const;
    void decode();

    std::optional<QByteArray> _cover;
    bool _landscape = true;
    QImage _picture;
    QSize _pictureSize; // the cover's own size, read from its header
    quint64 _generation = 0;
};

// Without a clip the microphone button over "添加音频"; with one a block 114 wide: the cover
// (or the "添加封面" pill), the play pill with the wave and the length, and the clip's remove mark
// while there is no cover.
class ComposerVoiceBlock final : public QWidget {
    Q_OBJECT
public:
    explicit ComposerVoiceBlock(QWidget* parent = nullptr);
    // The clip (none: nothing recorded), the cover's address, whether it plays and the seconds shown.
    void setClip(bool hasClip, const QString& coverUrl, bool playing, const QString& seconds);
    bool hasClip() const { return _hasClip; }
    QString secondsText() const { return _seconds; }
    QString coverUrl() const { return _coverUrl; }
    CenterWave* wave() const { return _wave; }
    QRect addRect() const;
    QRect coverRect() const;
    QRect coverRemoveRect() const;
    QRect playRect() const;
    QRect clipRemoveRect() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void addRequested();
    void coverRequested();
    void coverRemoveRequested();
    void playRequested();
    void clipRemoveRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeWave();

    bool _hasClip = false;
    QString _coverUrl;
    bool _playing = false;
    QString _seconds;
    CenterWave* _wave;
    cards::CardPictures* _pictures;
};

} // namespace kavri
