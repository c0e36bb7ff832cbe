// Writes the seed corpora of the fuzz targets with the project's own
// builders: kvt-fuzz-seeds DIR (normally tests/fuzz/corpus).
#include "SimFirmwareImage.h"
#include "SimProfile.h"
#include "datalog/DatalogImageBuilder.h"
#include "datalog/LogRecordBuilder.h"
#include "link/LinkFrames.h"
#include "presets/CrossFile.h"
#include "presets/PresetSubsetFile.h"
#include "presets/RecordPreset.h"
#include "settings/CrossSettingsLogic.h"
#include "model/kvt_mirvane_const.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace kvt;

namespace {

// The folder is created if needed for every seed. The function returns false if the folder cannot
// be made, the file cannot be opened, or fewer bytes are written than given.
bool Write(const QString &dir, const QString &name, const QByteArray &bytes)
{
    if (!QDir().mkpath(dir))
        return false;
    QFile file(dir + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Concatenates the link reports that SplitIntoReports makes of one frame, as the cradle would
// deliver them one after another.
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
    // Truncates or zero-pads the copied record to the layout's length minus the command byte, so
    // 685 gives 684 bytes and 201 gives 200.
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
    // Cradle profiles 0 and 1 give two different detector records, so each record seed comes in
    // two variants.
    const TAllInfo info = sim::DefaultCradleProfile(0).detector.info;
    const TAllInfo info2 = sim::DefaultCradleProfile(1).detector.info;

    // Link: flags byte, then the reports of whole replies and a cradle report.
    for (const int size : {685, 645, 201}) {
        // One getall seed is written per record layout length, all from the first record.
        const QByteArray payload = RecordPayload(info, size);
        const QByteArray frame = BuildDataFrame(cmdGetAll, payload.constData(), std::uint16_t(payload.size()),
                                                 link::kReceiveBufferSize);
        // The leading 0 is the flags byte fuzz_link reads first. Bit 0 clear keeps SendAck on, and
        // the cancel and boot-wait flags stay off.
        ok = Write(root + QStringLiteral("/fuzz_link"), QStringLiteral("getall_%1").arg(size),
                   QByteArray(1, '\0') + Reports(frame)) && ok;
    }
    {
        TDbgShort4 sample{};
        const QByteArray frame = BuildDataFrame(cmdGetSensors, &sample, sizeof sample);
        const std::uint8_t state[2] = {0x01, 0x03};
        const LinkReport cradle = BuildCradleReport(0x01, state, sizeof state);
        // Flags byte 2 keeps SendAck on and sets LinkCancelReq in fuzz_link. After it come a
        // sensors frame, a cradle report and an acknowledgement frame.
        QByteArray stream(1, '\x02');
        stream += Reports(frame);
        stream.append(reinterpret_cast<const char *>(cradle.data()), qsizetype(cradle.size()));
        stream += Reports(BuildAckFrame());
        ok = Write(root + QStringLiteral("/fuzz_link"), QStringLiteral("sensors_cradle_ack"), stream) && ok;
    }

    // Settings record: the command byte and the reply of each layout.
    for (const int size : {685, 645, 201}) {
        for (const TAllInfo *record : {&info, &info2}) {
            // fuzz_settings_record decodes the whole input as a packet, so the command byte comes
            // before the payload.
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
        // The later records add 10 to 60 to this time, so they follow each other in time order.
        std::uint32_t t = 1'700'000'000;
        builder.Append(logrec::Measurement(t, m));
        builder.Append(logrec::Event(lrFlashlightOn, t + 10));
        builder.Append(logrec::SetTime(t + 20, t + 3600));
        builder.Append(logrec::Battery(lrChargeStart, t + 30, 1500, 170, 95));
        builder.Append(logrec::Code(lrInvalidPassword, t + 40, 1234));
        builder.Append(logrec::Measurement(t + 60, m));
        const QByteArray file = builder.FileImage(2);
        // In fuzz_datalog, choice 0x01 sets bit 0, giving 21 columns, and leaves bit 1 clear, so
        // every record type is shown.
        ok = Write(root + QStringLiteral("/fuzz_datalog"), QStringLiteral("small_all"), QByteArray(1, '\x01') + file) && ok;
        // Choice 0x06 clears bit 0, giving 15 columns, and sets bit 1, so the filter uses groups
        // 0x06 >> 2 = 1.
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
        // One cradle has only a name and takes everything else from the defaults, and the other
        // overrides DeviceNum.
        const QByteArray minimal = R"({"defaults":{"pace":"fast"},"cradles":[{"name":"a"},{"name":"b","DeviceNum":42}]})";
        ok = Write(root + QStringLiteral("/fuzz_sim_profile"), QStringLiteral("minimal.json"), minimal) && ok;
        QFile example(QStringLiteral(KVT_SOURCE_DIR "/docs/sim-profile-example.json"));
        if (example.open(QIODevice::ReadOnly))
            ok = Write(root + QStringLiteral("/fuzz_sim_profile"), QStringLiteral("example.json"), example.readAll()) && ok;
        else
            ok = false;
    }

    // Preset files: what the device window saves right after reading each
    // detector, and the preset window's subset.
    {
        RecordPreset first(info);
        RecordPreset second(info2);
        ok = Write(root + QStringLiteral("/fuzz_preset_files"), QStringLiteral("device_1.prs"), first.Document()) && ok;
        ok = Write(root + QStringLiteral("/fuzz_preset_files"), QStringLiteral("device_2.prs"), second.Document()) && ok;
        PresetFormView view;
        ok = Write(root + QStringLiteral("/fuzz_preset_files"), QStringLiteral("subset.prs"),
                   PresetSubsetFile::ToXml(view, true, QLatin1Char('.'))) && ok;
    }

    // Cross files: the defaults, and the simulator's tables.
    {
        CrossSettingsLogic logic(QStringLiteral("."));
        logic.DefaultCH4();
        logic.DefaultC3H8();
        logic.DefaultScale();
        ok = Write(root + QStringLiteral("/fuzz_cross_file"), QStringLiteral("defaults.crs"),
                   CrossFile::Write(logic.view()).value_or(QByteArray())) && ok;
        TCrossSettings cross{};
        for (int i = 0; i < 6; ++i) {
            // Six polynomial coefficients per table: 0, 0.5 up to 2.5 and 0, -0.25 down to -1.25.
            cross.Poly22[i] = 0.5 * i;
            cross.Poly33[i] = -0.25 * i;
        }
        for (int i = 0; i < 105; ++i) {
            cross.TABG23[i] = std::uint16_t(10000 + i);
            // The largest value is 104 * 500 = 52000, which still fits in 16 bits.
            cross.TABG32[i] = std::uint16_t(i * 500);
        }
        logic.Show(cross);
        ok = Write(root + QStringLiteral("/fuzz_cross_file"), QStringLiteral("tables.crs"),
                   CrossFile::Write(logic.view()).value_or(QByteArray())) && ok;
    }

    // Calibration: a record, a sample, concentration, unit index, unit, gas.
    for (const TAllInfo *record : {&info, &info2}) {
        TDbgShort4 sample{};
        sample.Temp = 21.5f;
        sample.ValueCO = 40;
        sample.ValueO2 = 209;
        sample.ValueCO2 = 250;
        sample.ValueCH4 = 0;
        sample.ValueH2S = 15;
        sample.VoltCO = 0.125f;
        QByteArray bytes(reinterpret_cast<const char *>(record), qsizetype(sizeof *record));
        bytes.append(reinterpret_cast<const char *>(&sample), qsizetype(sizeof sample));
        const float concentration = 50.0f;
        bytes.append(reinterpret_cast<const char *>(&concentration), qsizetype(sizeof concentration));
        // These are the three choice bytes fuzz_calibration reads. UnitIndex is 0 & 1 = 0,
        // SelectedUnit is 2 % 4 = 2, and CalbGas is the record's CO gas code.
        bytes.append('\0').append('\2').append(char(record->GasSettings.Gases.CO));
        ok = Write(root + QStringLiteral("/fuzz_calibration"), QStringLiteral("record_%1").arg(record == &info ? 1 : 2),
                   bytes) && ok;
    }

    // Device answers: length-prefixed replies (command byte first).
    {
        QByteArray stream;
        const auto add = [&stream](std::uint8_t cmd, const QByteArray &payload) {
            // fuzz_device_answers reads the length byte modulo 64 and takes that many bytes. The
            // length counts the command byte, so a 20-byte battery payload is prefixed with 21.
            stream.append(char(payload.size() + 1)).append(char(cmd)).append(payload);
        };
        TDbgShort4 sample{};
        add(cmdGetSensors, QByteArray(reinterpret_cast<const char *>(&sample), qsizetype(sizeof sample)));
        add(cmdLiveValues, QByteArray(14, '\1'));
        QByteArray battery(20, '\0');
        battery[0] = char(0xA4);
        battery[19] = 3;
        add(cmdGetBattery, battery);
        // The same battery record is sent twice with only its last byte changed, so the change
        // table gets two records.
        battery[19] = 7;
        add(cmdGetBattery, battery);
        add(cmdSnsCmd, QByteArray("\0\1OK\r", 5));
        ok = Write(root + QStringLiteral("/fuzz_device_answers"), QStringLiteral("replies"), stream) && ok;
    }

    // Every seed is attempted before failing, because ok is only combined after each Write.
    if (!ok) {
        std::fprintf(stderr, "could not write every seed below %s\n", qPrintable(root));
        return 1;
    }
    return 0;
}
