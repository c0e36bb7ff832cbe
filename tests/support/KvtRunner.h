#pragma once

// Runs the kvt command line in-process and collects what it prints.
// Header-only; needs kvtcli.

#include "CliContext.h"
#include "KvtCli.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

struct KvtResult {
    int status = -1;
    QString out;
    QString err;
};

// Looks for simulated cradles in `simDir` only; hardware is left out.
// errIsTerminal: kvt takes standard error for a terminal.
inline KvtResult RunKvt(const QStringList &arguments, const QString &simDir, bool errIsTerminal = false)
{
    // Commands that keep history write into a scratch database unless the
    // test chose one: never into the user's own.
    if (!qEnvironmentVariableIsSet("KVT_DB")) {
        static QTemporaryDir historyDir;
        qputenv("KVT_DB", QStringLiteral("sqlite:%1").arg(historyDir.filePath(QStringLiteral("history.sqlite"))).toUtf8());
    }
    KvtResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    kvt::cli::CliContext context{out, err, simDir, false};
    context.errIsTerminal = errIsTerminal;
    result.status = kvt::cli::KvtCli().Run(QStringList{QStringLiteral("kvt")} + arguments, context);
    out.flush();
    err.flush();
    return result;
}

// The object printed by "kvt info --json"; empty when it is not one.
inline QJsonObject JsonObjectOf(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isObject() ? doc.object() : QJsonObject();
}
