/*
 * Writes the running calibration record as 8-bit text, appending to any existing file. open()
 * writes the detector header line, and event lines, header lines and tab-separated reading rows
 * follow it. Every piece goes through writeBytes, which flushes it at once. A short write or a
 * failed flush closes the file through fail() and keeps the reason, so every later write returns
 * false until open() succeeds again. The static helpers only build texts (file name, dialog
 * filter, caption, header lines, fields) and never touch the file.
 */
#include "CalibrationRecordFile.h"

#include "CalibrationChannel.h"
#include "model/Conversion.h"
#include "model/GasTables.h"

#include <QCoreApplication>
#include <QLocale>

namespace kvt {

namespace {

// Strings are looked up under the plain "CalibrationRecordFile" context, not a namespace-qualified
// one.
QString Tr(const char *text) { return QCoreApplication::translate("CalibrationRecordFile", text); }

const QString kNumberSign = QStringLiteral("\u2116");
// Written as bytes: the file is opened without QIODevice::Text, so CR LF reaches the disk
// unchanged on every platform.
constexpr char kLineEnd[] = "\r\n";

} // namespace

CalibrationRecordFile::CalibrationRecordFile()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
}

CalibrationRecordFile::~CalibrationRecordFile() = default;

// Day, month, four-digit year, underscore, 24-hour hour and minute, then the kind's suffix; a
// Plain run gets no suffix, only ".clb".
QString CalibrationRecordFile::DefaultFileName(const QDateTime &local, RunKind kind)
{
    QString name = local.toString(QStringLiteral("ddMMyyyy_HHmm"));
    if (kind == RunKind::Zero)
        name += QStringLiteral("_zero");
    else if (kind == RunKind::Span)
        name += QStringLiteral("_calb");
    return name + QStringLiteral(".clb");
}

CalibrationRecordFile::RunKind CalibrationRecordFile::RunKindOfAccumMode(int accumMode)
{
    if (accumMode == 4)
        return RunKind::Zero;
    if (accumMode == 2 || accumMode == 3)
        return RunKind::Span;
    return RunKind::Plain;
}

QString CalibrationRecordFile::DialogFilter()
{
    return Tr("Calb log files (*.clb)") + QStringLiteral(";;") + Tr("All files (*.*)");
}

QString CalibrationRecordFile::Caption(const QString &openPath)
{
    const QString caption = Tr("Calibration");
    if (openPath.isEmpty())
        return caption;
    return caption + QLatin1Char(' ') + Tr("to") + QLatin1Char(' ') + openPath;
}

// A second open is refused and the open file stays as it is. On success the header line is the
// first write, so a header that cannot be written also leaves the file closed.
bool CalibrationRecordFile::open(const QString &path, const QStringList &deviceNumberCells)
{
    if (m_file.isOpen()) {
        m_error = Tr("A record file is already open: %1").arg(m_file.fileName());
        return false;
    }
    // Cleared only after the already-open check, so errorString() then describes this attempt
    // alone.
    m_error.clear();
    m_file.setFileName(path);
    // A record is a log that grows: an existing file gets the new run appended.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_error = Tr("Cannot open %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return writeBytes(DetectorHeader(deviceNumberCells) + QLatin1String(kLineEnd));
}

void CalibrationRecordFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool CalibrationRecordFile::isOpen() const { return m_file.isOpen(); }

QString CalibrationRecordFile::path() const { return m_file.isOpen() ? m_file.fileName() : QString(); }

QString CalibrationRecordFile::errorString() const { return m_error; }

// A null function falls back to the local clock, so writeEvent can always call m_clock.
void CalibrationRecordFile::setClock(std::function<QDateTime()> clock)
{
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

bool CalibrationRecordFile::writeEvent(const QString &text, bool withDateTime)
{
    if (!m_file.isOpen())
        return false;
    QString line;
    if (withDateTime) {
        const QDateTime now = m_clock();
        line = Conversion::DateToStrShort(now) + QLatin1Char(' ') + Conversion::TimeToStrLong(now)
            + QLatin1Char(' ');
    }
    return writeBytes(line + text + QLatin1String(kLineEnd));
}

bool CalibrationRecordFile::writeLine(const QString &text)
{
    if (!m_file.isOpen())
        return false;
    return writeBytes(text + QLatin1String(kLineEnd));
}

// Row layout: a leading TAB, each field followed by TAB, then one more TAB and CR LF. Fields "a"
// and "b" give "\ta\tb\t\t\r\n".
bool CalibrationRecordFile::beginRow()
{
    if (!m_file.isOpen())
        return false;
    return writeBytes(QStringLiteral("\t"));
}

bool CalibrationRecordFile::writeValue(const QString &field)
{
    if (!m_file.isOpen())
        return false;
    return writeBytes(field + QLatin1Char('\t'));
}

bool CalibrationRecordFile::endRow()
{
    if (!m_file.isOpen())
        return false;
    return writeBytes(QStringLiteral("\t") + QLatin1String(kLineEnd));
}

// A partial write counts as a failure, as does a flush that fails.
bool CalibrationRecordFile::writeBytes(const QString &text)
{
    // 8-bit text in the system's code page; every piece reaches the disk at once.
    const QByteArray bytes = text.toLocal8Bit();
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        return fail(Tr("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
    return true;
}

// Closing here makes isOpen() false, so the run's later writes return false without touching the
// disk.
bool CalibrationRecordFile::fail(const QString &reason)
{
    m_error = reason;
    m_file.close();
    return false;
}

// rightJustified does not truncate, so a formatted value longer than 5 characters is kept whole;
// "2.5" becomes "  2.5".
QString CalibrationRecordFile::ValueField(std::uint16_t raw, double value, int digits)
{
    if (raw > CalibrationChannel::kMaxValid)
        return QStringLiteral("---");
    return Conversion::FloatToStrPoint(value, digits).rightJustified(5, QLatin1Char(' '));
}

QString CalibrationRecordFile::DetectorHeader(const QStringList &deviceNumberCells)
{
    QString line = QStringLiteral("\t");
    for (const QString &cell : deviceNumberCells)
        line += kNumberSign + cell + QLatin1Char('\t');
    return line;
}

// K stops at kCount even when channelNums is larger. A gas missing from GasTableV1 leaves an empty
// name after "chK:". Two slots with channelNums 4 give eight cells.
QString CalibrationRecordFile::ZeroGasHeader(std::span<const TAllInfo> walkedSlots, int channelNums)
{
    QString line = QStringLiteral("\t");
    for (const TAllInfo &record : walkedSlots) {
        for (int k = 1; k <= channelNums && k <= CalibrationChannel::kCount; ++k) {
            const GasDescriptor *gas = CalibrationChannel::GasV1(record, k - 1);
            line += QStringLiteral("ch%1:").arg(k) + (gas ? gas->name() : QString()) + QLatin1Char('\t');
        }
    }
    return line;
}

QString CalibrationRecordFile::SpanGasHeader(std::span<const TAllInfo> slots, int channelIndex)
{
    QString line = QStringLiteral("\t");
    for (const TAllInfo &record : slots) {
        const GasDescriptor *gas = CalibrationChannel::Gas(record, channelIndex);
        line += QLatin1Char('[') + (gas ? gas->name() : QString()) + QStringLiteral("]\t");
    }
    return line;
}

// 'g' with 7 significant digits, after widening the float to double.
QString CalibrationRecordFile::SpanChannelEvent(int channelIndex, const QString &gasName, float concentration)
{
    // The concentration as the operator's regional settings write a number,
    // with the digits a float really holds (2.5, not 2.5000000001).
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return Tr("Calibration") + QLatin1Char(' ') + Tr("Channel") + QString::number(channelIndex + 1)
        + QStringLiteral(": ") + gasName + QLatin1Char('=') + locale.toString(double(concentration), 'g', 7);
}

} // namespace kvt
