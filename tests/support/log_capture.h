#pragma once
// Collects what the program logs while it lives, for assertions on log lines.
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace kavri::testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& fragment) const;
    int count(const QString& fragment) const;
    // Lines holding fragment that another thread than the application object's wrote.
    int countFromOtherThreads(const QString& fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Workers log too (a large answer is converted on one).
    mutable QMutex _mutex;
    QStringList _lines;
    QStringList _otherThreadLines;
    QtMessageHandler _previous;
    LogCapture* _outer;
};

} // namespace kavri::testing
