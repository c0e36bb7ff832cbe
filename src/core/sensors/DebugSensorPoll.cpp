/*
 * Builds the debug chart from cmdGetSensors samples and mirrors it into an optional debug file.
 * DebugSampleValues turns a sample into the thirteen series values with the session's record, and
 * AddSample appends them and, while a file is open, writes one line for the newest index.
 * RefreshTitles renames series from the record, and ParsePeriod turns a typed answer into a period
 * no lower than the minimum.
 */
#include "DebugSensorPoll.h"

#include "SensorValues.h"
#include "session/DeviceSession.h"

#include <QDir>
#include <QLocale>

namespace kvt {

namespace {

// Titles in DebugSeries order, used until RefreshTitles replaces all but pressure, temperature and
// V. Temp.
QStringList InitialTitles()
{
    return {DebugSensorPoll::tr("CO"),        DebugSensorPoll::tr("O2"),      DebugSensorPoll::tr("CO2"),
            DebugSensorPoll::tr("CH4"),       DebugSensorPoll::tr("H2S"),     DebugSensorPoll::tr("Press, Pa"),
            DebugSensorPoll::tr("Temp, C"),   DebugSensorPoll::tr("V. Temp"), DebugSensorPoll::tr("V. CO"),
            DebugSensorPoll::tr("V. O2"),     DebugSensorPoll::tr("V.CHEM3"), DebugSensorPoll::tr("V.CHEM4"),
            DebugSensorPoll::tr("V.H2S")};
}

} // namespace

std::optional<DebugValues> DebugSampleValues(const TAllInfo &record, const TDbgShort4 &sample)
{
    const std::optional<ChannelValues> shown = SampleToShown(record, sample);
    if (!shown)
        return std::nullopt;
    DebugValues values;
    // The shown concentrations fill the first series in order, starting at dsCO.
    for (std::size_t i = 0; i < shown->size(); ++i)
        values[i] = (*shown)[i];
    values[dsPress] = double(sample.Press);
    values[dsTemp] = double(sample.Temp);
    values[dsVTemp] = double(sample.VoltTemp);
    values[dsVCO] = double(sample.VoltCO);
    values[dsVO2] = double(sample.VoltO2);
    // When HWversionH is below 2 (below 3 for the fourth cell) these series stay empty, so
    // AddSample appends no point to them.
    if (record.HWversionH >= 2)
        values[dsVCHEM3] = double(sample.VoltCHEM3);
    if (record.HWversionH >= 3)
        values[dsVCHEM4] = double(sample.VoltCHEM4);
    values[dsVH2S] = double(sample.VoltH2S);
    return values;
}

DebugSensorPoll::DebugSensorPoll(DeviceSession &session, QObject *parent)
    : QObject(parent), m_session(session),
      m_timer(session, QStringLiteral("DbgPollTimer"), kMinPeriodMs), m_chart(InitialTitles()),
      m_decimalPoint(LocaleDecimalPoint())
{
    // Every series may be shown until RefreshTitles says otherwise; it only ever changes dsVH2S.
    m_available.fill(true);
}

DebugSensorPoll::~DebugSensorPoll() = default;

void DebugSensorPoll::Clear()
{
    m_chart.clear();
    Q_EMIT chartCleared();
}

void DebugSensorPoll::RefreshTitles()
{
    const auto labels = SensorChannelLabels(m_session.EE());
    const QString comma = QStringLiteral(", ");
    for (int ch = 0; ch < 4; ++ch) {
        const QString number = QString::number(ch + 1);
        const SensorChannelLabel &label = labels[std::size_t(ch)];
        // Relies on dsCO to dsCH4 and dsVCO to dsVCHEM4 being adjacent in the enum; for ch 0 with
        // gas G and unit U this gives "#1: G, U" and "V#1: G".
        m_chart.setTitle(dsCO + ch, QStringLiteral("#") + number + QStringLiteral(": ") + label.Gas + comma + label.Unit);
        m_chart.setTitle(dsVCO + ch, QStringLiteral("V#") + number + QStringLiteral(": ") + label.Gas);
    }
    m_chart.setTitle(dsH2S, QStringLiteral("#5: H2S") + comma + labels[4].Unit);
    m_chart.setTitle(dsVH2S, QStringLiteral("V#5: H2S"));
    m_available[dsVH2S] = m_session.EE().HWversionH >= 3;
    Q_EMIT titlesChanged();
}

void DebugSensorPoll::AddSample(const TDbgShort4 &sample, const QDateTime &now)
{
    const std::optional<DebugValues> values = DebugSampleValues(m_session.EE(), sample);
    if (!values)
        return;
    for (int s = 0; s < kDebugSeriesCount; ++s) {
        // A series without a value gets no point, so the series can differ in length.
        if ((*values)[std::size_t(s)])
            m_chart.append(s, *(*values)[std::size_t(s)]);
    }
    Q_EMIT pointsAdded(*values);
    if (m_file)
        writeLine(DebugLine(now, m_decimalPoint));
}

std::optional<int> DebugSensorPoll::ParsePeriod(const QString &answer)
{
    bool ok = false;
    // Surrounding spaces are dropped: " 500 " gives 1000, "1500" gives 1500, and "-5" or "abc"
    // give nothing.
    const int ms = answer.trimmed().toInt(&ok);
    if (!ok || ms < 0)
        return std::nullopt;
    return std::max(ms, int(kMinPeriodMs));
}

QString DebugSensorPoll::PeriodCaption() const
{
    return tr("Poll period: ") + QString::number(period()) + QLatin1Char(' ') + tr("ms");
}

QString DebugSensorPoll::DebugHeader() const
{
    // The leading ";" leaves a column above each line's time stamp.
    return QLatin1Char(';') + m_chart.titles().join(QLatin1Char(';'));
}

QString DebugSensorPoll::DebugLine(const QDateTime &now, QChar decimalPoint) const
{
    QString line = now.toString(QStringLiteral("dd.MM.yy HH:mm:ss")) + QLatin1Char(';');
    // The newest index is taken from dsCO; if dsCO is empty it wraps to the largest size_t and
    // every cell becomes "-".
    const std::size_t newest = m_chart.points(dsCO).size() - 1;
    for (int s = 0; s < kDebugSeriesCount; ++s) {
        const std::vector<double> &points = m_chart.points(s);
        // A series without a point there (no such cell) gets "-", as in the chart export.
        line += newest < points.size() ? SensorChartData::FormatNumber(points[newest], decimalPoint)
                                       : QStringLiteral("-");
        line += QLatin1Char(';');
    }
    return line;
}

bool DebugSensorPoll::OpenDebugFile(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    // Append keeps what earlier runs wrote; when the open fails, a file already open stays in use.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    m_file = std::move(file);
    writeLine(DebugHeader());
    return true;
}

void DebugSensorPoll::CloseDebugFile()
{
    m_file.reset();
}

QString DebugSensorPoll::debugFileName() const
{
    return m_file ? QDir::toNativeSeparators(m_file->fileName()) : QString();
}

void DebugSensorPoll::writeLine(const QString &line)
{
    // Flushed per line so that each sample reaches the file as it arrives; callers must have an
    // open file, since m_file is not checked here.
    m_file->write(CsvFileContents({line}));
    m_file->flush();
}

} // namespace kvt
