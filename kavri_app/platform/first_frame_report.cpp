/*
 * Writes one line of start-up measurements to the file named by the environment, or does nothing
 * when none is named.
 */
#include "kavri_app/platform/first_frame_report.h"

#include "kavri_app/platform/native_process.h"

#include <QDeadlineTimer>
#include <QFile>

namespace kavri {

void writeFirstFrameReport() {
    const QString path = qEnvironmentVariable("KAVRI_FIRST_FRAME_REPORT");
    if (path.isEmpty())
        return;
    // Both measurements are taken before the file is opened, so writing the report does not count
    // towards them.
    const qint64 now = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    const native::ProcessUsage usage = native::processUsage();
    QFile report(path);
    if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        report.write(QByteArray::number(now) + ' ' + QByteArray::number(usage.processorMs, 'f', 3) + ' ' +
                     QByteArray::number(usage.peakResidentKiB, 'f', 0) + '\n');
}

} // namespace kavri
