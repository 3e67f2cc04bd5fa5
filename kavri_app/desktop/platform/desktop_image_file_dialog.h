#pragma once
#include "kavri_app/platform/image_file_dialog.h"

#include <QString>

namespace kavri {

// The system's open-file dialog, showing image files only.
class DesktopImageFileDialog final : public ImageFileDialog {
public:
    QStringList openImages(bool multiple) override;

    // Where the dialog opens: the user's Pictures folder when there is one, else the home folder.
    static QString startFolder();
};

} // namespace kavri
