#pragma once
// The full comment list of one comic chapter in two tabs, the newest ("最新") and the most liked
// ("最热"). Comments are liked, answered, deleted and reported through their cards; new top-level
// comments are written in the reader.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/comments_list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;

namespace kavri {

class ComicCommentsListState final : public PagingState<CommentsListModel> {};

// One tab's comments of the chapter, in the server's order `sort` ("new" or "hot").
class ComicCommentsListLogic final : public PagingController<CommentsListModel, ComicCommentsListState> {
    Q_OBJECT
public:
    ComicCommentsListLogic(QString chapterId, QString sort);
    static QString tagFor(const QString& sort) { return QStringLiteral("ComicCommentsListLogic_") + sort; }
    const QString& sort() const { return _sort; }

    void onInit() override;

protected:
    std::unique_ptr<ComicCommentsListState> getState() override;
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    QString _did;
    QString _sort;
};

class ComicCommentLogic final : public Controller {
    Q_OBJECT
public:
    ComicCommentLogic(QString authorUid, QString chapterId);
    const QString& authorUid() const { return _authorUid; }
    const QString& chapterID() const { return _chapterId; }
    int tab() const { return _tab; }
    void setTab(int index);

    // A reply to `rid` from the input sheet; the lists show it after their next refresh.
    QCoro::Task<bool> doComment(QVariantList mentions, QString content, std::optional<QString> voicePath,
                                QString rid);
    QCoro::Task<bool> doDeleteComment(QString rid);
    QCoro::Task<bool> doLikeComment(QString rid);

private:
    QString _authorUid;
    QString _chapterId;
    int _tab = 0;
};

class ComicCommentView final : public QWidget {
    Q_OBJECT
public:
    explicit ComicCommentView(ComicCommentLogic* logic, QWidget* parent = nullptr);
    QList<QLabel*> tabLabels() const { return _tabs; }
    QStackedWidget* pages() const { return _pages; }
    void openReply(const QString& rid, const QString& name);

private:
    void rebuild();
    QPointer<ComicCommentLogic> _c;
    QList<QLabel*> _tabs;
    QStackedWidget* _pages;
};

} // namespace kavri
