#include "kavri_app/desktop/platform/desktop_image_file_dialog.h"

#include "kavri_app/platform/platform_folders.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kavri {

QString DesktopImageFileDialog::startFolder() {
    const QString pictures = platformFolders().pictures();
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

QStringList DesktopImageFileDialog::openImages(bool multiple) {
    const QString filter = QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.avif)");
    QWidget* parent = QApplication::activeWindow();
    const QString folder = startFolder();
    if (multiple)
        return QFileDialog::getOpenFileNames(parent, QStringLiteral("选择图片"), folder, filter);
    const QString one = QFileDialog::getOpenFileName(parent, QStringLiteral("选择图片"), folder, filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

} // namespace kavri
