/*
 * Holds the state of the report form and sends the report. Choosing a reason or changing the
 * pictures calls update(), from which the page redraws itself. doSaveComplaints() checks the form,
 * blocks a second submission and leaves the work to submit(), which uploads the pictures one after
 * another and then sends the report with their stored paths. Both coroutines can outlive the
 * controller, so they check a guarded pointer after an await before touching members again.
 */
#include "kavri_app/pages/home/complaints/complaints_controller.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"

#include <QFile>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

namespace kavri {

ComplaintsController::ComplaintsController(const RouteInfo& route)
    : pid(routeParameter(route, QStringLiteral("id"))), type(routeParameter(route, QStringLiteral("type"))),
      toUid(routeParameter(route, QStringLiteral("toUid"))) {}

const QList<QPair<QString, QString>>& ComplaintsController::reasons() {
    // The title is also the key: setReason() stores it and the page compares it to find the chosen
    // row, so two equal titles would both show as chosen.
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("垃圾广告"), QStringLiteral("垃圾广告营销，组织、雇佣、招募网络水军等")},
        {QStringLiteral("色情低俗或血腥暴力等"), QString()},
        {QStringLiteral("辱骂攻击"), QStringLiteral("辱骂攻击他人，诱导或号召诋毁他人")},
        {QStringLiteral("不实信息"), QStringLiteral("科学不实、编造经历、社会谣言、其他")},
        {QStringLiteral("侵犯权益"), QStringLiteral("侵害个人权益或侵害企业权益")},
        {QStringLiteral("不良价值导向"), QStringLiteral("不当言论、分裂主义、侮辱英烈、历史虚无")},
        {QStringLiteral("AI、盗图、抄袭等图像侵权"), QString()},
        {QStringLiteral("发送诈骗信息"), QStringLiteral("发送来源不明的二维码等")},
        {QStringLiteral("引流站外平台"), QStringLiteral("提供站外信息及联系方式，引导站外交易等")},
        {QStringLiteral("恶意骚扰行为"), QStringLiteral("通过评论、私信方式对用户进行持续骚扰等")},
        {QStringLiteral("其他违规行为"), QString()},
    };
    return table;
}

void ComplaintsController::setReason(const QString& title) {
    _reason = title;
    update();
}

void ComplaintsController::setDescription(const QString& text) {
    // There is no update() here. The text comes from the box that already shows it, and a redraw
    // would remake the reason rows and picture tiles at each keystroke.
    _description = text;
}

QCoro::Task<void> ComplaintsController::pickMultiImage() {
    if (_freeSlots <= 0) {
        feedback().toast(QStringLiteral("最多上传4张图片"), ToastKind::Success);
        co_return;
    }
    const QPointer<ComplaintsController> self(this);
    const std::optional<QStringList> files = co_await ImageUtil::pickMultiImage();
    if (self && files)
        self->addPicked(*files);
}

void ComplaintsController::addPicked(const QStringList& files) {
    // With three pictures held and one slot free, picking three more keeps the first of them. The
    // lower bound of 0 matters because mid() takes a length of -1 as "all the rest".
    _pickedFiles += files.mid(0, std::max(0, _freeSlots));
    _freeSlots = maxImages - int(_pickedFiles.size());
    update();
}

void ComplaintsController::removeImage(int index) {
    if (index < 0 || index >= _pickedFiles.size())
        return;
    _pickedFiles.removeAt(index);
    _freeSlots = maxImages - int(_pickedFiles.size());
    update();
}

QString ComplaintsController::suffixOf(const QString& path) {
    // The file name is cut out first, so a dot in a folder name does not count: "/a/b.c/photo"
    // gives "photo", "/a/photo.JPG" gives "JPG", and "/a/photo." ends as "png".
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? name : name.mid(dot + 1);
    return suffix.isEmpty() || suffix == u"null" ? QStringLiteral("png") : suffix;
}

QCoro::Task<bool> ComplaintsController::doSaveComplaints() {
    if (_reason.isEmpty()) {
        feedback().toast(QStringLiteral("请选择举报理由"), ToastKind::Plain);
        co_return false;
    }
    if (_pickedFiles.isEmpty()) {
        feedback().toast(QStringLiteral("必须上传举报图片"), ToastKind::Plain);
        co_return false;
    }
    if (!_idle)
        co_return false; // a submission is on its way
    const QPointer<ComplaintsController> self(this);
    _idle = false;
    update();
    const bool ok = co_await submit();
    if (!self)
        co_return ok;
    // Reset after a failure too, so the user can try again with the reason, text and pictures
    // still in place. It comes before reported(), because the page closes on that signal.
    self->_idle = true;
    self->update();
    if (ok)
        Q_EMIT self->reported();
    co_return ok;
}

QCoro::Task<bool> ComplaintsController::submit() {
    const QPointer<ComplaintsController> self(this);
    // Stays empty until all the pictures have arrived; a submission that fails midway leaves no
    // partial list behind.
    _uploaded.clear();
    // The files as they stood when "提交举报" was tapped.
    const QStringList files = _pickedFiles;
    QStringList stored;
    for (const QString& file : files) {
        QFile in(file);
        QByteArray bytes;
        if (in.open(QIODevice::ReadOnly))
            bytes = in.readAll();
        SinglePictureOptions options;
        options.encode = PictureEncode::asPicked;
        options.suffix = suffixOf(file);
        options.stemTail = QStringLiteral("-");
        auto sending = uploadSinglePicture(bytes, std::move(options));
        const SingleUpload sent = co_await std::move(sending);
        // Up to this check the loop uses only locals, so a form closed during an upload ends the
        // submission without touching the controller.
        if (!self)
            co_return false;
        // No answer and an answer without a path both become an empty string and share one failure
        // branch. If the second of three pictures fails, the third is not sent, and neither is the
        // report.
        const QString uri = sent.answer ? sent.answer->uri.value_or(QString()) : QString();
        if (uri.isEmpty()) {
            feedback().toast(QStringLiteral("举报图片上传失败，请重试"), ToastKind::Error);
            co_return false;
        }
        stored << uri;
    }
    self->_uploaded = stored;
    QVariantList images;
    for (const QString& uri : stored)
        images << uri;
    // The pictures are those held when the submission began, but the reason and description are
    // read now, after the uploads.
    QVariantMap report;
    report.insert(QStringLiteral("EId"), self->pid);
    report.insert(QStringLiteral("GroupId"), self->type);
    report.insert(QStringLiteral("ReMemberId"), self->toUid);
    report.insert(QStringLiteral("Text"), self->_reason);
    report.insert(QStringLiteral("Type"), self->_description);
    report.insert(QStringLiteral("Images"), images);
    const std::optional<bool> taken = co_await dynamicApi().doSaveComplaints(report);
    // No answer and a refusal count the same. From here on no member is used, so the controller
    // need not still exist.
    if (!taken || !*taken)
        co_return false;
    feedback().toast(QStringLiteral("操作成功,处理中..."), ToastKind::Success);
    co_return true;
}

} // namespace kavri

#include "moc_complaints_controller.cpp"
