#pragma once
// Small pieces the commission-plan pages share: their title bar, the red and grey buttons of
// their bottom bars, a section heading and a red dot or count badge.
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

// "‹" (the standard "backButton"), the title, and an optional widget at the right end. The back
// button closes the page in its column, or goes back outside one; `onBack` replaces that.
QWidget* planTitleBar(QWidget* page, const QString& title, QWidget* trailing = nullptr,
                      std::function<void()> onBack = {});

// A rounded bottom-bar button: red invites to act, grey shows a state or a secondary action.
QPushButton* planButton(const QString& text, bool red, QWidget* parent = nullptr);

// A bold section heading.
QLabel* planHeading(const QString& text, int pixelSize = 16, QWidget* parent = nullptr);

// A remote picture of a fixed size, cover-cropped under rounded corners (a circle for an avatar).
QWidget* planPicture(const QString& path, int width, int height, qreal radius, QWidget* parent = nullptr);

// A red dot (empty text) or a count badge; hidden by the caller.
QLabel* planBadge(QWidget* parent = nullptr);
void setPlanBadge(QLabel* badge, const QString& count, bool plainDot);

} // namespace kavri
