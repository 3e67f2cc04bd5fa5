#pragma once
// "我的装扮" ("/dress_mine"): the member's wardrobe at a glance (MINESKIN): prop cards,
// collections, the decorations of each kind, the job title, stickers and sticker avatars, each
// leading to its page; for members, the home-page style and the nickname colour, saved at once.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/mine_skin_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

// The kinds a wardrobe row stands for, in the page's order.
const QStringList& dressMineKinds();
// The route a kind row opens.
QString dressMineKindRoute(const QString& kind);

class DressMineLogic final : public Controller {
    Q_OBJECT
public:
    DressMineLogic();
    void onInit() override;
    void onClose() override;
    QCoro::Task<void> initData();

    const std::optional<MineSkinModel>& wardrobe() const { return _wardrobe; }
    const QList<Skins>& rows() const { return _rows; }
    // The style and colour this page marks: the last tapped while its save runs, else the one in
    // force (the profile's until a save answered true).
    const QString& style() const { return _tappedStyle ? *_tappedStyle : _style; }
    const QString& vipColor() const { return _tappedColour ? *_tappedColour : _vipColor; }
    bool saving() const { return _saving; }

    void setJobTitle(const QString& title);
    QCoro::Task<bool> setStyle(QString value);
    QCoro::Task<bool> setVipColor(QString value);

private:
    QCoro::Task<bool> saveVipSetting(bool style, QString value);

    std::optional<MineSkinModel> _wardrobe;
    QList<Skins> _rows;
    QString _style;
    QString _vipColor;
    std::optional<QString> _tappedStyle, _tappedColour; // marked, not yet taken by the server
    bool _saving = false;
    EventSubscription _subscription;
};

class DressMineView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineView(DressMineLogic* logic, QWidget* parent = nullptr);

private:
    void rebuild();
    QPointer<DressMineLogic> _logic;
    QVBoxLayout* _column;
};

} // namespace kavri
