#include "TerminalLine.h"

#include <QTextStream>

#include <algorithm>

namespace kvt::cli {

TerminalLine::TerminalLine(QTextStream &stream) : m_stream(stream) {}

TerminalLine::~TerminalLine()
{
    End();
}

void TerminalLine::Draw(const QString &text)
{
    // Blanks wipe what a longer earlier line left behind.
    m_stream << '\r' << text << QString(std::max(0, m_width - int(text.size())), QLatin1Char(' '));
    // An empty text still occupies the line until End.
    m_width = std::max(1, int(text.size()));
    m_stream.flush();
}

void TerminalLine::End()
{
    if (m_width == 0)
        return;
    m_stream << '\n';
    m_stream.flush();
    m_width = 0;
}

QString TerminalLine::Percent(qint64 done, qint64 total)
{
    const qint64 percent = total > 0 ? std::clamp(done, qint64(0), total) * 100 / total : 0;
    return QStringLiteral("%1%").arg(percent, 3);
}

} // namespace kvt::cli
