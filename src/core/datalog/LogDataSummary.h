#pragma once

#include "model/kvt_mirvane_const.h"

#include <QString>

namespace kvt {

// The "Data: " group of the Datalog page: how much the detector's log holds,
// from the log window of its settings record.
struct LogDataSummary {
    QString TotalRecords; // "Total records:"
    QString StartTime;    // "Start time:", dd.MM.yy HH:mm:ss
    QString EndTime;      // "End time:" (shown to slRoot and slCalb only)

    // Records between AddrFirst and AddrLast, counting across the ring's end.
    static double RecordCount(const TLogInfo &log);
    static LogDataSummary From(const TLogInfo &log);
};

} // namespace kvt
