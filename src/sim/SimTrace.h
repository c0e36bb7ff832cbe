#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <mutex>

namespace kvt::sim {

// Writes every frame the cradles see, one line each:
//   time  cradle  direction  command  data size  hex
// Shared by all cradles of a host; thread-safe.
class SimTrace {
public:
    enum class Direction { In, Out, CradleIn, CradleOut };

    // False (with the reason in *error) when the file cannot be opened.
    bool open(const QString &path, QString *error = nullptr);
    bool isOpen() const;

    void frame(const QString &cradle, Direction direction, const std::uint8_t *bytes, int size);
    void note(const QString &cradle, const QString &text);

private:
    void writeLine(const QString &line);

    mutable std::mutex m_mutex;
    QFile m_file;
};

} // namespace kvt::sim
