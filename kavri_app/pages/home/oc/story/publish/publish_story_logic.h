#pragma once
// "/publish/story": writing a new story of an OC, or editing one (or a draft) handed over as
// {"title", "contents", "id"}. A draft keeps the editor open with its text; a publish closes the
// editor half a second after the server took it. One save at a time.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class PublishStoryLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int titleLimit = 30;
    static constexpr int contentsLimit = 5000;
    static constexpr int closeDelayMs = 500;
    static inline const QString publishState = QStringLiteral("2");
    static inline const QString draftState = QStringLiteral("10");

    explicit PublishStoryLogic(const RouteInfo& route = {});

    const QString& tagName() const { return _tagName; }
    const QString& ocID() const { return _ocID; }
    const std::optional<QString>& id() const { return _id; }
    const QString& viewType() const { return _viewType; }
    const QString& title() const { return _title; }
    const QString& contents() const { return _contents; }
    bool isSaving() const { return _saving; }

    // The fields' texts, held to their limits (never splitting a character); answers what the
    // field is to show.
    QString setTitle(const QString& text);
    QString setContents(const QString& text);
    // What the visibility chooser handed back: "1" or "5" other than the current one switches it.
    void applyViewType(const QVariant& chosen);

    QVariantMap saveParams(const QString& state) const;
    // Sends the story with `state` ("2" publishes, "10" keeps it as a draft); true when the
    // server took it.
    QCoro::Task<bool> saveOCStory(QString state = publishState);
    QCoro::Task<bool> draft() { return saveOCStory(draftState); }

private:
    QString _tagName;
    QString _ocID;
    std::optional<QString> _id;
    QString _viewType = QStringLiteral("1");
    QString _title;
    QString _contents;
    bool _saving = false;
};

} // namespace kavri
