#pragma once
// One activity: its cover and profile (state, entry count, the sticker carousel, the web-page
// row) in a header that folds away, the tab bar pinned under it, the tabs (details, entries with
// their periods and order, the member's own entries, results) and the submit area.
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/folding_page.h"

#include <QPointer>

class QLabel;

namespace kavri {

class ActivitiesDetailController;
class Carousel;

class ActivitiesDetailPage final : public FoldingPage {
    Q_OBJECT
public:
    explicit ActivitiesDetailPage(ActivitiesDetailController* controller, QWidget* parent = nullptr);

    ActivitiesDetailController* controller() const { return _c; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    Carousel* stickerCarousel() const { return _stickers; }
    QWidget* webRow() const { return _webRow; }
    QWidget* submitArea() const { return _submit; }
    QList<PillButton*> submitButtons() const;
    QList<QWidget*> periodItems() const { return _periodItems; }
    QLabel* sortCaption() const;
    QWidget* entriesList() const { return _entriesList; }
    QWidget* mineList() const { return _mineList; }

    void selectTab(int index);
    void claimSticker(const QString& stickerId, const QString& stickerImage);
    // "投稿": the chooser of posts and works, or the works form at once.
    void submit();
    // The chooser sheet ("动态", "作品", "取消").
    void openChooser();
    void previewImage(int index, const QStringList& images);

protected:
    void placeOverlays() override;

private:
    void rebuild();
    void rebuildHeader();
    void rebuildTabs();
    void rebuildSubmit();
    void showSelection();
    void showSortRow();
    QWidget* buildProfile();
    QWidget* buildDetailsTab();
    QWidget* buildEntriesTab();
    QWidget* buildImagesTab(const QStringList& images, const QString& name);

    QPointer<ActivitiesDetailController> _c;
    QWidget* _tabBar = nullptr;
    QList<QLabel*> _tabLabels;
    QWidget* _indicator = nullptr;
    Carousel* _stickers = nullptr;
    QWidget* _webRow = nullptr;
    QWidget* _submit = nullptr;
    QList<QWidget*> _periodItems;
    SortRow _sort;
    QWidget* _entriesList = nullptr;
    QWidget* _mineList = nullptr;
    int _shownLoads = -1;
};

} // namespace kavri
