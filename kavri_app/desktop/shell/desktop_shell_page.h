#pragma once
// The pages the desktop layer owns: the shell that the home route shows.

namespace kavri {

// Registers them with the page registry. Start-up calls it before the first route opens,
// so no page folder's static registration can race it; calling it again changes nothing.
void registerDesktopPages();

} // namespace kavri
