#pragma once
// Pieces the crowdfunding order pages share: the campaign header that opens its detail, the
// backer's avatar that opens their page, and the bar and outlined buttons.
#include <QString>

class QPushButton;
class QWidget;

namespace kavri {

// The cover (82 by 82, radius 6) and the title in bold on at most three lines; a tap opens the
// campaign "cid".
QWidget* crowdCampaignHeader(const QString& cover, const QString& title, const QString& cid,
                             QWidget* parent = nullptr);
// A member's round avatar; a tap opens their creator page when the id is known.
QWidget* crowdMemberAvatar(const QString& face, const QString& memberId, int side, QWidget* parent = nullptr);
// The full-width bottom button: red when it acts, grey when it only tells.
QPushButton* crowdBarButton(const QString& text, bool active, QWidget* parent = nullptr);
// A small rounded outlined button in the colour given by `red`, else grey.
QPushButton* crowdOutlinedButton(const QString& text, bool red, QWidget* parent = nullptr);
// "/chowk/crowdfunding/orderDetail" for the book number, with a fresh time tag.
void openCrowdOrderDetail(const QString& bookNumber);

} // namespace kavri
