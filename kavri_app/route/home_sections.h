#pragma once
// The sub-tab pages of the home content page, registered by the features that build them;
// a tab nobody registered shows the placeholder.
#include <QWidget>
#include <functional>

namespace kavri {

using HomeSectionFactory = std::function<QWidget*()>;

void registerHomeSection(int tab, HomeSectionFactory factory);
// The registered page of `tab` (it fills the page's height), or null.
QWidget* buildHomeSection(int tab);

} // namespace kavri
