#pragma once
// The home page's "画师" section: creators in three lists, "热门", "关注" and "最新入驻"
// ("MEMBERSWITHPAINTER" by "sort"), each asked for the first time its page shows and only while a
// member is signed in. There is one such section in the program, so the lists' tags are fixed.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/painter_list_model.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace kavri {

class PainterIndexState final : public PagingState<PainterListModel> {};

class PainterIndexTabPageController final : public PagingController<PainterListModel, PainterIndexState> {
    Q_OBJECT
public:
    explicit PainterIndexTabPageController(QString sort);
    const QString& sort() const { return _sort; }
    // Loads the first page when a member is signed in.
    void onInit() override;

protected:
    std::unique_ptr<PainterIndexState> getState() override;
    QCoro::Task<std::optional<PagingData<PainterListModel>>> loadData() override;

private:
    QString _sort;
};

class PainterIndexController final : public Controller {
    Q_OBJECT
public:
    static const QStringList& titles();
    // "painter-list-" + the tab's index.
    static QString listTag(int index);
    static QString sortOf(int index);

    void onInit() override;
    int currentIndex() const { return _current; }
    // The list of tab `index`, made the first time it is asked for.
    PainterIndexTabPageController* list(int index) const;
    void jumpToPage(int index);
    void onPageChanged(int index) { jumpToPage(index); }

private:
    int _current = 0;
};

class PainterIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit PainterIndexPage(PainterIndexController* controller, QWidget* parent = nullptr);
    PainterIndexController* controller() const { return _c; }
    QList<QLabel*> tabLabels() const { return _labels; }
    // The list page of tab `index`, null until it first showed.
    QWidget* listPage(int index) const;

private:
    void showPage();

    QPointer<PainterIndexController> _c;
    QList<QLabel*> _labels;
    QStackedWidget* _stack = nullptr;
};

} // namespace kavri
