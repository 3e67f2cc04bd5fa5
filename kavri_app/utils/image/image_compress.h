#pragma once
// Re-encoding pictures for upload at a bounded size, and cutting them. The functions here
// block; they run in a background worker and get only plain data in and out.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace kavri {

enum class CompressFit { cover, optimal };

struct CompressRequest {
    QByteArray bytes;
    CompressFit fit = CompressFit::optimal;
    int maxWidth = 1080;
    std::optional<int> boxHeight; // required with cover
    int quality = 95;
    int thumbnailSide = 0; // above 0: also a small copy whose shorter side is at most this
};

struct CompressResult {
    QByteArray bytes;
    QString suffix; // "png", "jpg", or empty when nothing was produced
    int width = 0;
    int height = 0;
    bool produced = false;
    QImage thumbnail; // when asked for and produced
};

struct CompressTarget {
    int width = 0;
    int height = 0;
    bool operator==(const CompressTarget&) const = default;
};

struct CropRequest {
    QByteArray bytes;
    // The crop rectangle in the picture's pixels; all present or all absent.
    std::optional<double> left, top, width, height;
    int rotation = 0; // clockwise degrees
    bool png = false;
};

// Width bounded by maxWidth, and by 15 MiB of RGBA pixels for very tall pictures.
CompressTarget resolveOptimalTarget(int width, int height, int maxWidth);
// Shrunk only as far as the picture still covers maxWidth by boxHeight; never enlarged.
CompressTarget resolveCoverTarget(int width, int height, int maxWidth, int boxHeight);

bool hasTransparentPixel(const QImage& image);

// Decodes, stands the picture upright, shrinks it to its target and encodes PNG when any
// pixel is see-through, else JPEG. Undecodable input comes back with produced false.
CompressResult compressAndEncodeImage(const CompressRequest& request);

// Cuts, rotates and encodes; nothing when the bytes are not a picture.
std::optional<QByteArray> cropAndEncodeImage(const CropRequest& request);

// Decodes with the orientation tag applied; a null image when the bytes are not a picture.
QImage decodeUpright(const QByteArray& bytes);

// Whether the picture's header names more pixels than the image reader decodes at once (its
// allocation limit): such a picture shows as a thumbnail but cannot be re-encoded.
bool exceedsDecodeLimit(const QByteArray& bytes);

// Why a picture that did not decode is refused, for the user: too large, or damaged.
QString undecodableReason(const QByteArray& bytes);

// The first frame, upright, decoded no larger than needed for its shorter side to be at most
// `side` pixels; a null image when the bytes are not a picture.
QImage decodeThumbnail(const QByteArray& bytes, int side);

} // namespace kavri
