#pragma once
// A creator in the creator lists: framed avatar, name with the membership colour and badge,
// counters, the follow or add button and a strip of the latest works. It sends nothing: the
// button hands the creator to the page, and its label follows whatever record the page binds.
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/models/painter_list_model.h"

namespace kavri {

struct PainterCardOptions {
    bool mutualMode = false; // the follow lists' labels
    bool showFollow = false;
    QString listKind; // "follow" on the user's own follow list, "fens" on the fans list
    std::function<void(QString id)> onFollow;
    bool showAdd = false;
    std::function<void(QString name, QString id, QString avatar)> onAdd;
};

class PainterCard final : public cards::PaintedRow<PainterListModel> {
    Q_OBJECT
public:
    explicit PainterCard(PainterCardOptions options = {}, QWidget* parent = nullptr);

    struct FollowLook {
        QString label;
        bool filled; // red fill with white text; else white with red text
        bool operator==(const FollowLook&) const = default;
    };
    static FollowLook followLook(const PainterListModel& m, bool mutualMode, const QString& listKind);
    // The counters under the name, in order: likes and fans, reviews and works unless "0"; a count
    // that could not be read leaves its words out.
    static QStringList counters(const PainterListModel& m);

protected:
    void layOut(cards::CardLayout& l, int width) const override;

private:
    PainterCardOptions _options;
};

} // namespace kavri
