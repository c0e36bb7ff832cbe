#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace kvt {

// The points of a sensor chart, series by series; each point sits at the
// next index of its series. Kept apart from the widgets so that the CSV
// export sees exactly what was plotted.
class SensorChartData {
public:
    explicit SensorChartData(QStringList titles = {});

    int seriesCount() const { return int(m_points.size()); }
    const QStringList &titles() const { return m_titles; }
    void setTitle(int series, const QString &title);

    void append(int series, double value);
    const std::vector<double> &points(int series) const { return m_points[std::size_t(series)]; }
    int longestSeries() const;
    void clear();

    // The chart as CSV lines: the titles separated by ";", then one line per
    // index with each series' value (or "-" where it has none) followed by
    // ";". Numbers in general format, 15 significant digits, with the given
    // decimal separator.
    QStringList CsvLines(QChar decimalPoint) const;

    // A number as the chart exports write it.
    static QString FormatNumber(double value, QChar decimalPoint);

private:
    QStringList m_titles;
    std::vector<std::vector<double>> m_points;
};

// Lines joined with CR LF, the line end of the exported files.
QByteArray CsvFileContents(const QStringList &lines);

// Writes the lines (CR LF) into path in one piece, so that a failed write
// leaves an earlier file of that name as it was. False when it cannot.
bool WriteCsvFile(const QString &path, const QStringList &lines);

// The user's decimal separator, for the chart exports.
QChar LocaleDecimalPoint();

} // namespace kvt
