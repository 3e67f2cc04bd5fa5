#pragma once
// The design application ("装扮设计申请"), over the OC detail page it was opened from: the OC's
// design categories with what is left of each, the chosen type's notice (fetched once per type,
// again only after a failure), then the agreement, and on to the design form. The chosen type is
// the detail page's (OCDetailLogic::designName), so leaving by the back arrow keeps it.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/standardized_documents.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QGridLayout;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

namespace kavri {

class OCDetailLogic;

// The notice document of a design type ("10" to "14"), empty for any other type.
QString designNoticeId(const QString& type);

class OCDesignTypeSelectPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kAgreementId = "15";
    OCDesignTypeSelectPage(QString ocId, QString timeTag, PanelClose close, QWidget* parent = nullptr);

    bool onAgreementStep() const { return _agreementStep; }
    bool agreed() const { return _agreed; }
    QString chosenType() const;
    // The notice held for a document id, nothing until it arrived.
    std::optional<StandardizedDocuments> notice(const QString& id) const { return _notices.value(id); }
    const std::optional<StandardizedDocuments>& agreement() const { return _agreement; }
    // The shown Markdown: the chosen type's notice, or the agreement on its step.
    QString shownText() const;
    QPushButton* nextButton() const { return _next; }
    // The type cells, in the categories' order.
    QList<QPushButton*> cells() const { return _cells; }

    // A tap on a type's cell.
    void choose(const QString& type);
    // A tap on the agreement row (outside its title): ticks, never unticks.
    void tick();
    // "下一步".
    void next();

private:
    void rebuild();
    void fetchNotice(const QString& type);
    static QCoro::Task<void> fetchDocument(QPointer<OCDesignTypeSelectPage> self, QString id);
    OCDetailLogic* detail() const;

    QString _ocId;
    QString _timeTag;
    PanelClose _close;
    QHash<QString, std::optional<StandardizedDocuments>> _notices;
    QHash<QString, bool> _fetching;
    std::optional<StandardizedDocuments> _agreement;
    bool _agreed = false;
    bool _agreementStep = false;
    QVBoxLayout* _body = nullptr;
    QWidget* _typeStep = nullptr;
    QWidget* _agreementPart = nullptr;
    QGridLayout* _grid = nullptr;
    QWidget* _noticePart = nullptr;
    QTextBrowser* _notice = nullptr;
    QTextBrowser* _agreementText = nullptr;
    QWidget* _tick = nullptr;
    QPushButton* _title = nullptr;
    QPushButton* _next = nullptr;
    QList<QPushButton*> _cells;
};

// Opens the application over the window of `context`.
void showOcDesignTypeSelect(QWidget* context, const QString& ocId, const QString& timeTag);

} // namespace kavri
