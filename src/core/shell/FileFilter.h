#pragma once

#include <QString>

namespace kvt {

// "KVT datalog|*.kvt|All files|*.*" -> "KVT datalog (*.kvt);;All files (*)":
// pairs of description and ";"-separated patterns; "*.*" means any file.
// A trailing description without patterns is dropped.
QString QtFileFilter(const QString &pipeSeparated);

} // namespace kvt
