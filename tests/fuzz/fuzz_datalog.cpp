// A datalog file: loading, decoding every cell of every row, the event
// filter, the chart data and the CSV export.
#include "FuzzInput.h"
#include "datalog/DatalogLoader.h"
#include "datalog/LogChartData.h"
#include "datalog/LogCsvExport.h"
#include "datalog/LogTable.h"

#include <QBuffer>

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the filter and the column count; the rest is the file.
    const std::uint8_t choice = data[0];
    const LogLoadResult result = LoadDatalogImage(QByteArrayView(data + 1, qsizetype(size - 1)));
    (void)result.ErrorText();
    if (!result.Log)
        return 0;
    LogTable table(result.Log, (choice & 1) ? 21 : 15);
    if (choice & 2)
        table.ApplyFilter(LogTypeMaskOfGroups(choice >> 2));
    else
        table.ApplyFilterAll();
    QString line;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int column = 0; column < table.ColumnCount(); ++column)
            table.AppendCell(line, row, column);
    (void)table.ColumnTitles();
    std::vector<int> rows(std::size_t(table.RowCount()));
    for (int row = 0; row < table.RowCount(); ++row)
        rows[std::size_t(row)] = row;
    TLogChannelOptions options;
    (void)BuildLogChartData(table, rows, options);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteLogCsv(table, buffer);
    return 0;
}
