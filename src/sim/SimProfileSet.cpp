/*
 * Turns a JSON profile into cradle profiles. The root object holds an optional "defaults" object
 * and a "cradles" array; each cradle is merged over the defaults and then applied on top of
 * DefaultCradleProfile. Reader carries one error string and an ok flag through every field reader,
 * so reading goes on after a failure but only the first message is kept. apply checks the keys of
 * each object and writes each field it knows into the record, in an order where later keys
 * override earlier ones. fromJson and load build every described cradle once up front, so cradle()
 * can later fall back to the built-in default without reporting anything.
 */
#include "SimProfileSet.h"

#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/kvt_cradle_const.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>


#include <cmath>
#include <cstring>
#include <limits>

namespace kvt::sim {

namespace {

// Reads typed values out of a JSON object, remembering the first error.
class Reader {
public:
    // The error target may be null; the readers then still fail, only without a message.
    explicit Reader(QString *error) : m_error(error) {}

    bool ok() const { return m_ok; }

    // Only the first failure writes the message; later ones just keep ok false. It always returns
    // false, so callers can write "return fail(...)".
    bool fail(const QString &path, const QString &what)
    {
        if (m_ok && m_error)
            *m_error = path + QStringLiteral(": ") + what;
        m_ok = false;
        return false;
    }

    // Rejects the first key missing from the allowed list and names its full path, e.g.
    // "cradles[0].battery.lvl: unknown key". It also returns false when an earlier read had
    // already failed.
    bool keys(const QJsonObject &object, const QString &path, std::initializer_list<const char *> allowed)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char *key : allowed)
                known = known || it.key() == QLatin1String(key);
            if (!known)
                return fail(join(path, it.key()), QStringLiteral("unknown key"));
        }
        return m_ok;
    }

    static QString join(const QString &path, const QString &key)
    {
        // Top-level keys have an empty path, so "faults" stays "faults" and its nested keys become
        // "faults.silent".
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }

    bool object(const QJsonValue &value, const QString &path, QJsonObject &out)
    {
        if (!value.isObject())
            return fail(path, QStringLiteral("an object is expected"));
        out = value.toObject();
        return true;
    }

    // Accepts a JSON number or a string: "0x1F" is read as hexadecimal 31 and "-5" as decimal. A
    // fractional or out-of-range value fails and leaves out unchanged. The bounds default to the
    // whole range of T, so a uint8_t field rejects 256.
    template <typename T>
    bool integer(const QJsonValue &value, const QString &path, T &out, double min = double(std::numeric_limits<T>::min()),
                 double max = double(std::numeric_limits<T>::max()))
    {
        double number = 0;
        if (value.isString()) {
            bool parsed = false;
            const QString text = value.toString().trimmed();
            number = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? double(text.mid(2).toULongLong(&parsed, 16))
                                                                                 : double(text.toLongLong(&parsed, 10));
            if (!parsed)
                return fail(path, QStringLiteral("an integer is expected"));
        } else if (value.isDouble()) {
            number = value.toDouble();
        } else {
            return fail(path, QStringLiteral("an integer is expected"));
        }
        // The check works on the double before the cast, so the cast to T never truncates or wraps
        // a value that passed.
        if (number != std::floor(number) || number < min || number > max)
            return fail(path, QStringLiteral("an integer from %1 to %2 is expected").arg(min, 0, 'f', 0).arg(max, 0, 'f', 0));
        out = T(number);
        return true;
    }

    template <typename T>
    bool real(const QJsonValue &value, const QString &path, T &out, double min = -std::numeric_limits<double>::max(),
              double max = std::numeric_limits<double>::max())
    {
        // Only a JSON number is accepted; a numeric string fails here, unlike in integer.
        if (!value.isDouble())
            return fail(path, QStringLiteral("a number is expected"));
        const double number = value.toDouble();
        if (number < min || number > max)
            return fail(path, QStringLiteral("a number from %1 to %2 is expected").arg(min).arg(max));
        out = T(number);
        return true;
    }

    bool boolean(const QJsonValue &value, const QString &path, bool &out)
    {
        if (!value.isBool())
            return fail(path, QStringLiteral("true or false is expected"));
        out = value.toBool();
        return true;
    }

    template <typename T, std::size_t N>
    bool reals(const QJsonValue &value, const QString &path, T (&out)[N])
    {
        // The array must have exactly N elements, and each failing element is reported with its
        // index, such as "Coef[2]".
        if (!value.isArray() || value.toArray().size() != qsizetype(N))
            return fail(path, QStringLiteral("an array of %1 numbers is expected").arg(N));
        const QJsonArray array = value.toArray();
        // Every element is read even after one has failed, but only the first message is kept.
        for (std::size_t i = 0; i < N; ++i)
            real(array[qsizetype(i)], QStringLiteral("%1[%2]").arg(path).arg(i), out[i]);
        return m_ok;
    }

    // An array of N integers, or one integer for all of them.
    template <typename T, std::size_t N>
    bool integers(const QJsonValue &value, const QString &path, T (&out)[N])
    {
        // A single value must be a JSON number; "MultNDIR": 1000 sets both entries to 1000.
        if (value.isDouble()) {
            T one{};
            if (integer(value, path, one))
                std::fill(std::begin(out), std::end(out), one);
            return m_ok;
        }
        if (!value.isArray() || value.toArray().size() != qsizetype(N))
            return fail(path, QStringLiteral("an array of %1 integers (or one integer) is expected").arg(N));
        const QJsonArray array = value.toArray();
        for (std::size_t i = 0; i < N; ++i)
            integer(array[qsizetype(i)], QStringLiteral("%1[%2]").arg(path).arg(i), out[i]);
        return m_ok;
    }

    bool hex(const QJsonValue &value, const QString &path, std::uint8_t *out, int size)
    {
        // Spaces are removed first, so "01 02 03 04" is accepted for four bytes; the digit count
        // must then be exactly twice size.
        const QString text = value.toString().remove(QLatin1Char(' '));
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]*$"));
        // The pattern lets only hex digits through, so fromHex yields exactly size bytes for the
        // memcpy below.
        if (!value.isString() || text.size() != 2 * size || !hexDigits.match(text).hasMatch())
            return fail(path, QStringLiteral("%1 hex digits are expected").arg(2 * size));
        const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
        std::memcpy(out, bytes.constData(), std::size_t(size));
        return true;
    }

    // "now", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", or detector seconds.
    bool seconds(const QJsonValue &value, const QString &path, std::uint32_t &out, bool *isNow = nullptr)
    {
        // "now" is recognised only where the caller passes isNow; anywhere else it falls through
        // to date parsing and fails.
        if (isNow)
            *isNow = false;
        if (value.isDouble())
            return integer(value, path, out);
        const QString text = value.toString().trimmed();
        if (text == QLatin1String("now") && isNow) {
            *isNow = true;
            return true;
        }
        // A date with a time is tried first, then a bare date at midnight. The result is converted
        // to detector seconds, and a date the conversion rejects counts as an error.
        QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid())
            when = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        const auto seconds = when.isValid() ? Conversion::DateTimeToDevSeconds(when) : std::nullopt;
        if (!seconds)
            return fail(path, QStringLiteral("a date \"yyyy-MM-dd HH:mm:ss\" or seconds are expected"));
        out = *seconds;
        return true;
    }

    // An integer, or an array of the names of its bits.
    template <typename T>
    bool bits(const QJsonValue &value, const QString &path, T &out,
              std::initializer_list<std::pair<const char *, T>> names)
    {
        // Anything other than an array goes through integer, so a plain number or a "0x" string
        // also works.
        if (!value.isArray())
            return integer(value, path, out);
        // An empty array gives 0. Names match without regard to case, and each name ORs in every
        // entry it matches; for example, ["valid", "charge"] gives Valid | Charge.
        T result = 0;
        for (const QJsonValue &item : value.toArray()) {
            bool found = false;
            for (const auto &[name, bit] : names) {
                if (item.toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                    result = T(result | bit);
                    found = true;
                }
            }
            if (!found)
                return fail(path, QStringLiteral("unknown flag \"%1\"").arg(item.toString()));
        }
        out = result;
        return true;
    }

    // An object of the five slot names.
    template <typename Record, typename T>
    bool slots(const QJsonValue &value, const QString &path, Record &record, T min, T max)
    {
        QJsonObject object;
        // Only the five slot keys are allowed, and any that are absent leave their fields
        // unchanged.
        if (!this->object(value, path, object) || !keys(object, path, {"CH4", "CO2", "O2", "CO", "H2S"}))
            return false;
        // Every caller passes a member of an aligned copy made by OnAlignedCopy, so these pointers
        // reach aligned fields.
        T *fields[kSlotCount] = {&record.CH4, &record.CO2, &record.O2, &record.CO, &record.H2S};
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const QString key = QLatin1String(SlotName(slot));
            if (!object.contains(key))
                continue;
            // The bounds arrive as T and are widened to double for the range check in real or
            // integer.
            if constexpr (std::is_floating_point_v<T>)
                real(object[key], join(path, key), *fields[slot], min, max);
            else
                integer(object[key], join(path, key), *fields[slot], min, max);
        }
        return m_ok;
    }

private:
    QString *m_error;
    bool m_ok = true;
};

// Nested objects merge key by key, and any other value, arrays included, replaces the base's. With
// base {"battery":{"level":0.5,"rate":2}} and over {"battery":{"level":0.9}}, the result keeps
// rate 2 and takes level 0.9.
QJsonObject Merge(QJsonObject base, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value().isObject() && base.value(it.key()).isObject())
            base[it.key()] = Merge(base.value(it.key()).toObject(), it.value().toObject());
        else
            base[it.key()] = it.value();
    }
    return base;
}

// The records are packed and may sit at any address; the readers fill an
// aligned copy, so that no float or word is reached through a misaligned
// reference, and the copy goes back byte by byte.
template <typename Record, typename Read>
void OnAlignedCopy(Record &packed, Read &&read)
{
    // alignas(8) on the wrapper aligns the copy however the packed record itself is declared.
    struct alignas(8) Aligned {
        Record value;
    } aligned;
    std::memcpy(&aligned.value, &packed, sizeof(Record));
    // The copy is written back whatever the reader did, so fields read before a failure stay in
    // the record.
    read(aligned.value);
    std::memcpy(&packed, &aligned.value, sizeof(Record));
}

template <typename Coef>
void ReadTrim(Reader &r, const QJsonObject &o, const QString &path, Coef &c)
{
    // These are the five trim fields that both coefficient records share; any of them may be left
    // out.
    const std::pair<const char *, float *> fields[] = {
        {"InitOfs", &c.InitOfs}, {"InitAmp", &c.InitAmp}, {"TarOfs", &c.TarOfs}, {"TarAmp", &c.TarAmp}, {"dT", &c.dT}};
    for (const auto &[key, field] : fields) {
        if (o.contains(QLatin1String(key)))
            r.real(o[QLatin1String(key)], Reader::join(path, QLatin1String(key)), *field);
    }
}

void ReadChemCoef(Reader &r, const QJsonValue &value, const QString &path, TAICoefCHEM &c)
{
    QJsonObject o;
    // On a bad object or an unknown key nothing is read, and the Reader already holds the error.
    if (!r.object(value, path, o)
        || !r.keys(o, path, {"InitOfs", "InitAmp", "TarOfs", "TarAmp", "dT", "CoefD", "CoefT", "CoefB"}))
        return;
    ReadTrim(r, o, path, c);
    if (o.contains(QLatin1String("CoefD")))
        r.reals(o[QLatin1String("CoefD")], Reader::join(path, QStringLiteral("CoefD")), c.CoefD);
    if (o.contains(QLatin1String("CoefT")))
        r.reals(o[QLatin1String("CoefT")], Reader::join(path, QStringLiteral("CoefT")), c.CoefT);
    if (o.contains(QLatin1String("CoefB")))
        r.reals(o[QLatin1String("CoefB")], Reader::join(path, QStringLiteral("CoefB")), c.CoefB);
}

void ReadO2Coef(Reader &r, const QJsonValue &value, const QString &path, TAICoefO2 &c)
{
    QJsonObject o;
    if (!r.object(value, path, o)
        || !r.keys(o, path, {"InitOfs", "InitAmp", "TarOfs", "TarAmp", "dT", "CoefD", "CoefT", "dPRS", "CoefP"}))
        return;
    ReadTrim(r, o, path, c);
    if (o.contains(QLatin1String("CoefD")))
        r.reals(o[QLatin1String("CoefD")], Reader::join(path, QStringLiteral("CoefD")), c.CoefD);
    if (o.contains(QLatin1String("CoefT")))
        r.reals(o[QLatin1String("CoefT")], Reader::join(path, QStringLiteral("CoefT")), c.CoefT);
    if (o.contains(QLatin1String("dPRS")))
        r.real(o[QLatin1String("dPRS")], Reader::join(path, QStringLiteral("dPRS")), c.dPRS);
    if (o.contains(QLatin1String("CoefP")))
        r.reals(o[QLatin1String("CoefP")], Reader::join(path, QStringLiteral("CoefP")), c.CoefP);
}

// A string replaces all 30 bytes at once from 60 hex digits, while an object sets only the bytes
// it names.
void ReadOptionFlags(Reader &r, const QJsonValue &value, const QString &path, std::uint8_t *bytes)
{
    if (value.isString()) {
        r.hex(value, path, bytes, 30);
        return;
    }
    QJsonObject o;
    static const std::pair<const char *, int> byteNames[] = {
        {"AmpCHEM3", OptionByte::AmpCHEM3}, {"AmpH2S", OptionByte::AmpH2S},         {"Units", OptionByte::Units},
        {"Options", OptionByte::Options},   {"FilterO2", OptionByte::FilterO2},     {"O2Max5", OptionByte::O2Max5},
        {"StartupDelay", OptionByte::StartupDelay}, {"FilterCHEM3", OptionByte::FilterCHEM3},
        {"FilterCO", OptionByte::FilterCO}, {"FilterH2S", OptionByte::FilterH2S},   {"COMAX5", OptionByte::COMAX5},
        {"RefCHEM3", OptionByte::RefCHEM3}, {"RefH2S", OptionByte::RefH2S}};
    // The two bias values are 16-bit words that span two bytes of the option array.
    static const std::pair<const char *, int> wordNames[] = {{"BiasH2S", OptionByte::BiasH2S},
                                                             {"BiasCHEM3", OptionByte::BiasCHEM3}};
    if (!r.object(value, path, o))
        return;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QString at = Reader::join(path, key);
        bool known = false;
        for (const auto &[name, offset] : byteNames) {
            if (key == QLatin1String(name)) {
                r.integer(it.value(), at, bytes[offset]);
                known = true;
            }
        }
        for (const auto &[name, offset] : wordNames) {
            if (key == QLatin1String(name)) {
                std::uint16_t word = 0;
                if (r.integer(it.value(), at, word)) {
                    // Low byte first: a BiasH2S of 0x0102 stores 0x02 at its offset and 0x01 after
                    // it.
                    bytes[offset] = std::uint8_t(word & 0xFF);
                    bytes[offset + 1] = std::uint8_t(word >> 8);
                }
                known = true;
            }
        }
        // A key that matched neither table is reported, but the loop still reads the remaining
        // keys.
        if (!known)
            r.fail(at, QStringLiteral("unknown key"));
    }
}

void ReadGasSettings(Reader &r, const QJsonValue &value, const QString &path, TGasSettings &gs)
{
    QJsonObject o;
    if (!r.object(value, path, o)
        || !r.keys(o, path, {"Alarm1", "Alarm2", "Flags", "ChemType", "Version", "OptionFlags", "Gases", "ZeroZone",
                             "Coef", "MultNDIR"}))
        return;
    const auto at = [&](const char *key) { return Reader::join(path, QLatin1String(key)); };
    // Raw alarm words accept the full 16-bit range for each slot.
    if (o.contains(QLatin1String("Alarm1")))
        r.slots(o[QLatin1String("Alarm1")], at("Alarm1"), gs.Alarm1, std::uint16_t(0), std::uint16_t(65535));
    if (o.contains(QLatin1String("Alarm2")))
        r.slots(o[QLatin1String("Alarm2")], at("Alarm2"), gs.Alarm2, std::uint16_t(0), std::uint16_t(65535));
    if (o.contains(QLatin1String("Flags")))
        r.bits<std::uint32_t>(o[QLatin1String("Flags")], at("Flags"), gs.Flags,
                              {{"CH4", GasFlag::EnableCH4},
                               {"CO2", GasFlag::EnableCO2},
                               {"O2", GasFlag::EnableO2},
                               {"CO", GasFlag::EnableCO},
                               {"H2S", GasFlag::EnableH2S},
                               {"RangeCOHigh", GasFlag::RangeCOHigh},
                               {"Chem3Cell", GasFlag::Chem3Cell}});
    if (o.contains(QLatin1String("ChemType")))
        r.integer(o[QLatin1String("ChemType")], at("ChemType"), gs.ChemType);
    if (o.contains(QLatin1String("Version")))
        r.integer(o[QLatin1String("Version")], at("Version"), gs.Version);
    if (o.contains(QLatin1String("OptionFlags")))
        ReadOptionFlags(r, o[QLatin1String("OptionFlags")], at("OptionFlags"), gs.OptionFlags);
    // Gas codes are limited to 0..96, the same range that numeric environment keys accept.
    if (o.contains(QLatin1String("Gases")))
        r.slots(o[QLatin1String("Gases")], at("Gases"), gs.Gases, std::uint8_t(0), std::uint8_t(96));
    if (o.contains(QLatin1String("ZeroZone")))
        r.slots(o[QLatin1String("ZeroZone")], at("ZeroZone"), gs.ZeroZone, std::uint8_t(0), std::uint8_t(255));
    if (o.contains(QLatin1String("Coef")))
        r.reals(o[QLatin1String("Coef")], at("Coef"), gs.Coef);
    // Either both NDIR multipliers or a single value for both.
    if (o.contains(QLatin1String("MultNDIR")))
        r.integers(o[QLatin1String("MultNDIR")], at("MultNDIR"), gs.MultNDIR);
}

void ReadCross(Reader &r, const QJsonValue &value, const QString &path, TCrossSettings &c)
{
    QJsonObject o;
    // Cross settings are read from an aligned copy, like the other packed records.
    if (!r.object(value, path, o) || !r.keys(o, path, {"Poly22", "Poly33", "TABG23", "TABG32", "Calb", "Scale"}))
        return;
    const auto at = [&](const char *key) { return Reader::join(path, QLatin1String(key)); };
    if (o.contains(QLatin1String("Poly22")))
        r.reals(o[QLatin1String("Poly22")], at("Poly22"), c.Poly22);
    if (o.contains(QLatin1String("Poly33")))
        r.reals(o[QLatin1String("Poly33")], at("Poly33"), c.Poly33);
    if (o.contains(QLatin1String("TABG23")))
        r.integers(o[QLatin1String("TABG23")], at("TABG23"), c.TABG23);
    if (o.contains(QLatin1String("TABG32")))
        r.integers(o[QLatin1String("TABG32")], at("TABG32"), c.TABG32);
    if (o.contains(QLatin1String("Calb")))
        r.integers(o[QLatin1String("Calb")], at("Calb"), c.Calb);
    if (o.contains(QLatin1String("Scale")))
        r.reals(o[QLatin1String("Scale")], at("Scale"), c.Scale);
}

bool ReadVersion(Reader &r, const QJsonValue &value, const QString &path, std::uint8_t &major, std::uint8_t &minor)
{
    // Each side has one to three digits and must be at most 255: "5.21" gives 5 and 21, and
    // "256.1" fails.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})$"));
    const auto match = pattern.match(value.toString().trimmed());
    if (!value.isString() || !match.hasMatch() || match.captured(1).toInt() > 255 || match.captured(2).toInt() > 255)
        return r.fail(path, QStringLiteral("a version \"major.minor\" is expected"));
    major = std::uint8_t(match.captured(1).toInt());
    minor = std::uint8_t(match.captured(2).toInt());
    return true;
}

// A key that parses as an integer is a command code and must be 0..255, so "300" fails without a
// name lookup. Any other key is compared with CommandSet's name for each code 0..255, and the
// first match wins.
std::optional<std::uint8_t> CommandCode(const QString &key)
{
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    if (isNumber)
        return number >= 0 && number <= 255 ? std::optional<std::uint8_t>(std::uint8_t(number)) : std::nullopt;
    for (int code = 0; code <= 255; ++code) {
        if (CommandSet::CommandName(std::uint8_t(code)) == key)
            return std::uint8_t(code);
    }
    return std::nullopt;
}

void ReadFaults(Reader &r, const QJsonValue &value, const QString &path, SimFaults &f)
{
    QJsonObject o;
    if (!r.object(value, path, o)
        || !r.keys(o, path, {"silent", "crcErrorRate", "lostLastPieceRate", "leadingFFRate", "refuse",
                             "unplugAfterBlocks", "bootAbsent", "bootDelayMs", "bootPageStatus", "bootPageStatusAt",
                             "manualBootAfterMs"}))
        return;
    const auto at = [&](const char *key) { return Reader::join(path, QLatin1String(key)); };
    const auto has = [&](const char *key) { return o.contains(QLatin1String(key)); };
    const auto get = [&](const char *key) { return o[QLatin1String(key)]; };
    if (has("silent"))
        r.boolean(get("silent"), at("silent"), f.silent);
    if (has("crcErrorRate"))
        r.real(get("crcErrorRate"), at("crcErrorRate"), f.crcErrorRate, 0.0, 1.0);
    if (has("lostLastPieceRate"))
        r.real(get("lostLastPieceRate"), at("lostLastPieceRate"), f.lostLastPieceRate, 0.0, 1.0);
    if (has("leadingFFRate"))
        r.real(get("leadingFFRate"), at("leadingFFRate"), f.leadingFFRate, 0.0, 1.0);
    // Each entry maps a command to the status of its reply; for example, {"17": 3} makes command
    // 17 answer with status 3.
    if (has("refuse")) {
        QJsonObject refuse;
        if (r.object(get("refuse"), at("refuse"), refuse)) {
            for (auto it = refuse.begin(); it != refuse.end(); ++it) {
                const auto code = CommandCode(it.key());
                std::uint8_t status = 0;
                if (!code)
                    r.fail(Reader::join(at("refuse"), it.key()), QStringLiteral("a command code or name is expected"));
                else if (r.integer(it.value(), Reader::join(at("refuse"), it.key()), status))
                    f.refuse[*code] = status;
            }
        }
    }
    // -1 means the cradle is never pulled; 8193 is the header block plus the 8192 data blocks.
    if (has("unplugAfterBlocks"))
        r.integer(get("unplugAfterBlocks"), at("unplugAfterBlocks"), f.unplugAfterBlocks, -1, 8193);
    if (has("bootAbsent"))
        r.boolean(get("bootAbsent"), at("bootAbsent"), f.bootAbsent);
    if (has("bootDelayMs"))
        r.integer(get("bootDelayMs"), at("bootDelayMs"), f.bootDelayMs, 0, 600000);
    if (has("bootPageStatus"))
        r.integer(get("bootPageStatus"), at("bootPageStatus"), f.bootPageStatus);
    if (has("bootPageStatusAt")) {
        QJsonObject pages;
        if (r.object(get("bootPageStatusAt"), at("bootPageStatusAt"), pages)) {
            for (auto it = pages.begin(); it != pages.end(); ++it) {
                bool isNumber = false;
                const int page = it.key().toInt(&isNumber);
                std::uint8_t status = 0;
                // Page numbers count from 1, so "0" or a key that is not a number fails.
                if (!isNumber || page < 1)
                    r.fail(Reader::join(at("bootPageStatusAt"), it.key()), QStringLiteral("a page number from 1 is expected"));
                else if (r.integer(it.value(), Reader::join(at("bootPageStatusAt"), it.key()), status))
                    f.bootPageStatusAt[page] = status;
            }
        }
    }
    if (has("manualBootAfterMs"))
        r.integer(get("manualBootAfterMs"), at("manualBootAfterMs"), f.manualBootAfterMs, -1, 600000);
}

} // namespace

// The first character may not be a dot, and the name is at most 64 characters: "a.b" passes, while
// ".hidden" and "a/b" fail.
bool IsValidCradleName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}$"));
    return pattern.match(name).hasMatch();
}

// Applies one merged cradle object to profile in place, and keys it does not contain keep the
// values already there. An unknown top-level key fails before anything is read. Otherwise every
// key is read and the result tells whether all of them were valid; after a failure, profile may
// already be partly changed.
bool SimProfileSet::apply(const QJsonObject &o, CradleProfile &profile, const QString &path, QString *error)
{
    // A fresh Reader per call, so each apply reports its own first error.
    Reader r(error);
    if (!r.keys(o, path,
                {"name", "cradleState", "pace", "getAllSize", "DeviceNum", "CPUid", "Features", "SWversion",
                 "SWversionH", "SWversionL", "HWversion", "HWversionH", "HWversionL", "Time", "InitFlag",
                 "DeviceManufDate", "LangMode", "TarPassword", "LogPeriod", "Reserved", "GasSettings",
                 "BatteryCapacity", "FlagsSys", "PS", "CoefO2", "CoefCO", "CoefH2S", "CoefCHEM2", "CoefCHEM3",
                 "CoefCHEM4", "ZeroRefMul", "Alarm1", "Alarm2", "Cross", "environment", "sensors", "temperature",
                 "pressure", "battery", "datalog", "liveValuesPeriodMs", "rebootMs", "settleMs", "faults"}))
        return false;
    DetectorProfile &d = profile.detector;
    TAllInfo &info = d.info;
    const auto has = [&](const char *key) { return o.contains(QLatin1String(key)); };
    const auto get = [&](const char *key) { return o[QLatin1String(key)]; };
    const auto at = [&](const char *key) { return Reader::join(path, QLatin1String(key)); };

    // Read first because ApplyLayoutDefaults resets versions, alarms and flags; keys read later in
    // this function then override those defaults.
    if (has("getAllSize")) {
        std::uint16_t size = 0;
        if (r.integer(get("getAllSize"), at("getAllSize"), size)) {
            if (size != kAllInfoDataSizeFull && size != kAllInfoDataSizeNoFloatAlarms && size != kAllInfoDataSizeOld)
                r.fail(at("getAllSize"), QStringLiteral("685, 645 or 201 is expected"));
            else
                ApplyLayoutDefaults(d, size);
        }
    }
    if (has("name")) {
        profile.name = get("name").toString();
        // An invalid name is still stored in the profile, but apply then fails.
        if (!IsValidCradleName(profile.name))
            r.fail(at("name"), QStringLiteral("letters, digits, \".\", \"_\" and \"-\" are allowed"));
    }
    if (has("cradleState"))
        r.bits<std::uint8_t>(get("cradleState"), at("cradleState"), profile.stateBits,
                             {{"valid", CradleStateBit::Valid},
                              {"charge", CradleStateBit::Charge},
                              {"chargeFail", CradleStateBit::ChargeFail}});
    // Only the exact lower-case strings are accepted.
    if (has("pace")) {
        const QString pace = get("pace").toString();
        if (pace == QLatin1String("usb"))
            profile.pace = Pace::Usb;
        else if (pace == QLatin1String("fast"))
            profile.pace = Pace::Fast;
        else
            r.fail(at("pace"), QStringLiteral("\"usb\" or \"fast\" is expected"));
    }
    // The device number is limited to 0..65000.
    if (has("DeviceNum"))
        r.integer(get("DeviceNum"), at("DeviceNum"), info.DeviceNum, 0, 65000);
    if (has("CPUid"))
        r.hex(get("CPUid"), at("CPUid"), info.CPUid, 12);
    if (has("Features"))
        r.hex(get("Features"), at("Features"), info.Features, 4);
    if (has("ZeroRefMul"))
        r.hex(get("ZeroRefMul"), at("ZeroRefMul"), info.ZeroRefMul, 20);
    // The combined "major.minor" forms are read before the single bytes below, so SWversionH and
    // the others win when both are given.
    if (has("SWversion"))
        ReadVersion(r, get("SWversion"), at("SWversion"), info.SWversionH, info.SWversionL);
    if (has("HWversion"))
        ReadVersion(r, get("HWversion"), at("HWversion"), info.HWversionH, info.HWversionL);
    const std::pair<const char *, std::uint8_t *> versionBytes[] = {{"SWversionH", &info.SWversionH},
                                                                   {"SWversionL", &info.SWversionL},
                                                                   {"HWversionH", &info.HWversionH},
                                                                   {"HWversionL", &info.HWversionL}};
    for (const auto &[key, field] : versionBytes) {
        if (has(key))
            r.integer(get(key), at(key), *field);
    }
    if (has("Time")) {
        bool now = false;
        std::uint32_t seconds = 0;
        // The detector clock is kept as an offset from the PC clock at load time: a Time one hour
        // ahead gives clockOffset 3600, and "now" gives 0. If the current time cannot be
        // converted, the wall clock counts as 0.
        if (r.seconds(get("Time"), at("Time"), seconds, &now)) {
            const auto wall = Conversion::DateTimeToDevSeconds(QDateTime::currentDateTime()).value_or(0);
            d.clockOffset = now ? 0 : std::int64_t(seconds) - std::int64_t(wall);
        }
    }
    // These words accept the full 16-bit range.
    const std::pair<const char *, std::uint16_t *> words[] = {{"InitFlag", &info.InitFlag},
                                                             {"TarPassword", &info.TarPassword},
                                                             {"Reserved", &info.Reserved}};
    for (const auto &[key, field] : words) {
        if (has(key))
            r.integer(get(key), at(key), *field);
    }
    // No isNow is passed, so "now" is not allowed for the manufacture date.
    if (has("DeviceManufDate"))
        r.seconds(get("DeviceManufDate"), at("DeviceManufDate"), info.DeviceManufDate);
    if (has("LangMode"))
        r.integer(get("LangMode"), at("LangMode"), info.LangMode, 0, 2);
    // The log period must be 1..60.
    if (has("LogPeriod"))
        r.integer(get("LogPeriod"), at("LogPeriod"), info.LogPeriod, 1, 60);
    if (has("BatteryCapacity"))
        r.integer(get("BatteryCapacity"), at("BatteryCapacity"), info.BatteryCapacity);
    // FlagsSys takes either a number or an array of these flag names.
    if (has("FlagsSys"))
        r.bits<std::uint16_t>(get("FlagsSys"), at("FlagsSys"), info.FlagsSys,
                              {{"BeepOff", SysFlag::BeepOff},
                               {"Debug", SysFlag::Debug},
                               {"Pump", SysFlag::Pump},
                               {"DisplayModel2", SysFlag::DisplayModel2},
                               {"BlockValueO2", SysFlag::BlockValueO2},
                               {"MotionDetect", SysFlag::MotionDetect},
                               {"HideClock", SysFlag::HideClock},
                               {"HideTemperature", SysFlag::HideTemperature}});
    if (has("PS")) {
        QJsonObject ps;
        // PS allows only VibroPower (0..100) and Flags.
        if (r.object(get("PS"), at("PS"), ps) && r.keys(ps, at("PS"), {"VibroPower", "Flags"})) {
            if (ps.contains(QLatin1String("VibroPower")))
                r.integer(ps[QLatin1String("VibroPower")], Reader::join(at("PS"), QStringLiteral("VibroPower")),
                          info.PS.VibroPower, 0, 100);
            if (ps.contains(QLatin1String("Flags")))
                r.bits<std::uint8_t>(ps[QLatin1String("Flags")], Reader::join(at("PS"), QStringLiteral("Flags")),
                                     info.PS.Flags,
                                     {{"SensorPressDisable", PowerFlag::SensorPressDisable},
                                      {"SensorAccelDisable", PowerFlag::SensorAccelDisable},
                                      {"COAvgEnable", PowerFlag::COAvgEnable},
                                      {"O2DownAlarms", PowerFlag::O2DownAlarms},
                                      {"O2PressureIgnore", PowerFlag::O2PressureIgnore}});
        }
    }
    if (has("GasSettings")) {
        OnAlignedCopy(info.GasSettings, [&](TGasSettings &gs) { ReadGasSettings(r, get("GasSettings"), at("GasSettings"), gs); });
        // The float alarms are derived again from the raw ones only in the full layout, where they
        // exist. Explicit Alarm1 and Alarm2 keys below then override them.
        if (d.getAllDataSize == kAllInfoDataSizeFull)
            DeriveFloatAlarms(info);
    }
    if (has("Alarm1"))
        OnAlignedCopy(info.Alarm1, [&](auto &alarm) { r.slots(get("Alarm1"), at("Alarm1"), alarm, 0.0f, 1e9f); });
    if (has("Alarm2"))
        OnAlignedCopy(info.Alarm2, [&](auto &alarm) { r.slots(get("Alarm2"), at("Alarm2"), alarm, 0.0f, 1e9f); });
    if (has("CoefO2"))
        OnAlignedCopy(info.CoefO2, [&](TAICoefO2 &c) { ReadO2Coef(r, get("CoefO2"), at("CoefO2"), c); });
    // The five chemical coefficient records share one reader.
    const std::pair<const char *, TAICoefCHEM *> chem[] = {{"CoefCO", &info.CoefCO},
                                                          {"CoefH2S", &info.CoefH2S},
                                                          {"CoefCHEM2", &info.CoefCHEM2},
                                                          {"CoefCHEM3", &info.CoefCHEM3},
                                                          {"CoefCHEM4", &info.CoefCHEM4}};
    for (const auto &[key, field] : chem) {
        const char *name = key; // a structured binding cannot be captured
        if (has(name))
            OnAlignedCopy(*field, [&](TAICoefCHEM &c) { ReadChemCoef(r, get(name), at(name), c); });
    }
    if (has("Cross"))
        OnAlignedCopy(d.cross, [&](TCrossSettings &c) { ReadCross(r, get("Cross"), at("Cross"), c); });

    if (has("environment")) {
        QJsonObject env;
        if (r.object(get("environment"), at("environment"), env)) {
            const TGas_Type &g = info.GasSettings.Gases;
            // Slot names map through this record's configured gas codes, except H2S, which always
            // maps to the fixed H2S code. GasSettings is read above, so a changed gas list already
            // applies here.
            const std::uint8_t codes[kSlotCount] = {g.CH4, g.CO2, g.O2, g.CO, kGasCodeH2S};
            for (auto it = env.begin(); it != env.end(); ++it) {
                const QString key = Reader::join(at("environment"), it.key());
                bool isNumber = false;
                const int code = it.key().toInt(&isNumber);
                const int slot = SlotByName(it.key());
                double value = 0;
                // The value is checked before the key, so a bad value ends the loop without
                // reporting a bad key.
                if (!r.real(it.value(), key, value, 0.0, 1e6))
                    break;
                // Numeric keys 0..96 are gas codes as they stand; a key such as "200" is neither a
                // valid code nor a slot name, so it fails.
                if (isNumber && code >= 0 && code <= 96)
                    d.environment[std::uint8_t(code)] = value;
                else if (slot >= 0)
                    d.environment[codes[slot]] = value;
                else
                    r.fail(key, QStringLiteral("a slot name (CH4, CO2, O2, CO, H2S) or a gas code 0..96 is expected"));
            }
        }
    }
    if (has("sensors")) {
        QJsonObject sensors;
        if (r.object(get("sensors"), at("sensors"), sensors) && r.keys(sensors, at("sensors"), {"CH4", "CO2", "O2", "CO", "H2S"})) {
            for (auto it = sensors.begin(); it != sensors.end(); ++it) {
                const QString key = Reader::join(at("sensors"), it.key());
                // keys has already limited the names to the five slots, so SlotByName cannot
                // return -1 here.
                SensorBehaviour &s = d.sensors[std::size_t(SlotByName(it.key()))];
                QJsonObject so;
                // A bad sensor entry stops the reading of the remaining sensors.
                if (!r.object(it.value(), key, so) || !r.keys(so, key, {"gain", "offset", "noise"}))
                    break;
                if (so.contains(QLatin1String("gain")))
                    r.real(so[QLatin1String("gain")], Reader::join(key, QStringLiteral("gain")), s.gain, 0.0, 100.0);
                if (so.contains(QLatin1String("offset")))
                    r.real(so[QLatin1String("offset")], Reader::join(key, QStringLiteral("offset")), s.offset);
                if (so.contains(QLatin1String("noise")))
                    r.real(so[QLatin1String("noise")], Reader::join(key, QStringLiteral("noise")), s.noise, 0.0, 1e6);
            }
        }
    }
    // The temperature must be -40..85 °C.
    if (has("temperature"))
        r.real(get("temperature"), at("temperature"), d.temperature, -40.0, 85.0);
    // The pressure must be 50000..150000 Pa.
    if (has("pressure"))
        r.integer(get("pressure"), at("pressure"), d.pressure, 50000, 150000);
    if (has("battery")) {
        QJsonObject b;
        const QString bp = at("battery");
        // Only these four battery keys are allowed, each with its own range.
        if (r.object(get("battery"), bp, b) && r.keys(b, bp, {"realCapacity", "level", "rate", "workTime"})) {
            if (b.contains(QLatin1String("realCapacity")))
                r.integer(b[QLatin1String("realCapacity")], Reader::join(bp, QStringLiteral("realCapacity")), d.battery.realCapacity, 1, 32767);
            if (b.contains(QLatin1String("level")))
                r.real(b[QLatin1String("level")], Reader::join(bp, QStringLiteral("level")), d.battery.level, 0.0, 1.0);
            if (b.contains(QLatin1String("rate")))
                r.real(b[QLatin1String("rate")], Reader::join(bp, QStringLiteral("rate")), d.battery.rate, 0.0, 1e5);
            if (b.contains(QLatin1String("workTime")))
                r.integer(b[QLatin1String("workTime")], Reader::join(bp, QStringLiteral("workTime")), d.battery.workTime, 0, 65535);
        }
    }
    if (has("datalog")) {
        QJsonObject l;
        const QString lp = at("datalog");
        if (r.object(get("datalog"), lp, l)
            && r.keys(l, lp, {"records", "writeSlot", "endEarly", "corruptSlots", "logVersion", "newestTime"})) {
            const auto lat = [&](const char *key) { return Reader::join(lp, QLatin1String(key)); };
            const auto lget = [&](const char *key) { return l[QLatin1String(key)]; };
            const auto lhas = [&](const char *key) { return l.contains(QLatin1String(key)); };
            if (lhas("records"))
                r.integer(lget("records"), lat("records"), d.datalog.records, -1, 199728);
            // The largest slot index is one below the largest record count, so the range covers
            // exactly the slots of a full ring.
            if (lhas("writeSlot"))
                r.integer(lget("writeSlot"), lat("writeSlot"), d.datalog.writeSlot, -1, 199727);
            if (lhas("endEarly"))
                r.boolean(lget("endEarly"), lat("endEarly"), d.datalog.endEarly);
            if (lhas("corruptSlots"))
                r.integer(lget("corruptSlots"), lat("corruptSlots"), d.datalog.corruptSlots, 0, 1000);
            if (lhas("logVersion"))
                r.integer(lget("logVersion"), lat("logVersion"), d.datalog.logVersion, 0, 65535);
            if (lhas("newestTime")) {
                bool now = false;
                // "now" is stored as 0, which the datalog profile takes as the detector's clock at
                // start.
                if (r.seconds(lget("newestTime"), lat("newestTime"), d.datalog.newestTime, &now) && now)
                    d.datalog.newestTime = 0;
            }
        }
    }
    // The live-values period is at most an hour; 0 turns it off.
    if (has("liveValuesPeriodMs"))
        r.integer(get("liveValuesPeriodMs"), at("liveValuesPeriodMs"), d.liveValuesPeriodMs, 0, 3600000);
    if (has("rebootMs"))
        r.integer(get("rebootMs"), at("rebootMs"), d.rebootMs, 0, 60000);
    if (has("settleMs"))
        r.integer(get("settleMs"), at("settleMs"), d.settleMs, 0, 60000);
    if (has("faults"))
        ReadFaults(r, get("faults"), at("faults"), profile.faults);
    // False if any read above failed, even when later keys were valid.
    return r.ok();
}

// Merges the cradle's own object over the defaults and applies the result to
// DefaultCradleProfile(index). An index at or past the described cradles uses the defaults alone.
std::optional<CradleProfile> SimProfileSet::build(int index, QString *error) const
{
    const bool described = index < describedCradles();
    const QJsonObject own = described ? m_cradles[std::size_t(index)] : QJsonObject();
    // The per-cradle numbering below counts from the defaults' own values: with a default
    // DeviceNum of 100, cradle 2 without its own number gets 102. Only a numeric default is
    // counted up.
    QJsonObject merged = Merge(m_defaults, own);
    // Shared values that must differ per cradle count up from the defaults.
    if (!own.contains(QLatin1String("DeviceNum")) && m_defaults.contains(QLatin1String("DeviceNum"))
        && m_defaults.value(QLatin1String("DeviceNum")).isDouble())
        merged[QStringLiteral("DeviceNum")] = m_defaults.value(QLatin1String("DeviceNum")).toDouble() + index;
    // A default name "bench" gives "bench3" for cradle 3, which keeps the socket names apart.
    if (!own.contains(QLatin1String("name")) && m_defaults.contains(QLatin1String("name")))
        merged[QStringLiteral("name")] = QString(m_defaults.value(QLatin1String("name")).toString() + QString::number(index));

    CradleProfile profile = DefaultCradleProfile(index);
    // This path prefixes every error message, so errors point at the object that caused them.
    const QString path = described ? QStringLiteral("cradles[%1]").arg(index) : QStringLiteral("defaults");
    if (!apply(merged, profile, path, error))
        return std::nullopt;
    // Unless CPUid was given, it is derived again from the final device number, which apply may
    // have changed.
    if (!merged.contains(QLatin1String("CPUid")))
        DeriveCpuId(profile.detector.info);
    return profile;
}

CradleProfile SimProfileSet::cradle(int index) const
{
    // No error is reported here. If building fails, e.g. when a counted-up DeviceNum passes 65000,
    // the built-in default is returned.
    auto profile = build(index, nullptr);
    return profile ? *profile : DefaultCradleProfile(index);
}

std::optional<SimProfileSet> SimProfileSet::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A parse error reports its byte offset in the input.
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("not valid JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("the profile must be a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    SimProfileSet set;
    // Only "defaults" as an object and "cradles" as an array are allowed; anything else, including
    // a "defaults" that is not an object, is an unknown key.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() == QLatin1String("defaults") && it.value().isObject()) {
            set.m_defaults = it.value().toObject();
        } else if (it.key() == QLatin1String("cradles") && it.value().isArray()) {
            for (const QJsonValue &item : it.value().toArray()) {
                if (!item.isObject()) {
                    // At this point m_cradles.size() is the index of the offending item.
                    if (error)
                        *error = QStringLiteral("cradles[%1]: an object is expected").arg(set.m_cradles.size());
                    return std::nullopt;
                }
                set.m_cradles.push_back(item.toObject());
            }
        } else {
            if (error)
                *error = QStringLiteral("%1: unknown key (\"defaults\" object or \"cradles\" array expected)").arg(it.key());
            return std::nullopt;
        }
    }
    // Check every described cradle and the defaults alone.
    for (int i = 0; i <= set.describedCradles(); ++i) {
        // The loop runs one past the last described cradle, so the defaults alone are also built
        // once; a profile with no cradles checks only index 0.
        if (!set.build(i, error))
            return std::nullopt;
    }
    return set;
}

std::optional<SimProfileSet> SimProfileSet::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // The size is checked before reading, so a huge file is never read into memory.
    constexpr qint64 kMaxProfileSize = 16 * 1024 * 1024;
    if (file.size() > kMaxProfileSize) {
        if (error)
            *error = QStringLiteral("%1: the profile is too large").arg(path);
        return std::nullopt;
    }
    auto set = fromJson(file.readAll(), error);
    // The file path is put in front of any error from parsing or checking.
    if (!set && error)
        *error = path + QStringLiteral(": ") + *error;
    return set;
}

} // namespace kvt::sim
