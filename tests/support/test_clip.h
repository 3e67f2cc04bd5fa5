#pragma once
// Short real clips made at test time, so that no binary media lives in the repository.
#include <QString>

namespace kavri::testing {

struct TestClip {
    int durationMs = 10'000;
    int width = 160;
    int height = 96;
    int fps = 25;
    int keyframeEvery = 25; // frames
    qint64 videoBitRate = 400'000;
    bool audio = true;  // a 440 Hz tone, AAC, 44.1 kHz stereo
    bool noise = false; // grain over the picture, so that the bit rate is really spent
};

// Writes an H.264 (else MPEG-4 Part 2) clip to path (the container follows the extension). Each frame shows
// its number twice: as digits, and as a row of twelve black or white blocks (bit 11 first) along the bottom
// that frameNumberIn() reads back, also from a small JPEG. Empty on success, else the reason.
QString writeTestClip(const QString& path, const TestClip& clip = {});

// The frame number the blocks of a picture of such a frame say, or -1.
int frameNumberIn(const QByteArray& encodedImage);

} // namespace kavri::testing
