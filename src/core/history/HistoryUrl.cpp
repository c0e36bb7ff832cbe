#include "HistoryUrl.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace kvt::history {

namespace {

QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// Takes ":port" off the end of a host part; false when the port is not a number.
bool splitPort(QString &hostPart, int &port)
{
    const qsizetype colon = hostPart.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || hostPart.indexOf(QLatin1Char(']'), colon) >= 0)
        return true;
    const QString text = hostPart.mid(colon + 1);
    hostPart.truncate(colon);
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

HistoryUrl parsePostgres(const QString &url, qsizetype schemeLength)
{
    HistoryUrl r;
    r.dialect = SqlDialect::Postgres;
    QString rest = url.mid(schemeLength);
    QString query;
    if (const qsizetype q = rest.indexOf(QLatin1Char('?')); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString authority = rest;
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0) {
        authority = rest.left(slash);
        r.databaseName = decoded(rest.mid(slash + 1));
    }
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        if (const qsizetype colon = userInfo.indexOf(QLatin1Char(':')); colon >= 0) {
            r.userName = decoded(userInfo.left(colon));
            r.password = decoded(userInfo.mid(colon + 1));
        } else {
            r.userName = decoded(userInfo);
        }
    }
    if (!splitPort(authority, r.port)) {
        r.errorText = QCoreApplication::translate("HistoryUrl",
                                                  "The port in the database address is not a number from 1 to 65535.");
        return r;
    }
    r.host = decoded(authority);
    if (r.host.startsWith(QLatin1Char('[')) && r.host.endsWith(QLatin1Char(']')))
        r.host = r.host.mid(1, r.host.size() - 2);

    QStringList options;
    static const QRegularExpression plainValue(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    const QUrlQuery params(query);
    for (const auto &[key, encodedValue] : params.queryItems(QUrl::FullyEncoded)) {
        const QString value = decoded(encodedValue);
        if (key == QLatin1String("host")) {
            r.host = value;
        } else if (key == QLatin1String("port")) {
            QString withColon = QLatin1Char(':') + value;
            if (value.isEmpty() || !splitPort(withColon, r.port)) {
                r.errorText = QCoreApplication::translate(
                    "HistoryUrl", "The port in the database address is not a number from 1 to 65535.");
                return r;
            }
        } else if (key == QLatin1String("user")) {
            r.userName = value;
        } else if (key == QLatin1String("password")) {
            r.password = value;
        } else if (key == QLatin1String("dbname")) {
            r.databaseName = value;
        } else if (key == QLatin1String("sslmode") || key == QLatin1String("connect_timeout")
                   || key == QLatin1String("application_name")) {
            // Passed on to libpq as they stand: only plain words, so no value can add options.
            if (!plainValue.match(value).hasMatch()) {
                r.errorText =
                    QCoreApplication::translate("HistoryUrl", "The database address has an invalid value for %1.")
                        .arg(key);
                return r;
            }
            options.append(key + QLatin1Char('=') + value);
        } else {
            r.errorText =
                QCoreApplication::translate("HistoryUrl", "The database address has an unknown parameter: %1.")
                    .arg(decoded(key));
            return r;
        }
    }
    if (!options.join(QString()).contains(QLatin1String("connect_timeout")))
        options.append(QStringLiteral("connect_timeout=10"));
    r.connectOptions = options.join(QLatin1Char(';'));
    if (r.databaseName.isEmpty())
        r.errorText = QCoreApplication::translate("HistoryUrl", "The database address names no database.");
    return r;
}

} // namespace

QString HistoryUrl::displayText() const
{
    if (dialect == SqlDialect::Sqlite)
        return filePath;
    QString text = QStringLiteral("postgresql://");
    if (!userName.isEmpty())
        text += userName + QLatin1Char('@');
    text += host.contains(QLatin1Char('/')) ? QString::fromUtf8(QUrl::toPercentEncoding(host)) : host;
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    return text + QLatin1Char('/') + databaseName;
}

HistoryUrl parseHistoryUrl(const QString &url)
{
    const QString text = url.trimmed();
    for (const QLatin1String scheme : {QLatin1String("postgresql://"), QLatin1String("postgres://")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return parsePostgres(text, scheme.size());
    }
    HistoryUrl r;
    r.dialect = SqlDialect::Sqlite;
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (!text.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive) && otherScheme.match(text).hasMatch()) {
        r.errorText = QCoreApplication::translate("HistoryUrl", "Unknown kind of database: %1")
                          .arg(text.section(QLatin1Char(':'), 0, 0));
        return r;
    }
    QString path = text;
    if (path.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        path = path.mid(7);
        if (path.startsWith(QLatin1String("///")))
            path = path.mid(2);
    }
    r.filePath = path;
    if (path.isEmpty())
        r.errorText = QCoreApplication::translate("HistoryUrl", "The database address names no file.");
    return r;
}

} // namespace kvt::history
