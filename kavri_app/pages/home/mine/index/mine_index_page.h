#pragma once
// The personal tab: the member's header, counters, VIP card, the eight tiles with their red
// dots, the donation and crowdfunding summaries, the entries and the invitation banner. It owns
// no data: it follows its controller. The body is built once per look; the member's answers,
// which arrive one after another while the tab opens, fill the texts, dots and pictures of the
// parts they change in place.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace kavri {

class MineIndexController;

class MineIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineIndexPage(MineIndexController* controller, QWidget* parent = nullptr);

    // The texts of the VIP card (title, detail, button), as shown.
    QStringList vipTexts() const;
    // The tiles' labels whose red dot shows.
    QStringList redDots() const;
    MineIndexController* controller() const { return _controller; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // Everything the part shows from the controller, as one text: equal texts, equal parts.
    QString avatarKey() const;
    QString medalKey() const;
    // The colours and the mode every part is drawn in.
    QString lookKey() const;
    QString bannerKey() const;
    void rebuildBanner();
    QWidget* buildBody();
    QWidget* buildBackdrop();
    QWidget* buildHeader();
    QWidget* buildAvatar() const;
    QWidget* buildMedal() const;
    QWidget* buildCounters();
    QWidget* buildVipCard();
    QWidget* buildMenu();
    QWidget* buildSummaries();
    QWidget* buildEntries();
    // The member's values into the parts built.
    void fill();
    void placeFloating();

    QPointer<MineIndexController> _controller;
    QScrollArea* _scroll = nullptr;
    QWidget* _banner = nullptr;
    QString _backdropUrl;
    // The body as last built, in its look, and the widgets the member's values fill.
    QPointer<QWidget> _body;
    QString _look;
    QWidget* _backdrop = nullptr;
    QString _memberId;
    QString _face;
    QWidget* _avatar = nullptr;
    QString _avatarKey;
    QWidget* _medal = nullptr;
    QString _medalKey;
    QLabel* _name = nullptr;
    QLabel* _counters[3] = {};
    QLabel* _vipTitle = nullptr;
    QLabel* _vipDetail = nullptr;
    QLabel* _vipButton = nullptr;
    QWidget* _dots[3] = {}; // bought, sold, plans
    QLabel* _summaryLines[2] = {};
    QHBoxLayout* _settingsRow = nullptr;
    QLabel* _upgrade = nullptr;
    std::optional<QString> _bannerKey;
};

} // namespace kavri
