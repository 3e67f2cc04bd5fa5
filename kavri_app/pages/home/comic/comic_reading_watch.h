#pragma once
// Tells the pages that show reading positions when the reading state's file changed: a reader
// window is another process and writes the file only, so the main window's detail and catalogue
// read the comic's row again when it did.
#include <QObject>

namespace kavri::comic {

class ReadingWatch final : public QObject {
    Q_OBJECT
public:
    // The one watch of this process, made on first use.
    static ReadingWatch& instance();

Q_SIGNALS:
    void changed();

private:
    ReadingWatch();
    void watch();
};

} // namespace kavri::comic
