#pragma once
// Whether the system offers a sound output to play through. Without one (a machine without a
// sound server, a virtual display) voice clips are not heard and videos play without sound; the
// players say so once in the log instead of failing on every clip.
namespace kavri::media {

// Asked once per process; the first answer of false writes the one log line.
bool hasSoundOutput();
// A player found it could not reach the output after all: the same one log line.
void noteSoundOutputFailed();

} // namespace kavri::media
