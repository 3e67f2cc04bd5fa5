#pragma once
// The report form ("举报"): one of eleven reasons, one to four pictures, an optional description,
// sent with REPORT. The route's "type", "id" and "toUid" say what is reported; "type" travels on
// unread as the report's "GroupId". One submission at a time; the report goes only when every
// picture arrived, so it never reaches the service without the proof it asks for.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QStringList>

namespace kavri {

class ComplaintsController final : public Controller {
    Q_OBJECT
public:
    static constexpr int maxImages = 4;
    explicit ComplaintsController(const RouteInfo& route = {});

    const QString pid;
    const QString type;
    const QString toUid;
    const QString& reason() const { return _reason; } // the chosen reason's title; "" until one is chosen
    const QString& description() const { return _description; } // what the description box holds
    const QStringList& pickedFiles() const { return _pickedFiles; }
    int freeSlots() const { return _freeSlots; }
    bool idle() const { return _idle; }
    const QStringList& uploaded() const {
        return _uploaded;
    } // the stored paths of the current submission's pictures

    // Reason title -> explanation ("" shows none), in the order shown.
    static const QList<QPair<QString, QString>>& reasons();

    void setReason(const QString& title);
    void setDescription(const QString& text);
    // Lets the user pick pictures; the first ones, as many as there are free slots, are kept.
    QCoro::Task<void> pickMultiImage();
    // Adds picked files as the picker would hand them over.
    void addPicked(const QStringList& files);
    void removeImage(int index);
    // "提交举报": the checks, then the submission; true when the service took the report.
    QCoro::Task<bool> doSaveComplaints();

    // The suffix a picture is uploaded under: the text after the last "." of the file's name
    // (the whole name without one), "png" for an empty or "null" one.
    static QString suffixOf(const QString& path);

Q_SIGNALS:
    // The report was taken: the page closes.
    void reported();

private:
    QString _reason;
    QString _description;
    QStringList _pickedFiles;
    int _freeSlots = maxImages;
    bool _idle = true;
    QStringList _uploaded;

    QCoro::Task<bool> submit();
};

} // namespace kavri
