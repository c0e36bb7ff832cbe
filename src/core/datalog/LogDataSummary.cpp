/*
 * Fills the three texts of the Data group from a TLogInfo. The record count comes from the address
 * span; the start and end times are turned from device time into short date-time text.
 */
#include "LogDataSummary.h"

#include "LogFormat.h"
#include "model/Conversion.h"

namespace kvt {

double LogDataSummary::RecordCount(const TLogInfo &log)
{
    const double first = log.AddrFirst;
    const double last = log.AddrLast;
    // When first > last the data wraps past the ring's end: with first 8388600 and last 84, the
    // span is 8388608 - 8388600 + 84 = 92 bytes.
    const double bytes = log.AddrFirst > log.AddrLast ? double(datalog::kRingSize) - first + last : last - first;
    // The +1 counts the record at AddrLast itself: equal addresses give 1, and 92 bytes give 92 /
    // 42 + 1 ≈ 3.19, shown with 0 decimals.
    return bytes / double(datalog::kRecordSize) + 1.0;
}

LogDataSummary LogDataSummary::From(const TLogInfo &log)
{
    LogDataSummary s;
    s.TotalRecords = Conversion::FloatToStrPoint(RecordCount(log), 0);
    s.StartTime = Conversion::DateTimeToStrShort(Conversion::DevTimeToDateTime(log.TimeFirst));
    s.EndTime = Conversion::DateTimeToStrShort(Conversion::DevTimeToDateTime(log.TimeLast));
    return s;
}

} // namespace kvt
