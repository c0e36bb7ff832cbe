/*
 * Turns a LogTable into CSV text. Titles and cells pass through AppendCsvField into one chunk
 * string. The chunk is encoded with the system codec and written to the device once it reaches 64
 * Ki characters, and again at the end. Row indices outside the table are skipped.
 */
#include "LogCsvExport.h"

#include "LogTable.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringEncoder>

namespace kvt {

namespace {

bool NeedsQuotes(QStringView cell)
{
    for (QChar c : cell) {
        const char16_t u = c.unicode();
        // Everything up to 0x20 counts, so space, tab, CR and LF force quotes, and so does DEL:
        // "12 5" is written as "\"12 5\"".
        if (u <= 0x20 || u == u'"' || u == u',' || u == 0x7F)
            return true;
    }
    return false;
}

// Lines are gathered into chunks so the encoder and the device see few calls.
constexpr qsizetype kChunkChars = 1 << 16;

} // namespace

void AppendCsvField(QString &line, QStringView cell)
{
    if (!NeedsQuotes(cell)) {
        line.append(cell);
        return;
    }
    line.append(QLatin1Char('"'));
    for (QChar c : cell) {
        // An inner quote is written twice, so a"b becomes "a""b".
        if (c == QLatin1Char('"'))
            line.append(QLatin1Char('"'));
        line.append(c);
    }
    line.append(QLatin1Char('"'));
}

bool WriteLogCsv(const LogTable &table, QIODevice &device, const std::vector<int> *rows)
{
    QStringEncoder encoder(QStringConverter::System);
    QString chunk;
    // A whole line is appended before the size check, so the chunk can grow past kChunkChars by
    // one line; the extra reserve covers that.
    chunk.reserve(kChunkChars + 4096);
    QString cell;
    auto flush = [&]() {
        const QByteArray bytes = encoder.encode(chunk);
        // resize(0) empties the chunk but keeps its capacity for the next lines.
        chunk.resize(0);
        return device.write(bytes) == bytes.size();
    };
    auto endLine = [&]() {
        chunk.append(QLatin1StringView("\r\n"));
        // flush runs only once the chunk has reached kChunkChars, and its result then decides
        // whether writing goes on.
        return chunk.size() < kChunkChars || flush();
    };

    const QStringList titles = table.ColumnTitles();
    for (qsizetype c = 0; c < titles.size(); ++c) {
        if (c > 0)
            chunk.append(QLatin1Char(','));
        AppendCsvField(chunk, titles[c]);
    }
    if (!endLine())
        return false;

    const int columns = table.ColumnCount();
    const int count = rows ? int(rows->size()) : table.RowCount();
    for (int i = 0; i < count; ++i) {
        const int row = rows ? (*rows)[std::size_t(i)] : i;
        // An index from `rows` outside 0..RowCount-1 is dropped without failing the export.
        if (row < 0 || row >= table.RowCount())
            continue;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                chunk.append(QLatin1Char(','));
            cell.resize(0);
            table.AppendCell(cell, row, c);
            AppendCsvField(chunk, cell);
        }
        if (!endLine())
            return false;
    }
    // Writes what is left; an empty chunk means every byte has already gone out.
    return chunk.isEmpty() || flush();
}

QString LogCsvFileName(const QString &chosenName)
{
    // "log" becomes "log.csv" and "log.txt" stays as it is; the suffix is what follows the last
    // dot.
    if (QFileInfo(chosenName).suffix().isEmpty())
        return chosenName + QStringLiteral(".csv");
    return chosenName;
}

} // namespace kvt
