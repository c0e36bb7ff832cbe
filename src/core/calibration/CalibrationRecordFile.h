#pragma once

#include "model/kvt_mirvane_const.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

namespace kvt {

// The running record of a calibration (".clb"): a log that grows line by
// line, CR LF endings, every field flushed as soon as it is written.
class CalibrationRecordFile {
public:
    // Which procedure is starting, for the default file name.
    enum class RunKind { Plain, Zero, Span };

    CalibrationRecordFile();
    ~CalibrationRecordFile();
    CalibrationRecordFile(const CalibrationRecordFile &) = delete;
    CalibrationRecordFile &operator=(const CalibrationRecordFile &) = delete;

    // "ddmmyyyy_hhmm" + "_zero"/"_calb" + ".clb".
    static QString DefaultFileName(const QDateTime &local, RunKind kind);
    // The run kind of an AccumMode: 4 zero, 2 or 3 span, else plain.
    static RunKind RunKindOfAccumMode(int accumMode);
    // The save dialog's file types: "Calb log files (*.clb)" and "All files (*.*)".
    static QString DialogFilter();
    // "Calibration", or "Calibration to <path>" while a file is open.
    static QString Caption(const QString &openPath = QString());

    // Opens (appending to an existing file) and writes the detector header
    // line naming every bar by its device-number cell. False with
    // errorString() when the file cannot be opened or written; it stays closed.
    bool open(const QString &path, const QStringList &deviceNumberCells);
    void close();
    bool isOpen() const;
    QString path() const;
    QString errorString() const;

    // One event line, with the date-time prefix when withDateTime is set.
    // False (and nothing written) while no file is open.
    bool writeEvent(const QString &text, bool withDateTime = true);
    // A header text line as built below.
    bool writeLine(const QString &text);

    // A reading row: beginRow(), one writeValue() per field, endRow().
    // A write that fails closes the file (errorString() says why); the run
    // goes on without a record.
    bool beginRow();
    bool writeValue(const QString &field);
    bool endRow();

    // Where event times come from; the local clock unless replaced.
    void setClock(std::function<QDateTime()> clock);

    // "---" above 65530, else the value with `digits` decimals, "." always,
    // padded on the left to at least 5 characters.
    static QString ValueField(std::uint16_t raw, double value, int digits);
    // TAB, then "№" + cell + TAB for every bar.
    static QString DetectorHeader(const QStringList &deviceNumberCells);
    // TAB, then "chK:" + GasTableV1 name + TAB for every walked slot and
    // channel K = 1 .. channelNums.
    static QString ZeroGasHeader(std::span<const TAllInfo> walkedSlots, int channelNums);
    // TAB, then "[" + name + "]" + TAB for every slot (name from the table
    // the slot's Version selects).
    static QString SpanGasHeader(std::span<const TAllInfo> slots, int channelIndex);
    // "Calibration Channel<k>: <gas>=<conc>" for channel index c (k = c + 1).
    static QString SpanChannelEvent(int channelIndex, const QString &gasName, float concentration);

private:
    bool writeBytes(const QString &text);
    bool fail(const QString &reason);

    QFile m_file;
    QString m_error;
    std::function<QDateTime()> m_clock;
};

} // namespace kvt
