#pragma once
// One topic: the header (cover or the kind-coloured block, name, followers, follow, OC link,
// sub-topic chips, description, manager and counts) folding away under its bar, the tab bar
// pinned under it, the feeds of its tabs, the clock-in and publish buttons over them and the role
// sheet behind the bar's "more" button.
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/folding_page.h"
#include "kavri_app/component/widgets/layouts_by_width.h"

#include <QPointer>
#include <functional>

class QLabel;

namespace kavri {

class TopicDetailController;

// The role sheet's entry: its label, the pending count under it ("" for none) and its action.
struct TopicSheetEntry {
    QString label;
    QString pending;
    std::function<void()> act;
};

// A topic's description: at most five lines and "展开" while folded, the whole text and "收起" open.
class TopicDescription final : public QWidget {
public:
    TopicDescription(const QString& text, bool open, std::function<void()> onToggle, QWidget* parent);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    bool overflows(int w) const;
    QString toggleText() const { return _open ? QStringLiteral("收起") : QStringLiteral("展开"); }
    // The characters measured in all, at every width.
    qint64 charactersMeasured() const { return _measured; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Count {
        int width = 0;
        int lines = 0;
        // How much of the text is measured and drawn at this width.
        qsizetype head = 0;
    };
    const Count& countAt(int w) const;

    QString _text;
    bool _open;
    std::function<void()> _onToggle;
    mutable LayoutsByWidth<Count> _counts;
    mutable qint64 _measured = 0;
};

class TopicDetailPage final : public FoldingPage {
    Q_OBJECT
public:
    explicit TopicDetailPage(TopicDetailController* controller, QWidget* parent = nullptr);

    TopicDetailController* controller() const { return _c; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    QWidget* feed(int index) const;
    QWidget* clockInButton() const { return _clockIn; }
    QWidget* publishButton() const { return _publish; }
    QWidget* actButton(const QString& label) const;

    // The role sheet's entries for the header loaded now (the close action runs first).
    QList<TopicSheetEntry> sheetEntries();
    void openRoleSheet();
    void openPublish();
    // The editor with the topic's arguments; reloads the header when it answers "编辑成功".
    void toEdit(const QVariantMap& arguments);
    void selectTab(int index);

protected:
    void placeOverlays() override;

private:
    void rebuild();
    void rebuildHeader();
    void rebuildTabs();
    void rebuildFeeds();
    void showPage();
    void showActButtons();
    void showPublishColour();
    QWidget* buildHeaderColumn();
    QWidget* buildFollowButton(bool rounded);
    QWidget* buildPostFeed(bool hot);
    QWidget* buildWorksFeed();
    QWidget* buildStoriesFeed();
    QWidget* buildGoodsFeed();
    QWidget* buildActivitiesFeed();

    QPointer<TopicDetailController> _c;
    QWidget* _tabBar = nullptr;
    QList<QLabel*> _tabLabels;
    QWidget* _indicator = nullptr;
    QWidget* _clockIn = nullptr;
    PillButton* _publish = nullptr;
    QList<PillButton*> _actButtons;
    bool _feedsMade = false;
};

} // namespace kavri
