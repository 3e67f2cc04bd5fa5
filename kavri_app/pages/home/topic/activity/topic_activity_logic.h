#pragma once
// A topic manager's activities: the list with its deletion, and the editor of one activity (cover,
// texts, pictures, dates, state, result pictures and the clock-in rules of an ordinary one).
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QSet>
#include <memory>

namespace kavri {

class TopicActivityManagementLogic final : public Controller {
    Q_OBJECT
public:
    TopicActivityManagementLogic(QString id, QString timeTag)
        : _id(std::move(id)), _timeTag(std::move(timeTag)) {}
    static std::unique_ptr<TopicActivityManagementLogic> fromRoute(const RouteInfo& route);
    // "TopicActivityLogic" + topic id + time tag: the page's activity list.
    static QString listTagFor(const QString& id, const QString& timeTag);
    QString listTag() const { return listTagFor(_id, _timeTag); }

    const QString& id() const { return _id; }
    const QString& timeTag() const { return _timeTag; }
    bool removing(const QString& activityId) const { return _removing.contains(activityId); }

    // What the editor of this activity is opened with.
    static QVariantMap editArguments(const QString& tid, const ActivityListModel& activity);
    // A server time as a local date "yyyy-MM-dd": a count of seconds, or a date text kept as its
    // date; "" for anything else.
    static QString timeToYMD(const QString& value);

    // Answers whether the server removed it; only then is it announced and the list reloaded.
    QCoro::Task<bool> remove(QString activityId);

private:
    static QCoro::Task<bool> removeOne(QPointer<TopicActivityManagementLogic> self, QString activityId);

    QString _id;
    QString _timeTag;
    QSet<QString> _removing;
};

struct ActivityCheckIn {
    QString day;          // days one clock-in lasts
    QString frequency;    // entries one clock-in needs
    QString total;        // clock-ins during the activity
    QString replaceTotal; // make-up clock-ins allowed
};

class TopicCreateActivityLogic final : public Controller {
    Q_OBJECT
public:
    TopicCreateActivityLogic(QMap<QString, QString> parameters, QVariantMap arguments);
    static std::unique_ptr<TopicCreateActivityLogic> fromRoute(const RouteInfo& route);
    static constexpr int kMaxPictures = 9;
    static constexpr int kTitleMax = 22;
    static constexpr int kDescriptionMax = 100;

    void onInit() override;
    QCoro::Task<void> getInfo();

    const QString& tid() const { return _tid; }
    const QString& aid() const { return _aid; }
    const QString& banner() const { return _banner; }
    const QString& state() const { return _state; }
    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    int titleLength() const { return int(characterCount(_title)); }
    int descriptionLength() const { return int(characterCount(_description)); }
    const QString& startDay() const { return _startDay; }
    const QString& endDay() const { return _endDay; }
    bool isCheckIn() const { return _isCheckIn; }
    const ActivityCheckIn& checkIn() const { return _checkIn; }
    const QString& groupId() const { return _groupId; }
    UploadSlots* detailImages() const { return _detail; }
    UploadSlots* resultImages() const { return _result; }
    bool coverUploading() const { return _coverUploading; }
    bool saving() const { return _saving; }
    int infoLoads() const { return _infoLoads; }

    // The end shown and sent: picked, or with clock-in on the start plus day × frequency days.
    QString showEndDay() const;
    static QString endDayOf(const QString& startDay, const QString& day, const QString& frequency);
    // "yyyy-M-d" without leading zeros.
    static QString dayText(const QDate& date);
    // The choices of a clock-in picker: "1天" … "30天", or from "0" when zero is allowed.
    static QStringList pickerChoices(const QString& unit, bool zero);

    void setTitle(const QString& text);
    void setDescription(const QString& text);
    void setIsClockIn();
    void setStartDay(const QString& day);
    void setEndDay(const QString& day);
    void setState(const QString& state);
    void setCheckInDay(const QString& v);
    void setCheckInFreq(const QString& v);
    void setCheckInTotal(const QString& v);
    void setCheckInReplaceTotal(const QString& v);
    void setBanner(const QString& storedPath);

    QCoro::Task<void> packBanner();
    QCoro::Task<void> upLoadCover(QString path);
    // Picks several pictures and appends up to the free places; the rest are ignored.
    QCoro::Task<void> addDetailImage();
    QCoro::Task<void> addResultImage();
    int addPictures(UploadSlots* pictures, const QStringList& paths);
    void removeDetailImage(int index);
    void removeResultImage(int index);

    // What "保存" sends, as the form stands.
    QVariantMap saveFields() const;
    // The first check that fails, as its toast; empty when the form may be sent.
    QString refusal() const;
    QCoro::Task<bool> save();

Q_SIGNALS:
    void saved();

private:
    static QCoro::Task<void> loadInfo(QPointer<TopicCreateActivityLogic> self);
    static QCoro::Task<void> storeCover(QPointer<TopicCreateActivityLogic> self, QString path);
    static QCoro::Task<void> pickInto(QPointer<TopicCreateActivityLogic> self, bool result);
    static QCoro::Task<bool> send(QPointer<TopicCreateActivityLogic> self);

    QMap<QString, QString> _parameters;
    QVariantMap _arguments;
    QString _tid;
    QString _aid;
    QString _banner;
    QString _state = QStringLiteral("0");
    QString _title;
    QString _description;
    QString _startDay;
    QString _endDay;
    bool _isCheckIn = false;
    ActivityCheckIn _checkIn;
    QString _groupId = QStringLiteral("normal");
    UploadSlots* _detail;
    UploadSlots* _result;
    bool _coverUploading = false;
    bool _saving = false;
    int _infoLoads = 0;
};

} // namespace kavri
