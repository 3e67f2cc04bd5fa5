#pragma once
// "/publish/design": an OC outfit design of one of five kinds ("挂件", "气泡", "主题", "贴纸",
// "表情包"), new (route "type" and "ocId") or edited (route "gid", loaded with OCDESIGNEDITINFO).
// Every picture area is an UploadSlots model, so a finished upload fills its own tile, a failed
// one stays removable, and only finished pictures are counted, checked and sent; the save waits
// for every upload. The price is kept in fen. Tagged by id and time tag.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <optional>

namespace kavri {

class UploadSlots;

struct EmojiModel {
    QString name;
    QString image; // stored path
};

// The text after the last "." of a file name (the part after the last "/"); "png" when that is
// empty or "null".
QString designFileSuffix(const QString& path);

class PublishOCDesignLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kNameMax = 14;
    static constexpr int kDescriptionMax = 200;
    static constexpr int kDetailMax = 3;
    static constexpr int kEmojiMin = 8;
    static constexpr int kEmojiMax = 25;
    static constexpr int kLevelMax = 4;

    explicit PublishOCDesignLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;

    const QString& ocId() const { return _ocId; }
    const QString& type() const { return _type; }
    const QString& gid() const { return _gid; }
    const std::optional<QString>& proId() const { return _proId; }
    bool isEditing() const { return _proId.has_value() && !_proId->isEmpty(); }
    bool isSubmitted() const { return _submitted; }
    bool isSubmitting() const { return _submitting; }
    bool isLoading() const { return _loading; }
    const QString& name() const { return _name; }
    const QString& description() const { return _description; }
    const QString& filePath() const { return _filePath; }
    const QString& preSale() const { return _preSale; }
    const QString& isMAd() const { return _isMAd; }
    const QString& state() const { return _state; }
    Money price() const { return _price; }
    // The creator's share of the list price: half of it, rounded half up to the fen.
    Money income() const;
    static constexpr int kFeePercent = 50;
    int intimacyLevel() const { return _level; }
    // "max" at the top level, else the number.
    QString levelText() const;
    const QList<EmojiModel>& emojiImages() const { return _emoji; }

    UploadSlots* cover() const { return _cover; }
    UploadSlots* thumbnail() const { return _thumbnail; }
    UploadSlots* source() const { return _source; }
    UploadSlots* details() const { return _details; }

    // Which parts the kind shows.
    bool showsDetailStrip() const; // "表情包", "贴纸" and "主题"
    bool showsThumbnail() const;   // "气泡", "主题"
    bool showsEmoji() const;       // "表情包"
    bool showsSource() const;      // every kind but "表情包" and "主题"
    // The detail strip's add tile shows while it holds fewer than this.
    int detailAddBelow() const { return kDetailMax; }
    // The emoji grid: how many cells, and whether cell i is an add cell.
    static int emojiCellCount(int entries);

    void setName(const QString& name);
    void setDescription(const QString& description);
    void setFilePath(const QString& path) { _filePath = path; }
    void setPreSale(const QString& value);
    void setMAd(const QString& value);
    // The price sheet's text ("0" when emptied): a whole or decimal amount of yuan.
    void setPrice(const QString& text);
    void add();
    void reduce();
    void setEmojiList(const EmojiModel& entry);
    void removeEmoji(int index);

    // Picks one picture for an empty single area (cover, thumbnail, source).
    QCoro::Task<void> pickSingle(UploadSlots* area);
    // Picks up to the free detail places; extra files are ignored.
    QCoro::Task<void> addDetailImage();

    // The first check that fails, in the form's order, or nothing when the design may be sent.
    std::optional<QString> firstProblem() const;
    // The save's parameters.
    QVariantMap saveParameters() const;
    // Checks and sends; true when the server took it.
    QCoro::Task<bool> saveOCDesign();
    QCoro::Task<void> loadData();

private:
    static QCoro::Task<void> pickInto(QPointer<PublishOCDesignLogic> self, QPointer<UploadSlots> area,
                                      int limit);

    QString _ocId;
    QString _type;
    QString _gid;
    std::optional<QString> _proId;
    QString _name;
    QString _description;
    QString _filePath;
    QString _preSale = QStringLiteral("1");
    QString _isMAd = QStringLiteral("0");
    QString _state = QStringLiteral("1");
    Money _price;
    int _level = 1;
    QList<EmojiModel> _emoji;
    bool _submitted = false;
    bool _submitting = false;
    bool _loading = false;
    UploadSlots* _cover;
    UploadSlots* _thumbnail;
    UploadSlots* _source;
    UploadSlots* _details;
};

} // namespace kavri
