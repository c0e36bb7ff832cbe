// kvttool: start-up of the desktop program.
#include "datalog/LogViewerOpener.h"
#include "history/HistoryWindowOpener.h"
#include "shell/DemoCradles.h"
#include "shell/DiscoverySetup.h"
#include "shell/FindUnit.h"
#include "shell/MainUnit.h"
#include "widgets/DialogFilePicker.h"
#include "widgets/MessageBoxNotifier.h"

#include "shell/Language.h"
#include "shell/ProgramVersion.h"
#include "shell/ShellEnvironment.h"
#include "shell/StartupOptions.h"
#include "shell/TSoftStatus.h"
#include "shell/UserSettings.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>

namespace {

// Anything the program says instead of starting; -1 when it starts.
int PrintAnswer(const kvt::TStartupOptions &options)
{
    if (options.ShowHelp) {
        std::fputs(qPrintable(kvt::TStartupOptions::Usage()), stdout);
        return 0;
    }
    if (!options.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(options.Error), qPrintable(kvt::TStartupOptions::Usage()));
        return 2;
    }
    if (options.ShowVersion) {
        std::fputs(qPrintable(kvt::TStartupOptions::VersionText()), stdout);
        return 0;
    }
    return -1;
}

// Help and version are asked for before Qt sees the arguments (it would
// need a display first); Qt's own arguments cannot be among them then.
bool AnswersWithTextOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return false;
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // The language switch restarts the program with exactly these arguments,
    // including the ones Qt takes for itself.
    QStringList programArguments;
    for (int i = 1; i < argc; ++i)
        programArguments << QString::fromLocal8Bit(argv[i]);

    // Help, version and argument errors are plain text: they need no display.
    if (AnswersWithTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        const std::unique_ptr<QSettings> settings = kvt::UserSettings::Open();
        kvt::Language::Install(app, kvt::Language::Chosen(settings.get(), QLocale::system()), QStringLiteral(":/i18n"));
        return PrintAnswer(kvt::TStartupOptions::Parse(QCoreApplication::arguments().mid(1)));
    }

    QApplication app(argc, argv);
    Q_INIT_RESOURCE(kvttool);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kvttool.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("kvttool"));
    QCoreApplication::setApplicationVersion(kvt::ProgramVersion::Number());

    // Without a usable store the program still starts; placement is then
    // neither restored nor saved.
    const std::unique_ptr<QSettings> settings = kvt::UserSettings::Open();
    kvt::Language::Install(app, kvt::Language::Chosen(settings.get(), QLocale::system()), QStringLiteral(":/i18n"));

    const kvt::TStartupOptions options = kvt::TStartupOptions::Parse(QCoreApplication::arguments().mid(1));
    if (options.ShowHelp || options.ShowVersion || !options.Error.isEmpty())
        return PrintAnswer(options);

    MessageBoxNotifier notifier;
    DialogFilePicker filePicker;

    // Demo mode: simulated cradles in a private folder, gone on exit (after
    // the windows and links that talk to them).
    DemoCradles demo;

    kvt::SoftStatus().Level = kvt::slUser;
    TMainForm mainForm(kvt::TShellEnvironment::Default(settings.get()));
    mainForm.setProgramArguments(programArguments);
    InstallDatalogOpener(mainForm);
    InstallHistoryOpener(mainForm);
    mainForm.ShowAtStartup();

    // The Device Discovery window owns the cradles for the program's life.
    TFindForm *findForm = CreateDiscoveryWindow(mainForm);
    QString simDirectory;
    if (options.Demo) {
        QString error;
        if (demo.start(options.DemoCradles, &error))
            simDirectory = demo.directory();
        else
            notifier.error(QCoreApplication::translate("main", "The demo cradles could not be started: %1").arg(error));
    }
    findForm->StartWatcher(kvt::TQZHIDNotify::Sources(kvt::TQZHIDNotify::Source::Hardware)
                               | kvt::TQZHIDNotify::Source::Simulator,
                           simDirectory);

    return app.exec();
}
