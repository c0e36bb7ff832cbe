/*
 * Writes one certificate per queued calibration record, each on its own zero-delay timer tick. It
 * keeps per-batch lists of written paths and failure texts, emits progress after each record and
 * emits finished once the queue drains.
 */
#include "CertificateBatch.h"

#include "history/CertificateSettings.h"
#include "report/CertificatePdf.h"
#include "shell/TSoftStatus.h"

#include <QTimer>

CertificateBatch::CertificateBatch(QObject *parent) : QObject(parent) {}

void CertificateBatch::add(const QVector<kvt::history::CalibrationRecord> &records)
{
    if (records.isEmpty())
        return;
    // An empty queue means no batch is running, so the lists and the total start over and the
    // first write is scheduled. Records added mid-batch join that batch and raise the total, and
    // the running chain of writeNext calls picks them up.
    const bool idle = m_queue.isEmpty();
    if (idle) {
        m_written.clear();
        m_failures.clear();
        m_total = 0;
    }
    for (const kvt::history::CalibrationRecord &record : records)
        m_queue.enqueue(record);
    m_total += int(records.size());
    if (idle)
        QTimer::singleShot(0, this, &CertificateBatch::writeNext);
}

void CertificateBatch::writeNext()
{
    if (m_queue.isEmpty())
        return;
    const kvt::history::CalibrationRecord record = m_queue.dequeue();
    QString error;
    const QString path = kvt::report::writeCertificateFor(record, kvt::SoftStatus().RepDir,
                                                          kvt::history::CertificateSettings::load(), &error);
    // An empty path means the write failed. The failure names the device by number, or by CPU id
    // when the number is negative.
    if (path.isEmpty()) {
        const QString who = record.detector.deviceNum >= 0 ? QString::number(record.detector.deviceNum)
                                                           : record.detector.cpuId;
        m_failures << tr("№ %1: %2").arg(who, error.isEmpty() ? tr("not written") : error);
    } else {
        m_written << path;
    }
    // done counts failures too, so it reaches m_total when the queue is empty.
    Q_EMIT progress(int(m_written.size() + m_failures.size()), m_total);
    if (!m_queue.isEmpty()) {
        QTimer::singleShot(0, this, &CertificateBatch::writeNext);
        return;
    }
    Q_EMIT finished(m_written, m_failures);
}

QString CertificateBatch::summaryText(int written, const QStringList &failures)
{
    QString text = tr("Certificates written: %1").arg(written);
    if (!failures.isEmpty())
        text += QStringLiteral("; ") + tr("not written: %1").arg(failures.join(QStringLiteral("; ")));
    return text;
}
