// kvt-sim: simulated cradles with detectors, for developing and testing the
// tool without hardware. Runs until SIGINT, SIGTERM or "quit" on stdin.

#include "SimCommandInterpreter.h"
#include "SimProfileSet.h"
#include "SimulatorHost.h"

#include "shell/InterruptNotifier.h"
#include "shell/ProgramVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    using namespace kvt::sim;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvt-sim"));
    QCoreApplication::setApplicationVersion(kvt::ProgramVersion::Number());
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated detector cradles: each is a socket <dir>/<name>.sock that the tool opens as \"sim:<path>\".\n"
        "Commands on standard input (one a line):\n") + SimCommandInterpreter::help());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Directory of the sockets (default %1).")
                                                                  .arg(SimulatorHost::DefaultDirectory()),
                                       QStringLiteral("DIR"));
    const QCommandLineOption cradlesOption(QStringLiteral("cradles"),
                                           QStringLiteral("Number of cradles (default: as many as the profile describes, at least 1)."),
                                           QStringLiteral("N"));
    const QCommandLineOption profileOption(QStringLiteral("profile"), QStringLiteral("JSON profile of the detectors."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption paceOption(QStringLiteral("pace"),
                                        QStringLiteral("usb: about one report per millisecond; fast: as fast as the tools read."),
                                        QStringLiteral("usb|fast"));
    const QCommandLineOption traceOption(QStringLiteral("trace"), QStringLiteral("Write every frame to FILE."),
                                         QStringLiteral("FILE"));
    parser.addOptions({dirOption, cradlesOption, profileOption, paceOption, traceOption});
    parser.process(app);
    // Only options are accepted, so any leftover word is an error and not a cradle name.
    if (!parser.positionalArguments().isEmpty()) {
        err << "kvt-sim: unexpected argument " << parser.positionalArguments().first() << Qt::endl;
        return 1;
    }

    std::optional<SimProfileSet> profiles;
    if (parser.isSet(profileOption)) {
        QString error;
        profiles = SimProfileSet::load(parser.value(profileOption), &error);
        if (!profiles) {
            err << "kvt-sim: " << error << Qt::endl;
            return 1;
        }
    }
    // Without --cradles there is one cradle per described profile, with at least one. A profile
    // that describes three cradles gives 3, and one that describes none gives 1.
    int count = profiles ? std::max(1, profiles->describedCradles()) : 1;
    if (parser.isSet(cradlesOption)) {
        bool ok = false;
        count = parser.value(cradlesOption).toInt(&ok);
        // --cradles overrides the profile count. A value outside 1..64, or one that is not a
        // number, stops the program before anything is created.
        if (!ok || count < 1 || count > 64) {
            err << "kvt-sim: --cradles takes a number from 1 to 64" << Qt::endl;
            return 1;
        }
    }
    std::optional<Pace> pace;
    if (parser.isSet(paceOption)) {
        const QString value = parser.value(paceOption);
        if (value != QLatin1String("usb") && value != QLatin1String("fast")) {
            err << "kvt-sim: --pace takes usb or fast" << Qt::endl;
            return 1;
        }
        // The pace stays unset unless --pace is given, so each profile keeps its own pace.
        pace = value == QLatin1String("usb") ? Pace::Usb : Pace::Fast;
    }

    SimulatorHost host(parser.isSet(dirOption) ? parser.value(dirOption) : SimulatorHost::DefaultDirectory());
    if (parser.isSet(traceOption)) {
        QString error;
        // The trace must be open before start(), because each cradle takes the trace when it is
        // created.
        if (!host.setTraceFile(parser.value(traceOption), &error)) {
            err << "kvt-sim: " << parser.value(traceOption) << ": " << error << Qt::endl;
            return 1;
        }
    }
    std::vector<CradleProfile> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(profiles ? profiles->cradle(i) : DefaultCradleProfile(i));
        // --pace overrides the pace of every cradle, including cradles the profile describes.
        if (pace)
            list.back().pace = *pace;
    }
    kvt::InterruptNotifier interrupts;
    // The signal handlers are checked before any cradle starts, so a failure here leaves no
    // sockets behind.
    if (!interrupts.isActive()) {
        err << "kvt-sim: cannot install the signal handlers" << Qt::endl;
        return 1;
    }
    QString error;
    if (!host.start(list, &error)) {
        err << "kvt-sim: " << error << Qt::endl;
        return 1;
    }
    // Each cradle's index and uid go to stdout, one line each, after the summary line.
    out << "kvt-sim: " << count << (count == 1 ? " cradle in " : " cradles in ") << host.directory() << Qt::endl;
    for (int i = 0; i < host.count(); ++i)
        out << i << ' ' << host.uid(i) << Qt::endl;

    // SIGINT and SIGTERM end the event loop the same way "quit" does, so the shutdown below runs
    // in every case.
    QObject::connect(&interrupts, &kvt::InterruptNotifier::interrupted, &app, &QCoreApplication::quit);

    SimCommandInterpreter interpreter(host);
    // stdin is read with raw read() calls whenever it becomes readable, so input that arrives in
    // pieces is buffered in pending until a whole line is there.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false); // end of input: keep running until a signal
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        // Every complete line in the buffer runs in turn. A trailing partial line waits for the
        // next read.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(end));
            pending.remove(0, end + 1);
            const SimCommandInterpreter::Result result = interpreter.execute(line);
            if (!result.text.isEmpty())
                (result.ok ? out : err) << result.text << Qt::endl;
            if (result.quit) {
                // Any lines still buffered after a quit are dropped.
                app.quit();
                return;
            }
        }
        // A buffer over 64 KiB with no newline is thrown away, so a flood without line breaks
        // cannot grow memory without bound.
        if (pending.size() > 65536)
            pending.clear(); // no command is that long
    });

    const int code = app.exec();
    // The cradles are stopped explicitly so their sockets are gone before "stopped" is printed.
    // The host's destructor would otherwise do it after main returns.
    host.stop();
    out << "kvt-sim: stopped" << Qt::endl;
    return code;
}
