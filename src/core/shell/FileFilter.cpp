#include "FileFilter.h"

#include <QStringList>

namespace kvt {

// Converts a pipe-separated filter list into Qt's ";;"-joined form.
QString QtFileFilter(const QString &pipeSeparated)
{
    const QStringList parts = pipeSeparated.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time; with an odd count, the last description has no pattern part
    // and the loop stops before it, and an empty input gives an empty filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace kvt
