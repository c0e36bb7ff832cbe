#pragma once

#include "settings/CrossView.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace kvt {

// The cross-table file (.crs): an XML document whose element `Cross` holds
// one element per section and, in each, one element per cell with the cell's
// text exactly as the grid shows it.
class CrossFile {
    Q_DECLARE_TR_FUNCTIONS(CrossFile)

public:
    struct Result {
        bool ok = true;
        QString error;
        static Result Failed(const QString &message) { return {false, message}; }
    };

    // The document for the grids; nothing (with the reason in *error) when a
    // cell holds a character XML cannot carry.
    static std::optional<QByteArray> Write(const CrossView &view, QString *error = nullptr);
    // Writes the document to path through a temporary file: an earlier file
    // under that name stays whole when anything fails.
    static Result Save(const CrossView &view, const QString &path);

    // Copies every cell text of the document into the grids, section by
    // section in file order. The document element's name is not checked. A
    // missing section or cell stops the copy with an error naming it; cells
    // copied before it stay. A document that is not well-formed XML changes
    // nothing.
    static Result Read(const QByteArray &document, CrossView &view);
    static Result Load(const QString &path, CrossView &view);
};

} // namespace kvt
