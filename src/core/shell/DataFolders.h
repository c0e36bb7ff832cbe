#pragma once

#include <QString>
#include <QStringList>

namespace kvt {

struct TSoftStatus;

// The per-user folder "Ardivon Tool" and its four subfolders.
namespace DataFolders {

// GenericDataLocation + "/Ardivon Tool/".
QString DefaultBaseDir();

// Fills LogDir, RepDir, PresetDir and CalbDir from base (with or without a
// trailing "/"); each result ends with "/".
void Assign(TSoftStatus &status, const QString &baseDir);

// Creates the four folders with any missing parents; returns the ones that
// could not be created.
QStringList Create(const TSoftStatus &status);

} // namespace DataFolders
} // namespace kvt
