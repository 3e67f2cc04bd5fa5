/*
 * Builds the local entry with id "0" that stands for wearing no title.
 */
#include "kavri_app/models/dress_job_title_model.h"

namespace kavri {

DressJobTitleModel DressJobTitleModel::none() {
    DressJobTitleModel r;
    r.id = QStringLiteral("0");
    r.Title = QStringLiteral("默认");
    r.Brief = QStringLiteral("取消称号");
    return r;
}

} // namespace kavri
