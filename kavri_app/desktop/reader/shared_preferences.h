#pragma once
// The user's preferences across the program's processes. The main window and its reader windows
// share only the preferences file, so what one of them changes (the feed's columns and red tag in
// 偏好设置, which opens in a reader window; the theme, switched on 我的) reaches the others through
// it: each process watches the file and, when another one wrote it, takes over the reading flags
// and the theme mode that differ from its own copy, and replays the preference events that process
// announced (sold-out goods, the goods and raffle post modes), so its open pages follow at once.
namespace kavri {

class SharedPreferences {
public:
    // Watches the preferences file, which must be open; again after uninstall.
    static void install();
    static void uninstall();
    // What the file holds now that this process does not: taken over and followed. The file
    // watch calls it after reloading the store; tests call it at once.
    static void takeChanges();
};

} // namespace kavri
