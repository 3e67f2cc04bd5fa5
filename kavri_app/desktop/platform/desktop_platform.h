#pragma once
// The real platform services of the desktop program. Tests register fakes instead.
namespace kavri {

void registerDesktopPlatformServices();

} // namespace kavri
