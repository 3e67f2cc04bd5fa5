#pragma once
// The folding folder lists of the favourites and of the member's own works: the member's
// folders of one kind ("cate"), at most one open, and under an open folder its items, loaded
// twenty at a time the first time it opens and appended on "点击加载更多".
//
// The non-template part is what the folder view reads; FolderListController<Item> adds the
// items of one record type and how a folder page is asked for. Each folder page answer is kept
// under its own folder id, whatever was opened or reloaded meanwhile; an answer that belongs to
// a folder list fetched before the last reload is dropped, and a folder loads one page at a time.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/models/group_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <optional>

namespace kavri {

// A folder's paging: the next page to ask for, the page size and whether more pages exist.
struct FolderPaging {
    qint64 page = 1;
    int size = 20;
    bool more = false;
    bool operator==(const FolderPaging&) const = default;
};

class FolderListBase : public Controller {
    Q_OBJECT
public:
    explicit FolderListBase(QString cate, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    // The folders' kind on the wire ("dynamic-wish", "portfolio-wish", "goods-wish", "products").
    const QString& cate() const { return _cate; }
    const QList<GroupModel>& groups() const { return _groups; }
    bool isOpen(int index) const;
    bool isLoaded(const QString& gid) const { return _loaded.contains(gid); }
    std::optional<FolderPaging> paging(const QString& gid) const;
    bool hasMore(const QString& gid) const { return paging(gid).value_or(FolderPaging{}).more; }
    bool isLoading(const QString& gid) const { return _inFlight.contains(gid); }
    // Folder pages asked for so far (tests: a reopened folder asks nothing).
    int pageRequests() const { return _pageRequests; }

    // The folders again; every folder's paging and items are forgotten.
    QCoro::Task<void> pullData();
    // Opens the folder (closing any other, loading its first page unless it was loaded) or
    // closes it.
    void foldItem(int index);
    // The next page of the folder, appended, or the first page in place of its items.
    QCoro::Task<void> loadFolderPage(QString gid, bool append = false);
    // DELETEGROUPS, then "操作成功" and the folders again, only when the server took it.
    QCoro::Task<void> doDeleteGroup(QString gid);

protected:
    // Asks for one folder page and stores its items; answers whether more pages follow (from its
    // "total_pages", 1 when absent), or nothing when no answer came or it came too late.
    virtual QCoro::Task<std::optional<bool>> fetchFolderPage(qint64 page, QString gid, bool append) = 0;
    virtual void forgetItems() = 0;
    // Whether ("mine", "doGroup") reloads the folders; the posts tab's reload comes with the
    // others, so every tab follows an edit.
    virtual bool followsGroupEvents() const { return true; }
    // The "type" a folder is deleted as: its kind, but the own works groups go as "portfolio".
    virtual QString deleteType() const { return _cate; }
    void markLoaded(const QString& gid) { _loaded.insert(gid); }
    quint64 generation() const { return _generation; }

private:
    QCoro::Task<void> pullBody();

    QString _cate;
    QList<GroupModel> _groups;
    QHash<QString, FolderPaging> _paging;
    QSet<QString> _loaded;
    QSet<QString> _inFlight;
    EventSubscription _bus;
    quint64 _generation = 0;
    int _pageRequests = 0;
    bool _deleting = false;
};

template <class Item> class FolderListController : public FolderListBase {
public:
    using FolderListBase::FolderListBase;

    const QList<Item>& items(const QString& gid) const {
        static const QList<Item> none;
        const auto it = _items.constFind(gid);
        return it == _items.constEnd() ? none : *it;
    }
    QList<Item>* mutableItems(const QString& gid) {
        const auto it = _items.find(gid);
        return it == _items.end() ? nullptr : &*it;
    }

protected:
    // Asks the server for one page of the folder.
    virtual QCoro::Task<std::optional<PagingData<Item>>> askFolderPage(qint64 page, QString gid) = 0;
    // Prepares a page's items before they show (the works measure their pictures).
    virtual QCoro::Task<void> prepare(QList<Item>&) { co_return; }

    QCoro::Task<std::optional<bool>> fetchFolderPage(qint64 page, QString gid, bool append) override {
        const QPointer<FolderListBase> self(this);
        const quint64 asked = generation();
        std::optional<PagingData<Item>> answer = co_await askFolderPage(page, gid);
        if (!self || !answer || asked != generation())
            co_return std::nullopt;
        QList<Item> list = answer->list.value_or(QList<Item>());
        co_await prepare(list);
        if (!self || asked != generation())
            co_return std::nullopt;
        QList<Item>& held = _items[gid];
        if (append)
            held.append(list);
        else
            held = list;
        markLoaded(gid);
        const bool more = page < answer->totalPages.value_or(1);
        co_return more;
    }
    void forgetItems() override { _items.clear(); }

private:
    QHash<QString, QList<Item>> _items;
};

} // namespace kavri
