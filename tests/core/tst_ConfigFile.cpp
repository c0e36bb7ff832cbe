// The configuration file next to the program: keys, defaults, conversion errors.
#include "shell/AccessCodes.h"
#include "shell/ConfigFile.h"
#include "shell/TSoftStatus.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvt;

// Registering TSoftLevel as a metatype lets it serve as a column type in QTest::addColumn and
// QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(kvt::TSoftLevel)

namespace {

// These are short names for the TSoftStatus defaults. Rows where a key is absent or never reached
// expect these constants rather than literals, so those rows keep passing if a default changes.
constexpr std::uint32_t kGrey = TSoftStatus::kDefaultColorIgnored;
constexpr std::uint32_t kGreen = TSoftStatus::kDefaultColorUnder;
constexpr std::uint32_t kOrange = TSoftStatus::kDefaultColorOver;
constexpr std::int32_t kTime = TSoftStatus::kDefaultCalbTimeSec;

} // namespace

// Each test writes a file, reads it through ConfigFile::Read into a fresh TSoftStatus, then checks
// both the fields the read changed and the Ok and ErrorText it reports.
class TestConfigFile : public QObject {
    Q_OBJECT

private:
    // A single temporary folder serves the whole run and files written into it are not removed
    // between rows, which is why every write needs a fresh name.
    QTemporaryDir m_dir;
    int m_fileNo = 0;

    // Each call writes to a new numbered file (kvttool1.ini, kvttool2.ini, and so on), so no row
    // reads a file left by another. It returns an empty path if the file cannot be opened or is
    // written short.
    QString writeFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("kvttool%1.ini").arg(++m_fileNo));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return path;
    }

private Q_SLOTS:
    // The defaults are pinned as literal numbers here. Every other test compares against the
    // TSoftStatus constants, so a changed default would only show up in this test.
    void defaultsMatchAStatusWithoutConfiguration()
    {
        const TSoftStatus status;
        QCOMPARE(status.Level, slUser);
        QCOMPARE(status.CalbTimeSec, 180);
        QCOMPARE(status.ColorIgnored, 10789024u);
        QCOMPARE(status.ColorUnder, 0x8000u);
        QCOMPARE(status.ColorOver, 42495u);
    }

    // A file that does not exist is not an error: Ok stays true and the status keeps its defaults.
    // The empty braces pass a default TAccessCodes.
    void missingFileLeavesDefaults()
    {
        TSoftStatus status;
        const auto result = ConfigFile::Read(m_dir.filePath(QStringLiteral("absent.ini")), status, {});
        QVERIFY(result.Ok);
        QCOMPARE(status.Level, slUser);
        QCOMPARE(status.CalbTimeSec, kTime);
        QCOMPARE(status.ColorUnder, kGreen);
    }

    // A folder standing at the file's path is read like a missing file, so Ok stays true and
    // nothing is changed.
    void folderInPlaceOfFileCountsAsMissing()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("dir.ini")));
        TSoftStatus status;
        QVERIFY(ConfigFile::Read(m_dir.filePath(QStringLiteral("dir.ini")), status, {}).Ok);
        QCOMPARE(status.Level, slUser);
    }

    // Each row gives the file content, the five fields expected after the read, and whether Ok is
    // expected. When it is not, errorLine is the text the error message must end with.
    void keys_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TSoftLevel>("level");
        QTest::addColumn<int>("time");
        QTest::addColumn<uint>("under");
        QTest::addColumn<uint>("over");
        QTest::addColumn<uint>("ignored");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorLine");

        QTest::newRow("empty file") << QByteArray() << slUser << kTime << kGreen << kOrange << kGrey << true << "";
        QTest::newRow("root code") << QByteArray("Startup=vemx\n") << slRoot << kTime << kGreen << kOrange << kGrey
                                   << true << "";
        QTest::newRow("calibration code") << QByteArray("Startup=yorq") << slCalb << kTime << kGreen << kOrange
                                          << kGrey << true << "";
        // The access code is compared with its case intact, so a single changed letter leaves the
        // level at slUser.
        QTest::newRow("code differing in case") << QByteArray("Startup=vemX\n") << slUser << kTime << kGreen
                                                << kOrange << kGrey << true << "";
        QTest::newRow("upper-case code") << QByteArray("Startup=YORQ\n") << slUser << kTime << kGreen << kOrange
                                         << kGrey << true << "";
        // The key name, unlike its value, matches in any case.
        QTest::newRow("name in lower case") << QByteArray("startup=vemx\n") << slRoot << kTime << kGreen
                                            << kOrange << kGrey << true << "";
        QTest::newRow("name in upper case") << QByteArray("STARTUP=yorq\n") << slCalb << kTime << kGreen
                                            << kOrange << kGrey << true << "";
        QTest::newRow("unknown code") << QByteArray("Startup=abcd\n") << slUser << kTime << kGreen << kOrange
                                      << kGrey << true << "";
        QTest::newRow("empty code") << QByteArray("Startup=\n") << slUser << kTime << kGreen << kOrange << kGrey
                                    << true << "";
        // Blanks around the name and the value, and the CR of a CRLF line end, are trimmed, so "
        // Startup = vemx \r\n" still gives slRoot and "Time = 30\r\n" gives 30.
        QTest::newRow("blanks and CRLF") << QByteArray(" Startup = vemx \r\nTime = 30\r\n") << slRoot << 30
                                         << kGreen << kOrange << kGrey << true << "";
        QTest::newRow("all keys")
            << QByteArray("Startup=vemx\nTime=240\nColorUnder=255\nColorOver=65280\nColorIgnored=16711680\n")
            << slRoot << 240 << 255u << 65280u << 16711680u << true << "";
        // When a key appears twice, the first matching line is used even if the later one differs
        // only in the case of its name.
        QTest::newRow("first of two lines wins") << QByteArray("Time=10\ntime=20\n") << slUser << 10 << kGreen
                                                 << kOrange << kGrey << true << "";
        // A section header, a ';' comment and a line without '=' are all skipped, so the commented
        // "Time=abc" causes no conversion error.
        QTest::newRow("sections, comments and stray lines ignored")
            << QByteArray("[Main]\n; Time=abc\nnot a pair\nTime=15\n") << slUser << 15 << kGreen << kOrange
            << kGrey << true << "";
        QTest::newRow("signed values") << QByteArray("Time=-5\nColorUnder=+7\n") << slUser << -5 << 7u << kOrange
                                       << kGrey << true << "";
        // Colours are read as signed 32-bit numbers and stored as unsigned bits, so -1 becomes
        // 0xFFFFFFFF.
        QTest::newRow("negative colour keeps its bits") << QByteArray("ColorOver=-1\n") << slUser << kTime
                                                        << kGreen << 0xFFFFFFFFu << kGrey << true << "";

        // A bad number stops there: keys looked up after it keep their defaults,
        // even when they stand earlier in the file; Startup (looked up first) stays.
        QTest::newRow("bad time stops the colours")
            << QByteArray("ColorIgnored=1\nStartup=yorq\nTime=abc\nColorUnder=2\n") << slCalb << kTime << kGreen
            << kOrange << kGrey << false << "Time=abc";
        // Keys are looked up in the order Startup, Time, ColorUnder, ColorOver, ColorIgnored. Here
        // Time=5 and ColorUnder=3 are applied, ColorOver=12x fails, and the valid ColorIgnored=4
        // is never read.
        QTest::newRow("bad colour after good time")
            << QByteArray("Time=5\nColorUnder=3\nColorOver=12x\nColorIgnored=4\n") << slUser << 5 << 3u << kOrange
            << kGrey << false << "ColorOver=12x";
        // An empty number is a conversion error, whereas an empty Startup only leaves slUser.
        QTest::newRow("empty number") << QByteArray("Time=\n") << slUser << kTime << kGreen << kOrange << kGrey
                                      << false << "Time=";
        QTest::newRow("hexadecimal is not decimal") << QByteArray("ColorIgnored=0x10\n") << slUser << kTime
                                                    << kGreen << kOrange << kGrey << false << "ColorIgnored=0x10";
        // 4294967296 is 2^32, one past the 32-bit range, and it is rejected rather than wrapped to
        // 0.
        QTest::newRow("beyond 32 bits") << QByteArray("Time=4294967296\n") << slUser << kTime << kGreen << kOrange
                                        << kGrey << false << "Time=4294967296";
        QTest::newRow("fraction") << QByteArray("Time=1.5\n") << slUser << kTime << kGreen << kOrange << kGrey
                                  << false << "Time=1.5";
    }

    // Every row checks all five fields, so a row also proves that keys it does not mention stay
    // untouched. On failure the text starts with "Conversion error!" and ends with the offending
    // line as written in the file.
    void keys()
    {
        QFETCH(QByteArray, content);
        QFETCH(TSoftLevel, level);
        QFETCH(int, time);
        QFETCH(uint, under);
        QFETCH(uint, over);
        QFETCH(uint, ignored);
        QFETCH(bool, ok);
        QFETCH(QString, errorLine);

        const QString path = writeFile(content);
        QVERIFY(!path.isEmpty());
        TSoftStatus status;
        const auto result = ConfigFile::Read(path, status, TAccessCodes{});
        QCOMPARE(result.Ok, ok);
        QCOMPARE(status.Level, level);
        QCOMPARE(status.CalbTimeSec, time);
        QCOMPARE(status.ColorUnder, under);
        QCOMPARE(status.ColorOver, over);
        QCOMPARE(status.ColorIgnored, ignored);
        if (!ok) {
            QVERIFY2(result.ErrorText.startsWith(QLatin1String("Conversion error!")), qPrintable(result.ErrorText));
            QVERIFY2(result.ErrorText.endsWith(errorLine), qPrintable(result.ErrorText));
        }
    }

    // Database is a text key. When it is absent or empty it stays empty, its value is trimmed, and
    // it is still read when a number elsewhere in the file fails to convert.
    void databaseKey_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("ok");
        QTest::newRow("absent") << QByteArray("Time=5\n") << "" << true;
        QTest::newRow("server, blanks trimmed, any case of the name")
            << QByteArray("database = postgresql://kvt@db.example.org/fleet \r\n") << "postgresql://kvt@db.example.org/fleet"
            << true;
        // The line is split at its first '=' only, so later '=' signs and the case of the value
        // are kept.
        QTest::newRow("value keeps its own '=' and case") << QByteArray("Database=postgresql://Kvt@h/db?host=/Run/PG\n")
                                                          << "postgresql://Kvt@h/db?host=/Run/PG" << true;
        QTest::newRow("empty value: the default") << QByteArray("Database=\n") << "" << true;
        QTest::newRow("kept when a number is bad")
            << QByteArray("Time=abc\nDatabase=sqlite:/srv/kvt/history.sqlite\n") << "sqlite:/srv/kvt/history.sqlite"
            << false;
    }

    // Each row starts from an empty Database, so a non-empty result can only come from the file.
    void databaseKey()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, database);
        QFETCH(bool, ok);
        TSoftStatus status;
        QVERIFY(status.Database.isEmpty());
        QCOMPARE(ConfigFile::Read(writeFile(content), status, {}).Ok, ok);
        QCOMPARE(status.Database, database);
    }

    // The codes passed in replace the built-in ones, so a code that is not in the given set no
    // longer raises the level.
    void accessCodesComeFromTheGivenSet_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("calb");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TSoftLevel>("level");

        QTest::newRow("changed root code") << "abcd" << "yorq" << QByteArray("Startup=abcd") << slRoot;
        QTest::newRow("old root code no longer works") << "abcd" << "yorq" << QByteArray("Startup=vemx") << slUser;
        QTest::newRow("changed calibration code") << "vemx" << "wxyz" << QByteArray("Startup=wxyz") << slCalb;
        // An empty code never matches, not even an empty Startup value, so the level stays slUser.
        QTest::newRow("empty code never matches") << "" << "" << QByteArray("Startup=") << slUser;
    }

    void accessCodesComeFromTheGivenSet()
    {
        QFETCH(QString, root);
        QFETCH(QString, calb);
        QFETCH(QByteArray, content);
        QFETCH(TSoftLevel, level);

        TAccessCodes codes;
        codes.Root = root;
        codes.Calb = calb;
        TSoftStatus status;
        QVERIFY(ConfigFile::Read(writeFile(content), status, codes).Ok);
        QCOMPARE(status.Level, level);
    }

    // All permissions are removed from the file. If it can still be opened, the test skips;
    // otherwise the read fails with "Error opening file!" and the status keeps its defaults.
    void unreadableFileIsReported()
    {
        const QString path = writeFile("Startup=vemx\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("file permissions do not apply to this user");
        TSoftStatus status;
        const auto result = ConfigFile::Read(path, status, {});
        QVERIFY(!result.Ok);
        QVERIFY(result.ErrorText.startsWith(QLatin1String("Error opening file!")));
        QCOMPARE(status.Level, slUser);
    }

    // The ini file takes the program's path with only the part after the last dot of the file name
    // replaced by "ini", or with ".ini" appended when there is no dot. A dot in a folder name such
    // as "b.c" does not count.
    void pathNextToProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("ini");
        QTest::newRow("no extension") << "/opt/kvt/kvttool" << "/opt/kvt/kvttool.ini";
        QTest::newRow("extension replaced") << "/opt/kvt/kvttool.exe" << "/opt/kvt/kvttool.ini";
        QTest::newRow("only the last extension") << "/a/b.c/kvt.tool.bin" << "/a/b.c/kvt.tool.ini";
    }

    void pathNextToProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, ini);
        QCOMPARE(ConfigFile::PathFor(program), ini);
    }

    // BgrToRgb swaps the low and high bytes of the lower 24 bits and drops the top byte. For
    // example, 0x00112233 and 0xFF112233 both give 0x00332211, and 42495 (0x00A5FF) gives
    // 0xFFA500.
    void bgrColoursConvertToRgb()
    {
        QCOMPARE(BgrToRgb(0x8000), 0x008000u);
        QCOMPARE(BgrToRgb(42495), 0xFFA500u); // 0x00A5FF: orange
        QCOMPARE(BgrToRgb(0x00112233), 0x00332211u);
        QCOMPARE(BgrToRgb(0xFF112233), 0x00332211u);
    }
};

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_ConfigFile.moc"
