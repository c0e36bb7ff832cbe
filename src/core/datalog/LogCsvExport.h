#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class QIODevice;

namespace kvt {

class LogTable;

// Appends one CSV field: a cell holding a blank, a control character, a double
// quote or a comma is quoted with inner quotes doubled; others go in as they are.
void AppendCsvField(QString &line, QStringView cell);

// Writes the log table as CSV: the title row, then the given table rows (all
// rows when `rows` is null), every column of the table, "," between cells and
// CR LF after each line, in the system's 8-bit encoding. Returns false when
// the device refuses a write.
bool WriteLogCsv(const LogTable &table, QIODevice &device, const std::vector<int> *rows = nullptr);

// The export file name: ".csv" appended when the chosen name has no extension.
QString LogCsvFileName(const QString &chosenName);

} // namespace kvt
