#pragma once
// The platform's file dialog, restricted to image files.
#include <QStringList>

namespace kavri {

class ImageFileDialog {
public:
    virtual ~ImageFileDialog() = default;
    // The chosen paths in the dialog's order; empty when the user cancels.
    virtual QStringList openImages(bool multiple) = 0;
};

// The registered dialog, or null (nothing can be picked without one).
ImageFileDialog* imageFileDialog();

} // namespace kavri
