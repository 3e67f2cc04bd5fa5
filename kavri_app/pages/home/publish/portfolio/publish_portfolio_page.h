#pragma once
// "/publish/portfolio": the tabs "插画" (the artwork form) and "漫画" (the member's comic series,
// the way to a new series and to a series' next chapter).
#include "kavri_app/component/logic/comic_collection_logic.h"
#include "kavri_app/pages/home/publish/portfolio/publish_illustration_logic.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace kavri {

class TabStrip;
class WorkFormView;

// The comic tab over the "publish" ComicCollectionLogic.
class PublishComicView final : public QWidget {
    Q_OBJECT
public:
    explicit PublishComicView(ComicCollectionLogic* logic, QWidget* parent = nullptr);
    QPushButton* newComicButton() const { return _newComic; }
    // Opens the series creation and reloads the list from page 1 when it closes.
    void createComic();
    static void openChapter(const MangaCollectionModel& series);

private:
    static QCoro::Task<void> create(QPointer<PublishComicView> self);
    QPointer<ComicCollectionLogic> _logic;
    QPushButton* _newComic;
};

class PublishPortfolioPage final : public QWidget {
    Q_OBJECT
public:
    explicit PublishPortfolioPage(PublishPortfolioController* controller, QWidget* parent = nullptr);
    TabStrip* tabs() const { return _tabs; }
    WorkFormView* illustration() const { return _form; }
    PublishComicView* comics() const { return _comics; }
    QStackedWidget* body() const { return _body; }

private:
    QPointer<PublishPortfolioController> _controller;
    TabStrip* _tabs;
    QStackedWidget* _body;
    WorkFormView* _form;
    PublishComicView* _comics;
};

} // namespace kavri
