#pragma once

#include "history/HistoryTypes.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kvt {

// The history entries of the operations on detectors, built from what the
// operation knows when it ends. Sessions hand them to history::recordEvent.
namespace HistoryEvents {

// Answer statuses as the history stores them (not translated: they are data).
inline constexpr char kOk[] = "Ok";
inline constexpr char kError[] = "Error";
inline constexpr char kNoAnswer[] = "No answer";
inline constexpr char kRefused[] = "Refused";
inline constexpr char kAborted[] = "Aborted";

// Most of a payload shown in a settings-write entry.
inline constexpr int kPayloadSummaryBytes = 64;

// True while a recorder takes events; work that only feeds the history
// (reading a finished file back) is skipped otherwise.
bool Recording();

// "5.12": major, "." and a two-digit minor, as the device window shows it.
QString FirmwareVersionText(int major, int minor);
// "2.1".
QString HardwareVersionText(int major, int minor);

// The detector of a settings record; an all-zero CPU id (no record read
// yet) gives an empty identity, so that the entry names no detector.
history::DetectorIdentity Identity(const TAllInfo &record);

// Upper-case hex bytes separated by blanks, at most kPayloadSummaryBytes of
// them; a longer payload ends with "… (N bytes)".
QString PayloadSummary(const QByteArray &payload);

history::HistoryEvent DetectorSeen(const TAllInfo &record);

// status: kOk, kError or kNoAnswer.
history::HistoryEvent SettingsWrite(const TAllInfo &record, std::uint8_t command, const QByteArray &payload,
                                    const QString &status);

// A complete datalog file: its size, and the number and times of the
// records it holds, read back from the file.
history::HistoryEvent DownloadFinished(const TAllInfo &record, const QString &path);
history::HistoryEvent DownloadFailed(const TAllInfo &record, const QString &path, const QString &message);

// from/to: version texts (from empty when the detector sat in its
// bootloader); status kOk, kError, kRefused or kAborted; reason for the others.
history::HistoryEvent Firmware(const TAllInfo &record, const QString &from, const QString &to, const QString &status,
                               const QString &reason = {});

// The preset upload: how many steps the detector accepted, the step it
// stopped at (empty when all went through), the device number the upload
// wrote (-1 when it wrote none), and why it stopped.
history::HistoryEvent Production(const TAllInfo &record, int stepsDone, const QString &failedStep, int deviceNumWritten,
                                 const QString &reason = {});

// Sends the event to the program's recorder, if there is one.
void Record(history::HistoryEvent event);

} // namespace HistoryEvents

} // namespace kvt
