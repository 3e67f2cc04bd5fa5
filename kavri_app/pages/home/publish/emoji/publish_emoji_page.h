#pragma once
// The composers' emoji panel: the chosen pack's emoji five to a row, and under them one tab per
// pack. A tap on an emoji hands its name (the code that stands for it in a text) to the composer.
#include "kavri_app/models/emoji_setting_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollArea;
class QHBoxLayout;

namespace kavri {

class PublishEmojiController;

namespace cards {
class CardPictures;
}

// One pack's emoji, painted: five square cells a row, 24 between rows, 16 between columns, 16
// free at the top and the sides and 45 below; each picture decoded at 200 x 200.
class PublishEmojiGrid final : public QWidget {
    Q_OBJECT
public:
    PublishEmojiGrid(QList<Emoji> emojis, std::function<void(const QString&)> onPick,
                     QWidget* parent = nullptr);
    int count() const { return int(_emojis.size()); }
    QRectF cellRect(int index, int width) const;
    void tapCell(int index);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double cell(int width) const;

    QList<Emoji> _emojis;
    std::function<void(const QString&)> _onPick;
    cards::CardPictures* _pictures;
};

// A pack's tab: the sticker mark for the pack "ss", else its banner, else its first emoji.
class PublishEmojiTab final : public QWidget {
    Q_OBJECT
public:
    PublishEmojiTab(const EmojiSettingModel& pack, bool chosen, std::function<void()> onTap,
                    QWidget* parent = nullptr);
    // The picture the tab shows ("" for the sticker mark or for none).
    const QString& pictureUrl() const { return _url; }
    bool showsStickerMark() const { return _sticker != nullptr; }
    bool chosen() const { return _chosen; }
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool _chosen;
    std::function<void()> _onTap;
    cards::CardPictures* _pictures;
    QWidget* _sticker = nullptr;
    QString _url;
};

class PublishEmojiPage final : public QWidget {
    Q_OBJECT
public:
    PublishEmojiPage(std::function<void(const QString& name)> onEmoji, PublishEmojiController* controller,
                     QWidget* parent = nullptr);
    PublishEmojiGrid* grid() const { return _grid; }
    QList<PublishEmojiTab*> tabs() const { return _tabs; }

private:
    void rebuild();
    void rebuildTab();

    std::function<void(const QString&)> _onEmoji;
    QPointer<PublishEmojiController> _c;
    QScrollArea* _gridArea;
    QScrollArea* _tabArea;
    PublishEmojiGrid* _grid = nullptr;
    QList<PublishEmojiTab*> _tabs;
};

} // namespace kavri
