#pragma once
// The comic reader's logic: the opening chapter and the comic's chapter list, the cache of
// fetched chapters and their first comments, the chapter on screen and the moves between
// chapters, the offset of each chapter's list, the reading state it records, and the actions on
// a chapter (like, favourite, delete, comments). The screen follows it and calls it; several
// readers can be open at once, each under its own time tag.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/comic_detail_chapter_model.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/local_comic_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>

namespace kavri {

class ComicReaderLogic final : public Controller {
    Q_OBJECT
public:
    ComicReaderLogic(QString chapterId, QString timeTag);
    static std::unique_ptr<ComicReaderLogic> fromRoute(const RouteInfo& route);
    // How long a chapter change keeps further changes out.
    static constexpr int kNavigationLockMs = 500;

    const QString& timeTag() const { return _timeTag; }
    bool isLoaded() const { return _loaded; }
    bool isFullScreen() const { return _fullScreen; }
    int currentIndex() const { return _current; }
    const QList<MangeChapter>& chapterList() const { return _chapters; }
    int chapterCount() const { return int(_chapters.size()); }
    QString comicId() const { return _comicId.value_or(QString()); }
    const QString& isFaved() const { return _faved; }
    const std::optional<LocalComicEntity>& localEntity() const { return _local; }
    // The id of the chapter on screen; empty when there is none.
    QString chapterID() const;
    QString chapterIdAt(int index) const;
    // The cached record of a chapter, or of the one on screen.
    const ComicDetailChapterModel* chapterModel(const QString& chapterId) const;
    const ComicDetailChapterModel* currentChapter() const { return chapterModel(chapterID()); }
    bool isSelf() const;
    bool isFetching(const QString& chapterId) const { return _fetching.contains(chapterId); }
    bool isNavigating() const { return _navigating; }
    QList<CommentsListModel> comments(const QString& chapterId) const { return _comments.value(chapterId); }
    std::optional<QString> commentCount(const QString& chapterId) const;
    double scrollPosition(const QString& chapterId) const { return _offsets.value(chapterId, 0); }
    void saveScrollPosition(const QString& chapterId, double offset);

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    // A chapter not cached and not being fetched is fetched; `again` fetches a cached one anew.
    QCoro::Task<void> loadChapterModel(QString chapterId, bool again = false);
    QCoro::Task<void> nextChapter();
    QCoro::Task<void> forwardChapter();
    QCoro::Task<void> setIndexByID(QString chapterId);
    QCoro::Task<void> goToChapter(int index);
    QCoro::Task<bool> likeChapter();
    QCoro::Task<bool> doFavManga();
    QCoro::Task<bool> deleteChapter();
    // What the comment input sheet handed over, for the chapter on screen.
    QCoro::Task<bool> doComment(QVariantList mentions, QString content, std::optional<QString> voicePath,
                                QString repliedId);
    QCoro::Task<bool> doLikeComment(QString rid);
    QCoro::Task<bool> doDeleteComment(QString rid);
    void toggleFullScreen();

Q_SIGNALS:
    // The reader asks its screen to close (the opening chapter is gone, or its last chapter).
    void closeRequested();

private:
    QCoro::Task<void> loadComment(QString chapterId);
    void uploadHistory(const QString& comicId, const QString& chapterId);
    void preloadAdjacent(int index);
    void onEvent(const EventbusEntity& e);
    void releaseNavigation();

    QString _initChapterId;
    QString _timeTag;
    std::optional<QString> _comicId;
    QString _faved = QStringLiteral("0");
    std::optional<LocalComicEntity> _local;
    QList<MangeChapter> _chapters;
    int _current = 0;
    bool _fullScreen = true;
    bool _loaded = false;
    bool _navigating = false;
    QHash<QString, ComicDetailChapterModel> _models;
    QHash<QString, double> _offsets;
    QHash<QString, QList<CommentsListModel>> _comments;
    QHash<QString, QString> _counts;
    QSet<QString> _fetching;
    quint64 _loadGeneration = 0;
    EventSubscription _bus;
};

} // namespace kavri
