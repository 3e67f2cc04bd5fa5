#pragma once
// "/publish/comic_anthology": a comic series made or edited (cover, name, brief, one to five
// categories, and when editing its visibility), saved with "SAVEGROUPS"; and the category sheet.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

struct CreateComicAnthologyState {
    QString name;
    QString brief;
    bool isEdit = false;
    std::optional<QString> anthologyId;
    QString groupKind = QStringLiteral("manga");
    QString coverPath;
    QString visibility = QStringLiteral("0"); // "0" everybody, "1" only the creator
    QStringList categories;
    int nameLength = 0;
};

class CreateComicAnthologyLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxCategories = 5;
    static inline const QString kSaving = QStringLiteral("saving");

    explicit CreateComicAnthologyLogic(QVariantMap arguments = {});

    void onInit() override;

    CreateComicAnthologyState& state() { return _state; }
    const CreateComicAnthologyState& state() const { return _state; }
    bool isSaving() const { return _saving; }
    bool isCoverUploading() const { return _coverUploading; }

    void setName(const QString& text);
    void setBrief(const QString& text) { _state.brief = text; }
    void setNameLength(int length);
    void setHide(const QString& visibility);
    // The visibility chooser's "1" (everybody) or "5" (only me); anything else changes nothing.
    void setViewTypeAnswer(const QString& type);
    void updateCate(const QStringList& categories);
    QCoro::Task<void> pickImageUpload();
    QCoro::Task<void> upLoadCover(QByteArray bytes);
    QVariantMap saveParams() const;
    // True once saved; the page has closed then (a new series opens its detail).
    QCoro::Task<bool> doSaveGroup();

private:
    static QCoro::Task<void> pick(QPointer<CreateComicAnthologyLogic> self);
    static QCoro::Task<void> upload(QPointer<CreateComicAnthologyLogic> self, QByteArray bytes);
    static QCoro::Task<bool> save(QPointer<CreateComicAnthologyLogic> self);

    QVariantMap _arguments;
    CreateComicAnthologyState _state;
    bool _saving = false;
    bool _coverUploading = false;
};

// The category sheet's controller: the names chosen so far (a copy of the page's) and all.
class ComicCateLogic final : public Controller {
    Q_OBJECT
public:
    explicit ComicCateLogic(QStringList chosen = {});
    void onInit() override;
    QCoro::Task<void> loadDate();
    void setSelection(const QString& name);
    const QStringList& chosen() const { return _chosen; }
    const QStringList& all() const { return _all; }

private:
    QStringList _chosen;
    QStringList _all;
};

} // namespace kavri
