/*
 * Stores chart points per series and turns them into the CSV text of the exports; the files get CR
 * LF line ends and are written through QSaveFile.
 */
#include "SensorChartData.h"

#include <QLocale>
#include <QSaveFile>

#include <algorithm>

namespace kvt {

// One empty series per title; the series count is fixed here, and setTitle and clear never change
// it.
SensorChartData::SensorChartData(QStringList titles)
    : m_titles(std::move(titles)), m_points(std::size_t(m_titles.size()))
{
}

void SensorChartData::setTitle(int series, const QString &title)
{
    // An index out of range is ignored, as in append.
    if (series >= 0 && series < m_titles.size())
        m_titles[series] = title;
}

void SensorChartData::append(int series, double value)
{
    if (series >= 0 && series < seriesCount())
        m_points[std::size_t(series)].push_back(value);
}

int SensorChartData::longestSeries() const
{
    std::size_t longest = 0;
    for (const auto &points : m_points)
        longest = std::max(longest, points.size());
    return int(longest);
}

void SensorChartData::clear()
{
    for (auto &points : m_points)
        points.clear();
}

QString SensorChartData::FormatNumber(double value, QChar decimalPoint)
{
    // General format with 15 significant digits: 0.1 gives "0.1", and 1234.5 with ',' gives
    // "1234,5".
    QString text = QString::number(value, 'g', 15);
    if (decimalPoint != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

QStringList SensorChartData::CsvLines(QChar decimalPoint) const
{
    // The title line has no trailing ";" but data lines do: titles A, B with points {1, 3} and {2}
    // give "A;B", "1;2;", "3;-;".
    QStringList lines{m_titles.join(QLatin1Char(';'))};
    const int rows = longestSeries();
    for (int row = 0; row < rows; ++row) {
        QString line;
        for (const auto &points : m_points) {
            line += std::size_t(row) < points.size() ? FormatNumber(points[std::size_t(row)], decimalPoint)
                                                     : QStringLiteral("-");
            line += QLatin1Char(';');
        }
        lines.append(line);
    }
    return lines;
}

QByteArray CsvFileContents(const QStringList &lines)
{
    QByteArray contents;
    for (const QString &line : lines) {
        contents += line.toUtf8();
        contents += "\r\n";
    }
    return contents;
}

bool WriteCsvFile(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray contents = CsvFileContents(lines);
    // A short write skips the commit, so nothing replaces the target.
    return file.write(contents) == contents.size() && file.commit();
}

QChar LocaleDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    // Only the first character of the locale's separator is used; an empty one falls back to '.'.
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace kvt
