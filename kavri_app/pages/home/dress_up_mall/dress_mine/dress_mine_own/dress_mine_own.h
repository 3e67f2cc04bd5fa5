#pragma once
// The member's own items of one kind ("/dress_mine/collection_own?cate="), the frames
// ("/dress_mine/collection_side_own") and the preview of a numbered frame
// ("/dress_mine/collection_side_change"). An item or the kind's default is picked and "保存"
// wears it (USEDSKIN); the default theme comes in two colourings that re-theme the application.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dress_frame_model.h"
#include "kavri_app/models/dress_mine_own_model.h"
#include "kavri_app/models/frame_model_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

namespace wardrobe {
class SaveBar;
}

// Opens the mall's category page on `kind`'s tab: the mall below when there is one (closing what
// lies above it), else the mall anew.
void openMallOnKind(const QString& kind);

class DressMineOwnLogic final : public Controller {
    Q_OBJECT
public:
    explicit DressMineOwnLogic(const RouteInfo& route);
    void onInit() override;
    QCoro::Task<void> loadData();

    const QString& cate() const { return _cate; }
    QString getAppbarTitle() const;
    void setCurrent(const QString& id);
    // A default theme card: the default, in that colouring.
    void setDefaultTheme(ThemeMode mode);
    // Whether the save bar shows: items owned, and a choice that differs from what is worn.
    bool showsSaveBar() const;
    QCoro::Task<bool> save();

    const QString& selectedId() const { return _selectedId; }
    const QString& wornId() const { return _wornId; }
    ThemeMode selectedMode() const { return _selectedMode; }
    ThemeMode modeInForce() const { return _modeInForce; }
    bool saving() const { return _saving; }
    const QList<OwnModelItem>& items() const { return _items; }

private:
    QString _cate;
    QString _selectedId = QStringLiteral("0");
    QString _wornId = QStringLiteral("0");
    ThemeMode _selectedMode;
    ThemeMode _modeInForce;
    bool _saving = false;
    QList<OwnModelItem> _items;
};

class DressMineOwnSideLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    void setCurrent(const QString& id);
    bool showsSaveBar() const { return !_items.isEmpty() && _selectedId != _wornId; }
    QCoro::Task<bool> save();

    const QString& selectedId() const { return _selectedId; }
    const QString& wornId() const { return _wornId; }
    bool saving() const { return _saving; }
    const QList<FrameModelItem>& items() const { return _items; }

private:
    QString _selectedId = QStringLiteral("0");
    QString _wornId = QStringLiteral("0");
    bool _saving = false;
    QList<FrameModelItem> _items;
};

class SideNumberChangeLogic final : public Controller {
    Q_OBJECT
public:
    explicit SideNumberChangeLogic(const RouteInfo& route);
    void onInit() override;
    QCoro::Task<void> loadData();
    const QString& pid() const { return _pid; }
    const QString& name() const { return _name; }
    const QString& url() const { return _url; }
    const QString& number() const { return _number; }
    const QStringList& ids() const { return _ids; }

private:
    QString _pid;
    QString _name;
    QString _url;
    QString _number;
    QStringList _ids;
};

class DressMineOwnView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineOwnView(DressMineOwnLogic* logic, QWidget* parent = nullptr);
    wardrobe::SaveBar* saveBar() const { return _save; }

private:
    void rebuild();
    QPointer<DressMineOwnLogic> _logic;
    QVBoxLayout* _column;
    wardrobe::SaveBar* _save;
};

class DressMineOwnSideBars final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineOwnSideBars(DressMineOwnSideLogic* logic, QWidget* parent = nullptr);
    wardrobe::SaveBar* saveBar() const { return _save; }

private:
    void rebuild();
    QPointer<DressMineOwnSideLogic> _logic;
    QVBoxLayout* _column;
    wardrobe::SaveBar* _save;
};

class SideNumberChangeView final : public QWidget {
    Q_OBJECT
public:
    explicit SideNumberChangeView(SideNumberChangeLogic* logic, QWidget* parent = nullptr);
};

} // namespace kavri
