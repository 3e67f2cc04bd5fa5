#pragma once
// What a remote picture's view (NetworkImageView) shows before and instead of its picture, made
// ahead.

namespace kavri {

// Makes the loading placeholder's shared player, with its first frame, on the UI thread, and
// decodes the missing-picture asset off it: the first view that loads a picture then only joins
// the player, and a picture box of no address (a banner before its record) takes the kept
// picture instead of decoding the file in its page's turn.
void preparePicturePlaceholders();

} // namespace kavri
