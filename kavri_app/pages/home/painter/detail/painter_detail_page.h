#pragma once
// A creator's home page: the header in the layout the member's skin asks for (default, left or
// top), the support bar of sponsorships and crowdfunding, folding away under a bar whose folded
// title shows the small avatar, the name and the follow button; the tab bar pinned under it and the
// tab pages (posts, works, collections, goods, reviews), each the black-list placeholder while the
// creator is on the member's black list; and the more and share sheets behind the bar's button.
#include "kavri_app/component/widgets/folding_page.h"

#include <QPointer>
#include <functional>

class QLabel;

namespace kavri {

class PainterDetailController;

// An entry of the more sheet: its label and what it does (the sheet closes first).
struct PainterSheetEntry {
    QString label;
    std::function<void()> act;
};

class PainterDetailPage final : public FoldingPage {
    Q_OBJECT
public:
    explicit PainterDetailPage(PainterDetailController* controller, QWidget* parent = nullptr);

    PainterDetailController* controller() const { return _c; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    // The page of tab `index`; null before the record arrived.
    QWidget* tabPage(int index) const;
    void selectTab(int index);

    // The "私信" button: the quiz prompt while the member has not passed it, else the chat.
    void tapMessage();
    // The more sheet's entries for the record loaded now, and the sheets themselves.
    QList<PainterSheetEntry> moreEntries();
    void openMoreSheet();
    void openShareSheet();
    // The black-list entry's confirmation and what follows it.
    void confirmAddBlack();

private:
    void rebuild();
    void rebuildHeader();
    void rebuildTabs();
    void rebuildPages();
    void showPage();
    QWidget* buildHeaderColumn();
    QWidget* buildPage(const QString& title);

    QPointer<PainterDetailController> _c;
    QWidget* _tabBar = nullptr;
    QList<QLabel*> _tabLabels;
    QWidget* _indicator = nullptr;
    QString _pagesMadeFor; // the titles and black-list mark the pages were built for
};

} // namespace kavri
