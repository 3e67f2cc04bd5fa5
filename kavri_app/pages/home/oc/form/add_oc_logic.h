#pragma once
// The OC editor "/oc/add_oc": create a character, or change one of the member's own, and send
// it whole with SAVEOC. Opened without arguments it creates; with the OC detail page's form map
// (taken once from the edit slot, else the route arguments) it edits, and then also takes the
// race, job and birthday hide flags of the map, so saving an edit never publishes a field the
// owner had hidden.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/request_save_oc_data.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace kavri {

// What the avatar tile shows while its upload runs.
inline const QString kOcUploadingFace = QStringLiteral("assets/2024/upload.gif");

// Removes every "_" from a typed or pasted text; the caret then stands at the end. Text without
// one comes back as it was, caret included.
struct EditedText {
    QString text;
    int cursor = 0;
};
EditedText withoutUnderscores(const QString& text, int cursor);

// "2024-3-5": year, month and day without leading zeros.
QString ocBirthdayText(int year, int month, int day);

// Opens the section editor with `profile` and yields the edited section, or nothing when it was
// left unconfirmed.
QCoro::Task<std::optional<Profile>> editOCProfile(std::optional<Profile> profile);

class AddOCLogic final : public Controller {
    Q_OBJECT
public:
    explicit AddOCLogic(const RouteInfo& route = {});

    bool isCreate() const { return _isCreate; }
    QString title() const;     // "创建OC" or "编辑资料"
    QString saveLabel() const; // "发布" or "保存"
    const QString& faceUrl() const { return _faceUrl; }
    const QString& face() const { return _face; }
    const QString& name() const { return _name; }
    const QString& gender() const { return _gender; }
    const QString& race() const { return _race; }
    const QString& job() const { return _job; }
    const QString& age() const { return _age; }
    const QString& birthday() const { return _birthday; }
    const QString& isAgeHide() const { return _isAgeHide; }
    const QString& isRaceHide() const { return _isRaceHide; }
    const QString& isJobHide() const { return _isJobHide; }
    const QString& isBirthdayHide() const { return _isBirthdayHide; }
    const QList<Profile>& profiles() const { return _profiles; }
    bool isSubmitting() const { return _submitting; }
    // The six rows of the base card, e.g. "年龄：保密".
    QStringList baseRows() const;

    void setName(const QString& name);
    void setAge(const QString& age, const QString& hide);
    void setGender(const QString& gender);
    void setRace(const QString& race, const QString& hide);
    void setJob(const QString& job, const QString& hide);
    void setBirthday(const QString& birthday, const QString& hide);

    QCoro::Task<void> editProfile(std::optional<int> index = std::nullopt,
                                  std::optional<Profile> oldFile = std::nullopt);
    // A section the editor handed back: appended without an index, replacing with one inside
    // the list, dropped with one past it.
    void applyProfile(const Profile& profile, std::optional<int> index);
    void removeProfile(int index);
    void doSort(int oldIndex, int newIndex);

    // Pick, cut square, upload.
    QCoro::Task<void> packImage();
    QCoro::Task<void> uploadFile(QByteArray bytes, QString suffix);
    // The checks, then SAVEOC; true when the server took it (and the page was closed).
    QCoro::Task<bool> saveOC(const QWidget* context);

    RequestSaveOCData request() const;

private:
    QString _faceUrl;
    QString _name;
    QString _face;
    QString _gender;
    QString _race;
    QString _job;
    QString _age;
    QString _birthday;
    QString _isAgeHide = QStringLiteral("0");
    QString _isJobHide = QStringLiteral("0");
    QString _isRaceHide = QStringLiteral("0");
    QString _isBirthdayHide = QStringLiteral("0");
    std::optional<QString> _id;
    QList<Profile> _profiles;
    bool _isCreate = true;
    bool _submitting = false;
};

// The section editor "/oc/add_oc/edit_oc_information": a title, a description and up to nine
// pictures, uploaded as they are picked. Its confirm hands back a new section; leaving hands
// back nothing, so the caller's section stays as it was.
class UploadSlots;
class EditOCInformationLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int maxImages = 9;
    explicit EditOCInformationLogic(const RouteInfo& route = {});
    void onClose() override;

    UploadSlots* images() const { return _images; }
    const QString& title() const { return _title; }
    const QString& describe() const { return _describe; }
    void setTitle(const QString& title) { _title = title; }
    void setDescribe(const QString& describe) { _describe = describe; }
    // Adds picked files, the first ones as many as there are free places.
    void addPicked(const QStringList& files);
    QCoro::Task<void> pickMultiImage();
    int remaining() const;
    // "确认": refused with "等待图片上传" while a picture uploads; failed pictures are left out.
    bool confirm(const QWidget* context);
    Profile profile() const;

private:
    UploadSlots* _images;
    QString _title;
    QString _describe;
    bool _launched = false; // opened into a column by editOCProfile
};

} // namespace kavri

Q_DECLARE_METATYPE(kavri::Profile)
