#pragma once

#include <QString>

class QTextStream;

namespace kvt::cli {

// A progress line redrawn in place on a terminal: each Draw replaces the
// text shown before; End (or the destructor) moves on to a new line, so
// whatever is printed next starts on a line of its own.
class TerminalLine {
public:
    explicit TerminalLine(QTextStream &stream);
    ~TerminalLine();
    TerminalLine(const TerminalLine &) = delete;
    TerminalLine &operator=(const TerminalLine &) = delete;

    void Draw(const QString &text);
    void End();
    bool Shown() const { return m_width > 0; }

    // " 37%": the share of done in total, right-aligned, clamped to 0..100.
    static QString Percent(qint64 done, qint64 total);

private:
    QTextStream &m_stream;
    int m_width = 0;
};

} // namespace kvt::cli
