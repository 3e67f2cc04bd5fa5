#pragma once
// The personal tab: the member's header, counters, VIP card, the eight tiles with their red
// dots, the donation and crowdfunding summaries, the entries and the invitation banner. It owns
// no data: it is rebuilt from its controller on every update.
#include <QPointer>
#include <QWidget>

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
    QWidget* buildBody();
    QWidget* buildHeader();
    QWidget* buildCounters();
    QWidget* buildVipCard();
    QWidget* buildMenu();
    QWidget* buildSummaries();
    QWidget* buildEntries();
    void placeFloating();

    QPointer<MineIndexController> _controller;
    QScrollArea* _scroll = nullptr;
    QWidget* _banner = nullptr;
    QString _backdropUrl;
};

} // namespace kavri
