#pragma once
// The member's stickers: "贴纸库" ("/dress_mine/sticker"), the collected stickers to look at, and
// "选择头像" ("/dress_mine/sticker_face"), the sticker avatars, one of which (or none) is saved as
// the one in use (SAVESTICKERFACE); a save announces ("mine", "doRefresh", "1") and closes the page
// with the result true.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/mine_sticker_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace kavri {

class DressMineStickerLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    const std::optional<QList<MineStickerModel>>& list() const { return _list; }

private:
    std::optional<QList<MineStickerModel>> _list;
};

class DressMineStickerFaceLogic final : public Controller {
    Q_OBJECT
public:
    explicit DressMineStickerFaceLogic(const RouteInfo& route);
    void onInit() override;
    QCoro::Task<void> loadData();
    // A tap on an avatar: the chosen one is let go, another becomes the choice.
    void tap(const QString& sid);
    void setChosen(const QString& sid);
    QCoro::Task<bool> saveStickerFace();

    const QString& chosen() const { return _chosen; }
    const QString& form() const { return _form; }
    bool saving() const { return _saving; }
    const std::optional<QList<MineStickerModel>>& list() const { return _list; }

signals:
    // The save went through: the page closes with true.
    void saved();

private:
    QString _chosen;
    QString _form;
    bool _saving = false;
    std::optional<QList<MineStickerModel>> _list;
};

class DressMineStickerView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineStickerView(DressMineStickerLogic* logic, QWidget* parent = nullptr);

private:
    void rebuild();
    QPointer<DressMineStickerLogic> _logic;
    QVBoxLayout* _column;
};

class DressMineStickerFaceView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineStickerFaceView(DressMineStickerFaceLogic* logic, QWidget* parent = nullptr);
    QPushButton* saveButton() const { return _save; }

private:
    void rebuild();
    void leave();
    QPointer<DressMineStickerFaceLogic> _logic;
    QVBoxLayout* _column;
    QPushButton* _save;
};

} // namespace kavri
