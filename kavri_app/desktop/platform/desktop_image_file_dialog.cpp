#include "kavri_app/desktop/platform/desktop_image_file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace kavri {

QStringList DesktopImageFileDialog::openImages(bool multiple) {
    const QString filter = QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.avif)");
    QWidget* parent = QApplication::activeWindow();
    if (multiple)
        return QFileDialog::getOpenFileNames(parent, QStringLiteral("选择图片"), QString(), filter);
    const QString one = QFileDialog::getOpenFileName(parent, QStringLiteral("选择图片"), QString(), filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

} // namespace kavri
