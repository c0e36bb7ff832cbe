/*
 * Records battery readings. Every reading is added to the chart series. A table row is added only
 * when the flags or the charge state change, or when a row was requested. Both the table and the
 * chart export as CSV lines. The table starts with one empty row, which the first written record
 * replaces.
 */
#include "BatteryLog.h"

#include "model/Conversion.h"

#include <QCoreApplication>

#include <algorithm>

namespace kvt {

// m_rows(1) creates the empty placeholder row that AddRecord later overwrites.
BatteryLog::BatteryLog() : m_chart(ChartTitles()), m_rows(1) {}

BatteryLog::Row BatteryLog::HeaderRow()
{
    const auto t = [](const char *text) { return QCoreApplication::translate("BatteryLog", text); };
    return {t("Time"), t("Sec"),       t("Ch state"), t("Flags"), t("Real cap"),
            t("Cap"),  t("Aver curr"), t("Curr"),     t("Volt"),  t("WTime")};
}

QStringList BatteryLog::ChartTitles()
{
    const auto t = [](const char *text) { return QCoreApplication::translate("BatteryLog", text); };
    return {t("Real cap"), t("Cap"), t("Aver curr"), t("Curr"), t("Volt"), t("WorkTime")};
}

BatteryLog::Row BatteryLog::MakeRow(const BatteryRecord &record, int sec, const QDateTime &now)
{
    // The currents are multiplied in the record's own single precision.
    const float averCurr = record.averCurr * 1000.0f;
    const float curr = record.curr * 1000.0f;
    return {Conversion::TimeToStrLong(now),
            QString::number(sec),
            ChargeStateText(record.chargeState),
            BatteryFlagsText(record.flags),
            QString::number(record.realCap),
            QString::number(record.cap),
            Conversion::FloatToStrPoint(averCurr, 3),
            Conversion::FloatToStrPoint(curr, 3),
            Conversion::FloatToStrPoint(record.volt, 2),
            WorkTimeText(record.workTime)};
}

// An empty cell becomes a pair of quotes. A cell is quoted only when it contains a comma or a
// quote, and inner quotes are doubled, so a"b becomes "a""b".
QString BatteryLog::CsvCell(const QString &cell)
{
    if (cell.isEmpty())
        return QStringLiteral("\"\"");
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool BatteryLog::AddRecord(const BatteryRecord &record, const QDateTime &now)
{
    m_chart.append(bsRealCap, record.realCap);
    m_chart.append(bsCap, record.cap);
    m_chart.append(bsAverCurr, double(record.averCurr * 1000.0f));
    m_chart.append(bsCurr, double(record.curr * 1000.0f));
    m_chart.append(bsVolt, double(record.volt));
    m_chart.append(bsWorkTime, record.workTime);

    bool written = false;
    // After Clear both previous values are -1, so the first record writes a row unless its flags
    // and state equal -1.
    if (record.flags != m_oldStatus || record.chargeState != m_oldState || m_addRequested) {
        m_addRequested = false;
        m_oldStatus = record.flags;
        m_oldState = record.chargeState;
        Row row = MakeRow(record, m_secTime, now);
        // The placeholder is filled first, and later rows are appended after it.
        if (rowEmpty(m_rows.front()))
            m_rows.front() = std::move(row);
        else
            m_rows.push_back(std::move(row));
        written = true;
    }
    // This counts every call, not only written rows. So the Sec column shows how many records came
    // before that row since the last Clear.
    ++m_secTime;
    return written;
}

void BatteryLog::Clear()
{
    m_chart.clear();
    // This restores the single empty placeholder row.
    m_rows.assign(1, Row{});
    m_oldStatus = -1;
    m_oldState = -1;
    m_secTime = 0;
    m_addRequested = false;
}

bool BatteryLog::rowEmpty(const Row &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &cell) { return cell.isEmpty(); });
}

QString BatteryLog::CsvLine(const Row &row)
{
    QStringList cells;
    for (const QString &cell : row)
        cells.append(CsvCell(cell));
    return cells.join(QLatin1Char(','));
}

QStringList BatteryLog::TableCsvLines() const
{
    // The header row comes first, and then every stored row, including a placeholder that is still
    // empty.
    QStringList lines{CsvLine(HeaderRow())};
    for (const Row &row : m_rows)
        lines.append(CsvLine(row));
    return lines;
}

QStringList BatteryLog::ChartCsvLines(QChar decimalPoint) const
{
    QStringList lines = m_chart.CsvLines(decimalPoint);
    // This export ends its title line with a separator too.
    lines.front() += QLatin1Char(';');
    return lines;
}

} // namespace kvt
