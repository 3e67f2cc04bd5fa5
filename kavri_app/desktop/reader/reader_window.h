#pragma once
// Reader windows: a second process of this program that shows one piece of content.
//
// It is started with one launch argument, the JSON text {"type": "kavri-reader", "ref": {...}}.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

namespace kavri {

class ReaderWindow {
public:
    // Whether these launch arguments (the command line after the program name) make a reader window.
    static bool isCurrentEngineReader(const QStringList& arguments);
    // The "ref" object of the launch arguments, when there is one.
    static std::optional<QVariantMap> currentRef(const QStringList& arguments);
    // What a reader window needs to show documents: the preferences, the stored profile and
    // theme mode, a theme controller and the API service.
    static QCoro::Task<void> initDocumentServices();
    // The launch argument that opens a reader window on ref.
    static QString launchArgument(const QVariantMap& ref);
};

// The root view of a reader window.
class ReaderWindowApp final : public QWidget {
    Q_OBJECT
public:
    explicit ReaderWindowApp(std::optional<QVariantMap> ref, QWidget* parent = nullptr);
};

} // namespace kavri
