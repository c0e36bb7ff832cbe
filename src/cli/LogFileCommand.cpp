/*
 * Shared loading for the datalog commands. ReadFileArgument checks that exactly one FILE was
 * given. Load then reads it from disk, or from standard input for "-", and turns each load failure
 * into a message on standard error with exit status 4. Both methods report through the status
 * out-parameter, which callers return unchanged when the call fails.
 */
#include "LogFileCommand.h"

#include "CliExitCode.h"

#include "datalog/DatalogLoader.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kvt::cli {

namespace {

const QString kStandardInput = QStringLiteral("-");

// At most one byte more than the largest file, so a longer input shows as too large.
QByteArray ReadStandardInput(bool &ok)
{
    QFile in;
    ok = in.open(stdin, QIODevice::ReadOnly);
    QByteArray data;
    // The limit is one byte past the largest datalog: an input that reaches it counts as too large
    // and is rejected, instead of a cut-off image being accepted.
    const qint64 limit = qint64(datalog::kMaxFileSize) + 1;
    while (ok && data.size() < limit) {
        // Reading blocks until data comes; nothing back means the input ended.
        const QByteArray chunk = in.read(limit - data.size());
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    return data;
}

} // namespace

QString LogFileCommand::FileArgumentHelp()
{
    return tr("A datalog file (*.kvt); - reads it from standard input.");
}

QString LogFileCommand::FileErrorHelp()
{
    return tr("Exit status 4 when the file cannot be read, is larger than a datalog or is of a version below 2.");
}

bool LogFileCommand::ReadFileArgument(const QCommandLineParser &parser, CliContext &context, QString &path,
                                      int &status) const
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1) {
        status = UsageError(context, arguments.isEmpty() ? tr("FILE is missing") : tr("too many arguments"));
        return false;
    }
    path = arguments.first();
    return true;
}

std::shared_ptr<const TLogUserAll> LogFileCommand::Load(const QString &path, CliContext &context, int &status) const
{
    const bool fromInput = path == kStandardInput;
    LogLoadResult result;
    if (fromInput) {
        bool ok = false;
        const QByteArray image = ReadStandardInput(ok);
        result = ok ? LoadDatalogImage(image) : LogLoadResult{};
    } else {
        result = LoadDatalogFile(path);
    }
    // Success sets the status too, so callers can rely on it on both paths.
    if (result.Status == lsOk) {
        status = CliExitCode::Success;
        return result.Log;
    }

    // Messages name the path as given, or "standard input" for "-".
    const QString name = fromInput ? tr("standard input") : path;
    QString message;
    switch (result.Status) {
    case lsOpenError: {
        // Open errors are told apart by looking at the path: missing, a folder, or empty (a
        // zero-size file, and standard input in every case).
        const QFileInfo info(path);
        if (!fromInput && !info.exists())
            message = tr("%1: no such file").arg(name);
        else if (!fromInput && info.isDir())
            message = tr("%1: is a folder, not a datalog file").arg(name);
        else if (fromInput || info.size() == 0)
            message = tr("%1: %2 (empty)").arg(name, result.ErrorText());
        else
            message = tr("%1: %2").arg(name, result.ErrorText());
        break;
    }
    case lsTooLarge:
        // The limit printed is datalog::kMaxFileSize, the same one that ReadStandardInput reads up
        // to.
        message = tr("%1: %2 (a datalog has at most %3 bytes)").arg(name, result.ErrorText()).arg(datalog::kMaxFileSize);
        break;
    case lsOldVersion:
        message = tr("%1: not a datalog this tool reads (its version byte is below %2)")
                      .arg(name)
                      .arg(datalog::kFileVersion);
        break;
    case lsOk:
        break;
    }
    // Every failure path returns null, with the status set to the file error.
    status = Fail(context, CliExitCode::FileError, message);
    return nullptr;
}

} // namespace kvt::cli
