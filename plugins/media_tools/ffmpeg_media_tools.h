#pragma once
// The media tools on FFmpeg's libraries. No FFmpeg header is visible here: the library is
// loaded at run time through kavriCreateMediaTools, and tests link it and call the same.
#include "kavri_app/platform/media_tools.h"

extern "C" Q_DECL_EXPORT kavri::MediaTools* kavriCreateMediaTools();
