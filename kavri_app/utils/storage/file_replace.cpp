/*
 * Renames through std::filesystem, whose error_code overload lets a failure, such as paths on
 * different filesystems, return false instead of throwing.
 */
#include "kavri_app/utils/storage/file_replace.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace kavri {

bool replaceFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                            error);
    return !error;
}

} // namespace kavri
