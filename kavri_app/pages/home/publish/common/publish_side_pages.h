#pragma once
// The side pages the publishing forms open: the tag manager and the visibility chooser.
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace kavri {

// The tag manager: hands back the chosen tags and whether the history was cleared.
void openTagManager(QWidget* context, const QStringList& recommended, const QStringList& history,
                    const QStringList& chosen, std::function<void(QStringList, bool)> onDone);
// The visibility chooser with the sponsor area; hands back {"type", "isTipping", "tipping"}.
void openVisibilityChooser(QWidget* context, const QString& viewType, bool offerTipping,
                           const QVariant& tipping, bool isOldTipping,
                           std::function<void(QVariantMap)> onDone);

} // namespace kavri
