// Writes the seed corpora of the fuzz targets with the project's own
// builders: kvt-fuzz-seeds DIR (normally tests/fuzz/corpus).
#include "SimFirmwareImage.h"
#include "SimProfile.h"
#include "datalog/DatalogImageBuilder.h"
#include "datalog/LogRecordBuilder.h"
#include "link/LinkFrames.h"
#include "model/kvt_mirvane_const.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace kvt;

namespace {

bool Write(const QString &dir, const QString &name, const QByteArray &bytes)
{
    if (!QDir().mkpath(dir))
        return false;
    QFile file(dir + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Reports(const QByteArray &frame)
{
    QByteArray out;
    for (const LinkReport &report : SplitIntoReports(frame))
        out.append(reinterpret_cast<const char *>(report.data()), qsizetype(report.size()));
    return out;
}

QByteArray RecordPayload(const TAllInfo &info, int dataSize)
{
    // The reply carries dataSize - 1 bytes after the command byte.
    QByteArray payload(reinterpret_cast<const char *>(&info), qsizetype(sizeof info));
    payload.resize(dataSize - 1, '\0');
    return payload;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvt-fuzz-seeds DIR\n");
        return 1;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const TAllInfo info = sim::DefaultCradleProfile(0).detector.info;
    const TAllInfo info2 = sim::DefaultCradleProfile(1).detector.info;

    // Link: flags byte, then the reports of whole replies and a cradle report.
    for (const int size : {685, 645, 201}) {
        const QByteArray payload = RecordPayload(info, size);
        const QByteArray frame = BuildDataFrame(cmdGetAll, payload.constData(), std::uint16_t(payload.size()),
                                                 link::kReceiveBufferSize);
        ok = Write(root + QStringLiteral("/fuzz_link"), QStringLiteral("getall_%1").arg(size),
                   QByteArray(1, '\0') + Reports(frame)) && ok;
    }
    {
        TDbgShort4 sample{};
        const QByteArray frame = BuildDataFrame(cmdGetSensors, &sample, sizeof sample);
        const std::uint8_t state[2] = {0x01, 0x03};
        const LinkReport cradle = BuildCradleReport(0x01, state, sizeof state);
        QByteArray stream(1, '\x02');
        stream += Reports(frame);
        stream.append(reinterpret_cast<const char *>(cradle.data()), qsizetype(cradle.size()));
        stream += Reports(BuildAckFrame());
        ok = Write(root + QStringLiteral("/fuzz_link"), QStringLiteral("sensors_cradle_ack"), stream) && ok;
    }

    // Settings record: the command byte and the reply of each layout.
    for (const int size : {685, 645, 201}) {
        for (const TAllInfo *record : {&info, &info2}) {
            const QByteArray packet = QByteArray(1, char(cmdGetAll)) + RecordPayload(*record, size);
            ok = Write(root + QStringLiteral("/fuzz_settings_record"),
                       QStringLiteral("record_%1_%2").arg(size).arg(record == &info ? 1 : 2), packet) && ok;
        }
    }

    // Datalog: choice byte, then a short file with one record of several kinds.
    {
        DatalogImageBuilder builder;
        builder.SetDeviceNumber(101);
        builder.SetRingPosition(42 * 20);
        LogMeasurement m;
        m.CO = 12;
        m.O2 = 209;
        m.Temperature = 215;
        m.BatteryCode = 170;
        std::uint32_t t = 1'700'000'000;
        builder.Append(logrec::Measurement(t, m));
        builder.Append(logrec::Event(lrFlashlightOn, t + 10));
        builder.Append(logrec::SetTime(t + 20, t + 3600));
        builder.Append(logrec::Battery(lrChargeStart, t + 30, 1500, 170, 95));
        builder.Append(logrec::Code(lrInvalidPassword, t + 40, 1234));
        builder.Append(logrec::Measurement(t + 60, m));
        const QByteArray file = builder.FileImage(2);
        ok = Write(root + QStringLiteral("/fuzz_datalog"), QStringLiteral("small_all"), QByteArray(1, '\x01') + file) && ok;
        ok = Write(root + QStringLiteral("/fuzz_datalog"), QStringLiteral("small_filtered"), QByteArray(1, '\x06') + file) && ok;
    }

    // Firmware file.
    {
        const sim::SimFirmwareImage::Version version{5, 22, 1};
        const QByteArray image = sim::SimFirmwareImage::BuildImage(version, 1200);
        ok = Write(root + QStringLiteral("/fuzz_firmware_file"), QStringLiteral("image"),
                   sim::SimFirmwareImage::BuildFile(version, QStringLiteral("Release 5.22"), image)) && ok;
    }

    // Simulator profiles.
    {
        const QByteArray minimal = R"({"defaults":{"pace":"fast"},"cradles":[{"name":"a"},{"name":"b","DeviceNum":42}]})";
        ok = Write(root + QStringLiteral("/fuzz_sim_profile"), QStringLiteral("minimal.json"), minimal) && ok;
        QFile example(QStringLiteral(KVT_SOURCE_DIR "/docs/sim-profile-example.json"));
        if (example.open(QIODevice::ReadOnly))
            ok = Write(root + QStringLiteral("/fuzz_sim_profile"), QStringLiteral("example.json"), example.readAll()) && ok;
        else
            ok = false;
    }

    if (!ok) {
        std::fprintf(stderr, "could not write every seed below %s\n", qPrintable(root));
        return 1;
    }
    return 0;
}
