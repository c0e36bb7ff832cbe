// Locale-independent numbers, dates, CPU ids and the detector's clock.
#include "model/Conversion.h"

#include <QLocale>
#include <QTest>

using namespace kvt;

// Each slot checks one Conversion helper against fixed texts. initTestCase runs before them, so
// every row is checked with a German default locale in force.
class TestConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A locale with "," decimals and "." grouping must not leak into the texts.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Rows expect a point as the decimal mark and no grouping, whatever the locale. Values are
    // rounded to the asked decimals: 20.9 with 0 decimals gives "21". No minus sign appears when
    // the rounded value is zero, and the 12-digit value comes out in exponent form.
    void floatToStrPoint_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.5/2") << 2.5 << 2 << "2.50";
        QTest::newRow("thousands") << 12345.678 << 1 << "12345.7";
        QTest::newRow("negative") << -3.14159 << 3 << "-3.142";
        QTest::newRow("no decimals") << 20.9 << 0 << "21";
        QTest::newRow("tiny negative") << -0.0001 << 2 << "0.00";
        QTest::newRow("exponent") << 123456789012.0 << 2 << "1.234567890E+11";
    }
    void floatToStrPoint()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Conversion::FloatToStrPoint(value, decimals), text);
    }

    // Comma and point are both taken as the decimal mark, and outer spaces are ignored. A second
    // separator, as in "1,5,0" or the grouped "1.000,5", gives an empty result, just as letters or
    // an empty text do.
    void strToFloatPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1,5" << true << 1.5;
        QTest::newRow("point") << "1.5" << true << 1.5;
        QTest::newRow("two commas") << "1,5,0" << false << 0.0;
        QTest::newRow("negative") << "-0,25" << true << -0.25;
        QTest::newRow("spaces") << " 7 " << true << 7.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("grouping") << "1.000,5" << false << 0.0;
    }
    void strToFloatPoint()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = Conversion::StrToFloatPoint(text);
        QCOMPARE(v.has_value(), ok);
        // The value is read only when a number is expected, because dereferencing an empty
        // optional is undefined.
        if (ok)
            QCOMPARE(*v, value);
    }

    // Each text is day.month.two-digit-year and 24-hour time with leading zeros, unaffected by the
    // German default locale.
    void dateTimeTexts()
    {
        const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(Conversion::DateTimeToStrShort(dt), QStringLiteral("05.03.24 14:07:09"));
        QCOMPARE(Conversion::DateToStrShort(dt), QStringLiteral("05.03.24"));
        QCOMPARE(Conversion::TimeToStrLong(dt), QStringLiteral("14:07:09"));
        QCOMPARE(Conversion::YearToStr(dt), QStringLiteral("2024"));
    }

    // Each of the 12 bytes becomes two uppercase hex digits, in array order, so 0x0B gives "0B"
    // and 0x10 gives "10".
    void cpuId()
    {
        const std::uint8_t id[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QCOMPARE(Conversion::CPUidToStr(id), QStringLiteral("000102030405060708090A0B"));
        const std::uint8_t high[12] = {0xAB, 0xCD, 0xEF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x10};
        QCOMPARE(Conversion::CPUidToStr(high), QStringLiteral("ABCDEFFF0000000000000010"));
    }

    // The four bytes are the seconds since 1970-01-01 00:00 of the wall clock, lowest byte first.
    // One day is 86400 = 0x00015180, written 80 51 01 00, and 0xFFFFFFFF = 4294967295 seconds
    // lands on 2106-02-07 06:28:15.
    void devTime_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one day") << QDateTime(QDate(1970, 1, 2), QTime(0, 0)) << QByteArray::fromHex("80510100");
        QTest::newRow("epoch") << QDateTime(QDate(1970, 1, 1), QTime(0, 0)) << QByteArray::fromHex("00000000");
        QTest::newRow("last second") << QDateTime(QDate(2106, 2, 7), QTime(6, 28, 15)) << QByteArray::fromHex("FFFFFFFF");
        // The wall clock is taken as it stands, whatever zone the value carries.
        QTest::newRow("utc zone") << QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC) << QByteArray::fromHex("80510100");
        QTest::newRow("offset zone") << QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::OffsetFromUTC, 7200)
                                     << QByteArray::fromHex("80510100");
    }
    void devTime()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QByteArray, bytes);
        const auto b = Conversion::DateTimeToDevTime(dateTime);
        QVERIFY(b.has_value());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b->data()), 4), bytes);
    }

    // One second either side of the range, -1 and 2^32, gives no bytes, and so does a
    // default-constructed, invalid QDateTime.
    void devTimeOutOfRange()
    {
        QVERIFY(!Conversion::DateTimeToDevTime(QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59))));
        QVERIFY(!Conversion::DateTimeToDevTime(QDateTime(QDate(2106, 2, 7), QTime(6, 28, 16))));
        QVERIFY(!Conversion::DateTimeToDevTime(QDateTime()));
    }

    // Reading back gives the same wall clock in any time zone, also for an
    // hour that does not exist locally when the clocks go forward.
    void devTimeRoundTrip_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("text");
        // The gap row is built in UTC so that 02:30 exists as a value; read back, it must still
        // print as 02:30.
        QTest::newRow("spring gap") << QDateTime(QDate(2024, 3, 31), QTime(2, 30, 0), Qt::UTC) << "31.03.24 02:30:00";
        QTest::newRow("autumn repeat") << QDateTime(QDate(2024, 10, 27), QTime(2, 30, 0)) << "27.10.24 02:30:00";
        QTest::newRow("local") << QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)) << "13.12.26 23:59:59";
    }
    // Both the printed text and the seconds of the value read back must match, so neither
    // direction may shift the wall clock.
    void devTimeRoundTrip()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, text);
        const auto seconds = Conversion::DateTimeToDevSeconds(dateTime);
        QVERIFY(seconds);
        const QDateTime back = Conversion::DevTimeToDateTime(*seconds);
        QCOMPARE(Conversion::DateTimeToStrShort(back), text);
        QCOMPARE(Conversion::DateTimeToDevSeconds(back), seconds);
    }
};

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
