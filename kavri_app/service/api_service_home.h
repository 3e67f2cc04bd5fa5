#pragma once
// Server commands of home counters and OC look-up (defined in api_service_home.cpp). A page of this domain
// includes this header alone and reaches the service with homeApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct InfoOcModel;
struct MessageNewEntity;
class UploadImageEntity;

class HomeApi : public virtual ApiCore {
public:
    // "MSGFLAG": unread counters, red dots, the home skin and the version record.
    QCoro::Task<std::optional<MessageNewEntity>> getMessageNewNum();

    QCoro::Task<std::optional<InfoOcModel>> infoOC(const QString& ocId);

    // Uploads a picture ("photo", "coverImg") from its bytes; onProgress hears the bytes sent.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> upload2Image(const QByteArray& bytes, const QString& fileName,
                                               const QString& kind,
                                               std::function<void(qint64, qint64)> onProgress = {}) {
        UploadForm form = uploadForm(fileName, kind);
        form.fileBytes = bytes;
        form.onProgress = std::move(onProgress);
        return requestClient().upload2<R>(std::move(form));
    }

    // Uploads a file ("video", "file" for voice clips) streamed from its path; onProgress hears
    // the bytes sent.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> uploadFile(const QString& path, const QString& fileName,
                                             const QString& kind,
                                             std::function<void(qint64, qint64)> onProgress = {}) {
        UploadForm form = uploadForm(fileName, kind);
        form.filePath = path;
        form.onProgress = std::move(onProgress);
        return requestClient().upload2<R>(std::move(form));
    }

    static UploadForm uploadForm(const QString& fileName, const QString& kind);
};

// The application's service, as this domain's commands.
HomeApi& homeApi();

} // namespace kavri
