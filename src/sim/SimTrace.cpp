/*
 * Formats each frame a cradle sends or receives as one timestamped text line and appends it to a
 * shared trace file. frame() builds the line from a direction tag, a short description from
 * Describe() and the bytes in hex. note() adds free text for a cradle. Both hand the line to
 * writeLine(), which takes the timestamp, locks the mutex, writes and flushes. Every method that
 * touches the file holds the mutex, so cradles on different threads can share one trace and open()
 * may run while other threads write.
 */
#include "SimTrace.h"

#include "link/LinkFrames.h"
#include "model/CommandSet.h"

#include <QDateTime>

namespace kvt::sim {

namespace {

const char *DirectionText(SimTrace::Direction direction)
{
    switch (direction) {
    case SimTrace::Direction::In: return "in ";
    case SimTrace::Direction::Out: return "out";
    case SimTrace::Direction::CradleIn: return "c-in";
    case SimTrace::Direction::CradleOut: return "c-out";
    }
    return "?";
}

// The command a frame carries and the size of its data (command byte and payload).
QString Describe(SimTrace::Direction direction, const std::uint8_t *bytes, int size)
{
    // Cradle reports carry no link framing, so only byte 1 is shown, and 0 when the report is a
    // single byte.
    if (direction == SimTrace::Direction::CradleIn || direction == SimTrace::Direction::CradleOut)
        return QStringLiteral("cradle %1").arg(size > 1 ? bytes[1] : 0); // reports: number, command
    // A link frame needs at least six bytes before its type byte 5 can be read. A ten-byte frame
    // whose type is neither ack nor cancel shows command byte 6 and size 10 - 8 = 2.
    if (size >= 6 && bytes[0] == link::kFrameStart) {
        const int type = bytes[5];
        if (type == link::kFrameTypeAck)
            return QStringLiteral("ack");
        if (type == link::kFrameTypeCancel)
            return QStringLiteral("cancel");
        if (size >= 8)
            return QStringLiteral("%1 %2 size=%3").arg(bytes[6]).arg(CommandSet::CommandName(bytes[6])).arg(size - 8);
    }
    // Boot frames keep their command at byte 3 when they come in and at byte 1 when they go out.
    // The size counts from byte 3 on, so a 7-byte boot frame shows size=4.
    if (size >= 4 && bytes[0] == link::kBootStart)
        return QStringLiteral("boot %1 size=%2").arg(direction == SimTrace::Direction::In ? bytes[3] : bytes[1]).arg(size - 3);
    // Anything too short or with an unknown start byte is shown only by its length.
    return QStringLiteral("frame size=%1").arg(size);
}

} // namespace

bool SimTrace::open(const QString &path, QString *error)
{
    std::lock_guard lock(m_mutex);
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error = m_file.errorString();
        return false;
    }
    return true;
}

bool SimTrace::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_file.isOpen();
}

void SimTrace::frame(const QString &cradle, Direction direction, const std::uint8_t *bytes, int size)
{
    // This check skips the hex and text formatting when tracing is off. writeLine() checks again
    // under the lock, because open() may be called at any time.
    if (!isOpen())
        return;
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(bytes), size).toHex(' ');
    writeLine(QStringLiteral("%1 %2 %3 %4")
                  .arg(cradle, QLatin1String(DirectionText(direction)), Describe(direction, bytes, size),
                       QString::fromLatin1(hex)));
}

void SimTrace::note(const QString &cradle, const QString &text)
{
    if (isOpen())
        writeLine(cradle + QLatin1String(" -- ") + text);
}

void SimTrace::writeLine(const QString &line)
{
    // The clock is read before the lock is taken, so the lock covers only the write. Lines from
    // different threads may therefore land slightly out of timestamp order.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    std::lock_guard lock(m_mutex);
    if (!m_file.isOpen())
        return;
    m_file.write((stamp + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8());
    // Each line is flushed at once, so the trace holds every frame written so far even if the
    // process ends abruptly.
    m_file.flush();
}

} // namespace kvt::sim
