#pragma once
// The search pages: "/dress_search" (the search row, then nine tabs: the mixed waterfall of
// "全部" and a grid per kind) and "/dress/vip_mall/search" (the waterfall of members' items).
#include "kavri_app/component/list/item_layout.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_logic.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;

namespace kavri {

// The six-slot waterfall as a list layout: the items' kinds decide their spans and heights.
class DressWaterfallLayout final : public ItemLayout {
public:
    explicit DressWaterfallLayout(std::function<QStringList()> kinds) : _kinds(std::move(kinds)) {}
    double itemCrossExtent(double crossExtent) const override { return crossExtent; }
    bool placesByEarlierExtents() const override { return true; }
    void place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
               int from) const override;
    // How many times the positions were worked out (once per width and list).
    int layouts() const { return _layouts; }

private:
    std::function<QStringList()> _kinds;
    mutable QVector<QRectF> _cache;
    mutable QStringList _cachedKinds;
    mutable double _cachedWidth = -1;
    mutable int _layouts = 0;
};

// The list of one tab: a grid of the kind's cards, or the waterfall for "全部" and the
// membership search.
QWidget* buildDressSearchList(const QString& tag, bool waterfall);

class DressSearchView final : public QWidget {
    Q_OBJECT
public:
    explicit DressSearchView(DressSearchLogic* logic, QWidget* parent = nullptr);

private:
    void rebuild();
    QPointer<DressSearchLogic> _logic;
    QWidget* _tabs = nullptr;
    QStackedWidget* _pages = nullptr;
};

class VipMallSearchView final : public QWidget {
    Q_OBJECT
public:
    explicit VipMallSearchView(DressSearchItemLogic* logic, QWidget* parent = nullptr);

private:
    QPointer<DressSearchItemLogic> _logic;
};

} // namespace kavri
