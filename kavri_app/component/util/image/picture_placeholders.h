#pragma once
// What a remote picture's view (NetworkImageView) shows before and instead of its picture, made
// ahead.

namespace kavri {

// Makes the loading placeholder's shared player, with its first frame, on the UI thread: the first
// view that loads a picture then only joins the player.
void prepareLoadingPlaceholder();

// The loading placeholder as above, and decodes the missing-picture asset off the UI thread: a
// picture box of no address (a banner before its record) then takes the kept picture instead of
// decoding the file in its page's turn.
void preparePicturePlaceholders();

} // namespace kavri
