#pragma once
// Collects what the program logs while it lives, for assertions on log lines.
#include <QStringList>
#include <QtGlobal>

namespace kavri::testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return _lines; }
    bool contains(const QString& fragment) const;
    int count(const QString& fragment) const;
    void clear() { _lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QStringList _lines;
    QtMessageHandler _previous;
    LogCapture* _outer;
};

} // namespace kavri::testing
