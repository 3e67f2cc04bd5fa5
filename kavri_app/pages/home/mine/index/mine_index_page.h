#pragma once
// The personal tab: the member's header, counters, VIP card, the eight tiles with their red
// dots, the donation and crowdfunding summaries, the entries and the invitation banner. It owns
// no data: it follows its controller, and an update builds again only the parts whose shown
// values changed (the member's answers arrive one after another while the tab opens).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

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
    // The parts of the body below its app bar, in their order.
    enum class Part { header, counters, vip, menu, summaries, entries };
    static constexpr int kPartCount = 6;

    void rebuild();
    // Everything the part shows from the controller, as one text: equal texts, equal parts.
    QString partKey(Part part) const;
    QWidget* buildPart(Part part);
    // The colours and the mode every part is drawn in.
    QString lookKey() const;
    QString bannerKey() const;
    void rebuildBanner();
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
    // The body as last built: its look, and each part with the key it was built from.
    QPointer<QWidget> _body;
    QString _look;
    struct Built {
        QString key;
        QWidget* widget = nullptr;
    };
    Built _parts[kPartCount];
    std::optional<QString> _bannerKey;
};

} // namespace kavri
