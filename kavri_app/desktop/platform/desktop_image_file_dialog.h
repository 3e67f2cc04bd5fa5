#pragma once
#include "kavri_app/platform/image_file_dialog.h"

namespace kavri {

// The system's open-file dialog, showing image files only.
class DesktopImageFileDialog final : public ImageFileDialog {
public:
    QStringList openImages(bool multiple) override;
};

} // namespace kavri
