#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace kvt::history {

// The rows of a table model as CSV lines, as the table shows them: the
// column titles first, then every row in the model's order, cells separated
// by ";". A cell holding ";", a double quote or a line break is quoted with
// inner quotes doubled.
QStringList historyCsvLines(const QAbstractItemModel &model);

// Writes the lines into path in UTF-8 with CR LF line ends, in one piece: a
// failed write leaves an earlier file of that name as it was. On failure
// returns false and, when errorText is given, says why.
bool writeHistoryCsv(const QAbstractItemModel &model, const QString &path, QString *errorText = nullptr);

} // namespace kvt::history
