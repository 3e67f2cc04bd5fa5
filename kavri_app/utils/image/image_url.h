#pragma once
// Picture addresses. Stored paths are joined to the image host; a complete address is kept as
// it is, and only addresses on the image host are ever fetched.
#include <QString>
#include <QUrl>

namespace kavri {

// The image host followed by the stored path; an address that already has http(s) is returned unchanged.
QString imageUrl(const QString& stored);

// The resource address of a picture the program carries: "assets/images/factory_head.png" (or
// "/assets/...") is ":/assets/images/factory_head.png". Empty for any other text. Such a path names none of
// the image host's files, so it is never joined to the host.
QString bundledAssetAddress(const QString& given);

// What a picture view loads for a text it was handed: a stored path on the image host (as
// imageUrl), a bundled asset's path as its resource address, while a complete address, a local
// file (a "file:" or resource address, or an absolute path that exists) and an empty text stay as
// they are.
QString pictureAddress(const QString& given);

// The stored path of an address on the image host (the host's base address taken off its
// front); any other text is returned unchanged. What is sent back to the service is a path.
QString storedImagePath(const QString& address);

// True for an http(s) address on the configured image host: same scheme, host and port, and a
// path below the host's own path without dot segments.
bool isImageHostUrl(const QString& address);

// True for an address that names no picture: empty, "null", the image host itself with no path
// (what a member without an avatar carries), or the host followed by a missing path ("null",
// "undefined"). Shown as the placeholder, never fetched.
bool isBlankPictureAddress(const QString& address);

} // namespace kavri
