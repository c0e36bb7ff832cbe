#pragma once

#include "history/HistoryTypes.h"

#include <QObject>
#include <QQueue>
#include <QStringList>

// Writes the certificates of finished calibrations into the reports folder,
// one per turn of the event loop, so that the window stays responsive while
// a whole cradle rack is being certified.
class CertificateBatch : public QObject {
    Q_OBJECT
public:
    explicit CertificateBatch(QObject *parent = nullptr);

    // Queues one certificate per record; each is written with the settings of its moment.
    void add(const QVector<kvt::history::CalibrationRecord> &records);
    bool busy() const { return !m_queue.isEmpty(); }

    // What the status bar says after a batch.
    static QString summaryText(int written, const QStringList &failures);

Q_SIGNALS:
    // After every certificate: how many are done of how many.
    void progress(int done, int total);
    // When the queue is empty: the paths written and one text per failure.
    void finished(const QStringList &written, const QStringList &failures);

private:
    void writeNext();

    QQueue<kvt::history::CalibrationRecord> m_queue;
    QString m_reportsDir;
    QStringList m_written;
    QStringList m_failures;
    int m_total = 0;
};
