#pragma once
// The member's own items, as the own-items and side-bar pages show them, with the marks for
// the item being worn (a check mark) and being selected (a red border). Each card takes the worn
// item's id, the selected item's id and its own item's data; they have no tap of their own (the
// page wraps each in its tap). The default cards stand for the default choice, id "0".
#include <QString>
#include <QWidget>

namespace kavri {

// The mall's check mark, 16 by 16 with a 1-pixel white border: red with a white tick when on,
// translucent black and empty when off.
class GeneralCheckIcon final : public QWidget {
    Q_OBJECT
public:
    explicit GeneralCheckIcon(bool on, QWidget* parent = nullptr);
    bool isOn() const { return _on; }
    void setOn(bool on);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _on;
};

// One owned item: its product id, title, picture address and remaining time ("" for ever);
// `frameNumber` only for the side-bar card.
struct OwnItem {
    QString proId;
    QString title;
    QString picture;
    QString remainTime;
    QString frameNumber;
};

// What every own card shares: the box with its border, the worn mark and the lines below.
class OwnCardBase : public QWidget {
    Q_OBJECT
public:
    ~OwnCardBase() override;
    const QString& ownId() const { return _ownId; }
    bool isWorn() const { return _worn; }
    bool isSelected() const { return _selected; }
    // The box the picture sits in (the card's top part).
    QWidget* box() const { return _box; }

protected:
    OwnCardBase(QString ownId, const QString& wornId, const QString& selectedId, QSize boxSize,
                QWidget* parent);
    // The title cut to 8 characters, and under it `note` when not empty.
    void addLines(const QString& title, const QString& note);
    // Puts the check mark on the box when the item is worn (addLines does so too).
    void markWorn();

private:
    QString _ownId;
    bool _worn;
    bool _selected;
    QWidget* _box;
};

// 110 by 220: the picture (110 : 169), the title, "还剩…" or "永久使用".
class OwnThemeCard final : public OwnCardBase {
    Q_OBJECT
public:
    OwnThemeCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                 QWidget* parent = nullptr);
};

// 110 by 110: the picture with the frame number over its centre; the title and "还剩…" below.
class OwnThemeSideCard final : public OwnCardBase {
    Q_OBJECT
public:
    OwnThemeSideCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                     QWidget* parent = nullptr);
};

// 110 by 110: the picture fitted; the title and "还剩…" below.
class OwnBubbleCard final : public OwnCardBase {
    Q_OBJECT
public:
    OwnBubbleCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                  QWidget* parent = nullptr);
};

// The member's avatar (60) inside the pendant (84); the title and "还剩…" below.
class OwnPendantCard final : public OwnCardBase {
    Q_OBJECT
public:
    OwnPendantCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                   QWidget* parent = nullptr);
};

// An empty box over "默认".
class OwnBubbleDefaultCard final : public OwnCardBase {
    Q_OBJECT
public:
    OwnBubbleDefaultCard(const QString& wornId, const QString& selectedId, QWidget* parent = nullptr);
};

// The member's avatar without a frame over "默认".
class OwnPendantDefaultCard final : public OwnCardBase {
    Q_OBJECT
public:
    OwnPendantDefaultCard(const QString& wornId, const QString& selectedId, QWidget* parent = nullptr);
};

// The signed-in member's avatar address ("headImage"), empty when there is none.
QString dressMemberAvatar();

} // namespace kavri
