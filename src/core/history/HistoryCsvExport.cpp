/*
 * Turns a table model into semicolon-separated CSV and writes it to disk. historyCsvLines reads
 * the header titles and then each cell's display text in model order, quoting each value through
 * appendField. writeHistoryCsv joins those lines as UTF-8 with CR LF endings and writes them
 * through QSaveFile.
 */
#include "HistoryCsvExport.h"

#include <QAbstractItemModel>
#include <QSaveFile>

namespace kvt::history {

namespace {

void appendField(QString &line, const QString &cell)
{
    // Only cells holding the separator, a quote or a line break are quoted. For example a"b;c
    // becomes "a""b;c".
    const bool quoted = cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"'))
                        || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    if (!quoted) {
        line += cell;
        return;
    }
    QString inner = cell;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    line += QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

QStringList historyCsvLines(const QAbstractItemModel &model)
{
    const int columns = model.columnCount();
    QStringList lines;
    // Reserves one line per row plus the header line.
    lines.reserve(model.rowCount() + 1);
    QString line;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            line += QLatin1Char(';');
        appendField(line, model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    lines << line;
    for (int r = 0; r < model.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                line += QLatin1Char(';');
            appendField(line, model.index(r, c).data(Qt::DisplayRole).toString());
        }
        lines << line;
    }
    return lines;
}

bool writeHistoryCsv(const QAbstractItemModel &model, const QString &path, QString *errorText)
{
    QByteArray contents;
    for (const QString &line : historyCsvLines(model)) {
        contents += line.toUtf8();
        contents += "\r\n";
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit moves onto path. The && chain stops at the
    // first failing step (open, a short write or commit), so errorString describes that step and
    // any earlier file is left untouched.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    if (!written && errorText)
        *errorText = file.errorString();
    return written;
}

} // namespace kvt::history
