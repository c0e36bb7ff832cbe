/*
 * Builds history entries for operations on detectors. Each builder starts from EventOf, which sets
 * the kind and the detector identity taken from the settings record, then adds a status, a details
 * map and a translated one-line summary. Identity turns the record's CPU id, device number and
 * version bytes into texts through the two version formatters. DownloadFinished also reads the
 * saved datalog back to count its records and take the first and last record times. The builders
 * only build; Record passes a finished event on to history::recordEvent.
 */
#include "HistoryEvents.h"

#include "datalog/DatalogLoader.h"
#include "history/HistoryRecorder.h"
#include "model/CommandSet.h"
#include "model/Conversion.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace kvt::HistoryEvents {

namespace {

// Translates in the "HistoryEvents" context; n picks the plural form for texts with %n, and the
// default -1 is for texts without a count.
QString Tr(const char *text, int n = -1)
{
    return QCoreApplication::translate("HistoryEvents", text, nullptr, n);
}

// Detector times are wall-clock values without a zone: no "Z" is added.
QString DeviceTimeText(std::uint32_t seconds)
{
    // Converts the detector's seconds to a date-time and formats it to whole seconds.
    return Conversion::DevTimeToDateTime(seconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Negative numbers and 0xFFFF (kDeviceNumUnknown) print as "?"; others are zero-padded to six
// digits, e.g. 42 gives "000042", and a number above 999999 keeps all its digits.
QString NumberText(int deviceNum)
{
    return deviceNum < 0 || deviceNum == 0xFFFF ? QStringLiteral("?")
                                                : QStringLiteral("%1").arg(deviceNum, 6, 10, QLatin1Char('0'));
}

// The common start of every builder below: the kind plus the identity derived from the record;
// status, details and summary are left to the caller.
history::HistoryEvent EventOf(const TAllInfo &record, history::EventKind kind)
{
    history::HistoryEvent event;
    event.kind = kind;
    event.detector = Identity(record);
    return event;
}

} // namespace

bool Recording()
{
    // Depends only on whether HistoryRecorder has an instance.
    return history::HistoryRecorder::instance() != nullptr;
}

QString FirmwareVersionText(int major, int minor)
{
    // Only the minor is padded: 5 and 7 give "5.07", 5 and 12 give "5.12"; a minor above 99 keeps
    // all its digits.
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString HardwareVersionText(int major, int minor)
{
    // No padding, unlike the firmware text: 2 and 1 give "2.1", 2 and 10 give "2.10".
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

history::DetectorIdentity Identity(const TAllInfo &record)
{
    history::DetectorIdentity identity;
    // Returns the default identity before any other field of the record is read.
    if (std::all_of(std::begin(record.CPUid), std::end(record.CPUid), [](std::uint8_t b) { return b == 0; }))
        return identity;
    identity.cpuId = Conversion::CPUidToStr(record.CPUid);
    // The unknown-number value becomes -1, which NumberText later prints as "?".
    identity.deviceNum = record.DeviceNum == 0xFFFF ? -1 : int(record.DeviceNum);
    identity.hardwareVersion = HardwareVersionText(record.HWversionH, record.HWversionL);
    identity.firmwareVersion = FirmwareVersionText(record.SWversionH, record.SWversionL);
    return identity;
}

QString PayloadSummary(const QByteArray &payload)
{
    // toHex(' ') puts a blank between bytes, e.g. 0x0A 0xFF gives "0A FF"; an empty payload gives
    // an empty text.
    QString text = QString::fromLatin1(payload.left(kPayloadSummaryBytes).toHex(' ').toUpper());
    // The suffix carries the full size, so a 100-byte payload shows 64 bytes then "… (100 bytes)".
    if (payload.size() > kPayloadSummaryBytes)
        text += QStringLiteral(" … (%1 bytes)").arg(payload.size());
    return text;
}

history::HistoryEvent DetectorSeen(const TAllInfo &record)
{
    history::HistoryEvent event = EventOf(record, history::EventKind::DetectorSeen);
    // The summary reads the identity rather than the raw record, so an unknown number shows as
    // "?".
    event.summary = Tr("Detector %1 seen: firmware %2, hardware %3")
                        .arg(NumberText(event.detector.deviceNum), event.detector.firmwareVersion,
                             event.detector.hardwareVersion);
    return event;
}

history::HistoryEvent SettingsWrite(const TAllInfo &record, std::uint8_t command, const QByteArray &payload,
                                    const QString &status)
{
    history::HistoryEvent event = EventOf(record, history::EventKind::SettingsWrite);
    event.status = status;
    event.details.insert(QStringLiteral("command"), int(command));
    event.details.insert(QStringLiteral("commandName"), CommandSet::CommandName(command));
    event.details.insert(QStringLiteral("payload"), PayloadSummary(payload));
    // Commands without a status label fall back to their name plus a colon, giving e.g. "Name:
    // Ok".
    QString label = CommandSet::StatusLabel(command);
    if (label.isEmpty())
        label = CommandSet::CommandName(command) + QLatin1Char(':');
    event.summary = label + QLatin1Char(' ') + status;
    return event;
}

history::HistoryEvent DownloadFinished(const TAllInfo &record, const QString &path)
{
    history::HistoryEvent event = EventOf(record, history::EventKind::Download);
    // A finished download is recorded as kOk even when reading the file back below fails; then
    // records stays 0 and first and last stay empty.
    event.status = QString::fromLatin1(kOk);
    const QFileInfo file(path);
    event.details.insert(QStringLiteral("path"), file.absoluteFilePath());
    event.details.insert(QStringLiteral("size"), double(file.size()));
    int records = 0;
    QString first;
    QString last;
    // The whole file is read again only for the count and the two times; only a result with status
    // lsOk and a log object is used.
    const LogLoadResult loaded = LoadDatalogFile(path);
    if (loaded.Status == lsOk && loaded.Log) {
        records = loaded.Log->Count();
        // An empty log leaves first and last empty instead of reading record 0.
        if (records > 0) {
            first = DeviceTimeText(loaded.Log->RecordTime(0));
            last = DeviceTimeText(loaded.Log->RecordTime(records - 1));
        }
    }
    event.details.insert(QStringLiteral("records"), records);
    event.details.insert(QStringLiteral("first"), first);
    event.details.insert(QStringLiteral("last"), last);
    // The count goes through Tr's plural argument, e.g. 3 gives "3 record(s)", followed by the
    // file name.
    event.summary = Tr("Datalog downloaded: %n record(s)", records) + QStringLiteral(", ") + file.fileName();
    return event;
}

history::HistoryEvent DownloadFailed(const TAllInfo &record, const QString &path, const QString &message)
{
    history::HistoryEvent event = EventOf(record, history::EventKind::Download);
    event.status = QString::fromLatin1(kError);
    // An empty path stays empty instead of being made absolute.
    event.details.insert(QStringLiteral("path"), path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
    event.details.insert(QStringLiteral("message"), message);
    // The messages put the file's path on a line of its own.
    event.summary = Tr("Datalog download failed: %1")
                        .arg(message.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')));
    return event;
}

history::HistoryEvent Firmware(const TAllInfo &record, const QString &from, const QString &to, const QString &status,
                               const QString &reason)
{
    history::HistoryEvent event = EventOf(record, history::EventKind::Firmware);
    event.status = status;
    event.details.insert(QStringLiteral("from"), from);
    event.details.insert(QStringLiteral("to"), to);
    event.details.insert(QStringLiteral("result"), status);
    // The reason key is only present when a reason was given.
    if (!reason.isEmpty())
        event.details.insert(QStringLiteral("reason"), reason);
    // After a good update the detector runs the new version.
    if (status == QLatin1String(kOk) && !event.detector.cpuId.isEmpty())
        event.detector.firmwareVersion = to;
    // Empty versions show as "?", e.g. from empty, to "5.12", status "Error" and reason "timeout"
    // give "Firmware ? → 5.12: Error (timeout)".
    event.summary = Tr("Firmware %1 → %2: %3")
                        .arg(from.isEmpty() ? QStringLiteral("?") : from, to.isEmpty() ? QStringLiteral("?") : to,
                             reason.isEmpty() ? status : status + QStringLiteral(" (") + reason + QLatin1Char(')'));
    return event;
}

history::HistoryEvent Production(const TAllInfo &record, int stepsDone, const QString &failedStep, int deviceNumWritten,
                                 const QString &reason)
{
    history::HistoryEvent event = EventOf(record, history::EventKind::Production);
    // The status depends only on failedStep: an empty step gives kOk even when a reason is passed.
    event.status = QString::fromLatin1(failedStep.isEmpty() ? kOk : kError);
    event.details.insert(QStringLiteral("steps"), stepsDone);
    event.details.insert(QStringLiteral("failedStep"), failedStep);
    event.details.insert(QStringLiteral("deviceNum"), deviceNumWritten);
    if (!reason.isEmpty())
        event.details.insert(QStringLiteral("reason"), reason);
    // The detector carries the number the upload gave it.
    if (deviceNumWritten >= 0 && !event.detector.cpuId.isEmpty())
        event.detector.deviceNum = deviceNumWritten;
    // A deviceNumWritten of -1 prints as "?" through NumberText.
    if (failedStep.isEmpty())
        event.summary = Tr("Preset uploaded: %n step(s), number %1", stepsDone).arg(NumberText(deviceNumWritten));
    else
        event.summary = Tr("Preset upload stopped at \"%1\": %2").arg(failedStep, reason);
    return event;
}

void Record(history::HistoryEvent event)
{
    // Takes the event by value and moves it on to history::recordEvent.
    history::recordEvent(std::move(event));
}

} // namespace kvt::HistoryEvents
