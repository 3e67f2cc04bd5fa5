#pragma once
// Telling picture formats apart by their first bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QImage;
class QImageReader;

namespace kavri::image_format {

bool isGif(QByteArrayView bytes);        // "GIF", at least 3 bytes
bool isAvif(QByteArrayView bytes);       // brand "avif" at offset 8
bool isPng(QByteArrayView bytes);        // the full 8-byte signature
bool isJpeg(QByteArrayView bytes);       // FF D8
bool isWebp(QByteArrayView bytes);       // "RIFF" .... "WEBP"
bool looksLikePng(QByteArrayView bytes); // more than 8 bytes starting 89 50 4E

// Every GIF counts as animated; a WebP when its container says so. Five bytes or fewer never.
bool isAnimatedImage(QByteArrayView bytes);
bool isAnimatedWebP(QByteArrayView bytes);

// The file extension of a recognised format ("png", "jpg", "gif", "webp", "avif", "bmp"), or empty.
QString sniffedExtension(QByteArrayView bytes);
// The format of these bytes as a QImageReader names it ("png", "jpg", …), or empty.
QByteArray readerFormat(QByteArrayView bytes);
// A reader of `device` (holding `bytes`) that asks no other handler than the one of the bytes'
// format when it knows it: a reader left to find the format loads every image-format plugin
// installed, to ask each whether it reads the bytes, before it tries its own PNG decoder; a
// window's first frame with one PNG icon paid for ten plugins and the libraries behind them.
void nameFormat(QImageReader& reader, QByteArrayView bytes);
// The picture in `bytes`, as QImage::fromData decodes it, through such a reader.
QImage decoded(const QByteArray& bytes);
// The same for a picture, else for a video or sound container a saved clip may be ("mp4", "mov",
// "m4a", "webm", "mkv", "avi", "flv"), or empty.
QString sniffedMediaExtension(QByteArrayView bytes);

// False when the bytes open like a PNG, JPEG, GIF or WebP but are not one whole file of it (a
// signature before an HTML page, a file cut off): their own structure is walked to its end
// marker, so no decoding is needed; a WebP, which has none, is decoded (call it off the UI
// thread). True for every other format; their decoding tells.
bool isWhole(QByteArrayView bytes);

} // namespace kavri::image_format
