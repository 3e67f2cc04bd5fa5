#pragma once
// "/dress_main": the home and the category browser in one stack over the bottom bar "首页",
// "分类", "我的". The category page is built on its first showing and kept.
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class DressMainView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMainView(DressMainLogic* logic, QWidget* parent = nullptr);
    QStackedWidget* stack() const { return _stack; }

private:
    void rebuild();

    QPointer<DressMainLogic> _logic;
    QStackedWidget* _stack;
    QWidget* _classify = nullptr;
    QWidget* _bar = nullptr;
};

} // namespace kavri
