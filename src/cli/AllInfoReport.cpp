/*
 * Formats a TAllInfo record in two forms. Json() copies each field under its record name, with
 * times as short device-time strings and float coefficients in shortest form. Text() prints
 * aligned "label: value" lines, followed by an indented raw dump of the gas settings. Both paths
 * share the anonymous helpers: flagNames turns bit masks into translated captions, the slots
 * helpers handle the five per-gas values, and line pads labels to a fixed column.
 */
#include "AllInfoReport.h"

#include "HexText.h"

#include "model/Conversion.h"

#include <QJsonArray>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace kvt::cli {

namespace {

// One option bit and its caption. Captions are only marked for translation here and are translated
// when printed.
struct FlagCaption {
    unsigned bit;
    const char *caption;
};

// The detector's own captions of its option bits.
constexpr FlagCaption kSysFlagCaptions[] = {
    {0, QT_TRANSLATE_NOOP("AllInfoReport", "Beep off")},
    {1, QT_TRANSLATE_NOOP("AllInfoReport", "Debug")},
    {2, QT_TRANSLATE_NOOP("AllInfoReport", "Pump")},
    {3, QT_TRANSLATE_NOOP("AllInfoReport", "Display Model 2")},
    {5, QT_TRANSLATE_NOOP("AllInfoReport", "Block value O2")},
    {6, QT_TRANSLATE_NOOP("AllInfoReport", "Motion detect")},
    {7, QT_TRANSLATE_NOOP("AllInfoReport", "Hide clock")},
    {8, QT_TRANSLATE_NOOP("AllInfoReport", "Hide temperature")},
};

// Captions of the power flags byte. Bits 5 to 7 have no entry and are never named.
constexpr FlagCaption kPowerFlagCaptions[] = {
    {0, QT_TRANSLATE_NOOP("AllInfoReport", "Sensor Press Disable")},
    {1, QT_TRANSLATE_NOOP("AllInfoReport", "Sensor Accel Disable")},
    {2, QT_TRANSLATE_NOOP("AllInfoReport", "CO AVG Enable")},
    {3, QT_TRANSLATE_NOOP("AllInfoReport", "O2 Down Alarms")},
    {4, QT_TRANSLATE_NOOP("AllInfoReport", "O2 Pressure Ignore")},
};

template <std::size_t N>
QString flagNames(unsigned value, const FlagCaption (&captions)[N])
{
    QStringList names;
    for (const FlagCaption &c : captions) {
        // Bits without a caption are dropped. For example, system flags 0x0011 name only "Beep
        // off", because bit 4 has no entry.
        if (value & (1u << c.bit))
            names << AllInfoReport::tr(c.caption);
    }
    // When no captioned bit is set, the result is empty, and Text() then prints the hex number
    // alone.
    return names.join(QStringLiteral(", "));
}

QString hexBytes(const std::uint8_t *bytes, int size)
{
    // The bytes are copied into a QByteArray so that HexBytes can be reused.
    return HexBytes(QByteArray(reinterpret_cast<const char *>(bytes), size));
}

QString devTime(std::uint32_t seconds)
{
    return Conversion::DateTimeToStrShort(Conversion::DevTimeToDateTime(seconds));
}

// The float as its shortest exact text, so 1.1f prints as 1.1 and not as the
// double nearest to it; NaN and infinities are not JSON and become null.
QJsonValue floatValue(float value)
{
    if (!std::isfinite(value))
        return QJsonValue();
    char text[32];
    // 32 characters hold any float in the shortest form that to_chars writes.
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    // Reparsing that short text as a double turns 1.1f into 1.1 rather than 1.100000023841858.
    return QByteArray(text, int(end - text)).toDouble();
}

QString floatText(float value)
{
    // Uses the same shortest form as floatValue but keeps it as text, so NaN and infinity print as
    // to_chars spells them.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return QString::fromLatin1(text, int(end - text));
}

template <typename Slots>
QJsonObject slotsJson(const Slots &s)
{
    // Each slot is widened to int so that QJsonValue receives a plain number.
    return QJsonObject{{QStringLiteral("CH4"), int(s.CH4)},
                       {QStringLiteral("CO2"), int(s.CO2)},
                       {QStringLiteral("O2"), int(s.O2)},
                       {QStringLiteral("CO"), int(s.CO)},
                       {QStringLiteral("H2S"), int(s.H2S)}};
}

template <typename Slots>
QString slotsText(const Slots &s)
{
    return QStringLiteral("CH4 %1  CO2 %2  O2 %3  CO %4  H2S %5")
        .arg(int(s.CH4))
        .arg(int(s.CO2))
        .arg(int(s.O2))
        .arg(int(s.CO))
        .arg(int(s.H2S));
}

constexpr int kLabelWidth = 18;

QString line(const QString &label, const QString &value, int width = kLabelWidth)
{
    // A negative width left-aligns the label with its colon: "Clock:" is padded to 18 characters,
    // then a space and the value follow.
    return QStringLiteral("%1 %2\n").arg(label + QLatin1Char(':'), -width).arg(value);
}

} // namespace

QString AllInfoReport::SysFlagNames(std::uint16_t flagsSys)
{
    return flagNames(flagsSys, kSysFlagCaptions);
}

QString AllInfoReport::PowerFlagNames(std::uint8_t flags)
{
    return flagNames(flags, kPowerFlagCaptions);
}

QString AllInfoReport::LanguageName(std::uint16_t langMode)
{
    switch (langMode) {
    case 0:
        return tr("Polish");
    case 1:
        return tr("English");
    case 2:
        return tr("Russian");
    default:
        // Unknown codes keep their number; 7 prints as "unknown (7)".
        return tr("unknown (%1)").arg(langMode);
    }
}

QJsonObject AllInfoReport::GasSettingsJson(const TGasSettings &g)
{
    QJsonArray coef;
    for (const float c : g.Coef)
        coef.append(floatValue(c));
    return QJsonObject{
        {QStringLiteral("Alarm1"), slotsJson(g.Alarm1)},
        {QStringLiteral("Alarm2"), slotsJson(g.Alarm2)},
        {QStringLiteral("Flags"), qint64(g.Flags)},
        {QStringLiteral("ChemType"), int(g.ChemType)},
        {QStringLiteral("Version"), int(g.Version)},
        {QStringLiteral("OptionFlags"), hexBytes(g.OptionFlags, int(sizeof(g.OptionFlags)))},
        {QStringLiteral("Gases"), slotsJson(g.Gases)},
        {QStringLiteral("ZeroZone"), slotsJson(g.ZeroZone)},
        {QStringLiteral("Log"),
         QJsonObject{{QStringLiteral("AddrFirst"), qint64(g.Log.AddrFirst)},
                     {QStringLiteral("AddrLast"), qint64(g.Log.AddrLast)},
                     {QStringLiteral("TimeFirst"), qint64(g.Log.TimeFirst)},
                     {QStringLiteral("TimeLast"), qint64(g.Log.TimeLast)}}},
        {QStringLiteral("Coef"), coef},
        {QStringLiteral("MultNDIR"), QJsonArray{int(g.MultNDIR[0]), int(g.MultNDIR[1])}},
    };
}

QJsonObject AllInfoReport::Json() const
{
    const TAllInfo &i = m_info;
    return QJsonObject{
        {QStringLiteral("DeviceNum"), int(i.DeviceNum)},
        {QStringLiteral("CPUid"), Conversion::CPUidToStr(i.CPUid)},
        {QStringLiteral("SWversionH"), int(i.SWversionH)},
        {QStringLiteral("SWversionL"), int(i.SWversionL)},
        {QStringLiteral("HWversionH"), int(i.HWversionH)},
        {QStringLiteral("HWversionL"), int(i.HWversionL)},
        {QStringLiteral("Time"), devTime(i.Time)},
        {QStringLiteral("DeviceManufDate"), devTime(i.DeviceManufDate)},
        {QStringLiteral("LangMode"), int(i.LangMode)},
        {QStringLiteral("LogPeriod"), int(i.LogPeriod)},
        {QStringLiteral("FlagsSys"), int(i.FlagsSys)},
        {QStringLiteral("PS"),
         QJsonObject{{QStringLiteral("VibroPower"), int(i.PS.VibroPower)}, {QStringLiteral("Flags"), int(i.PS.Flags)}}},
        {QStringLiteral("DataSize"), int(m_dataSize)},
        {QStringLiteral("GasSettings"), GasSettingsJson(i.GasSettings)},
    };
}

QString AllInfoReport::Text() const
{
    const TAllInfo &i = m_info;
    const auto withNames = [](const QString &number, const QString &names) -> QString {
        return names.isEmpty() ? number : number + QStringLiteral("  ") + names;
    };
    QString text;
    // %.6d pads to six digits, so device 42 prints as 000042.
    text += line(tr("Device number"), QString::asprintf("%.6d", int(i.DeviceNum)));
    text += line(tr("CPU id"), Conversion::CPUidToStr(i.CPUid));
    // The firmware minor number always has two digits: 3 and 5 print as 3.05.
    text += line(tr("Firmware"), QString::asprintf("%d.%.2d", i.SWversionH, i.SWversionL));
    text += line(tr("Hardware"), QString::asprintf("%d.%d", i.HWversionH, i.HWversionL));
    text += line(tr("Clock"), devTime(i.Time));
    text += line(tr("Production date"), devTime(i.DeviceManufDate));
    text += line(tr("Language"), LanguageName(i.LangMode));
    text += line(tr("Log period"), tr("%1 s").arg(i.LogPeriod));
    text += line(tr("System flags"), withNames(HexNumber(i.FlagsSys, 4), SysFlagNames(i.FlagsSys)));
    text += line(tr("Vibration power"), tr("%1 %").arg(i.PS.VibroPower));
    text += line(tr("Power flags"), withNames(HexNumber(i.PS.Flags, 2), PowerFlagNames(i.PS.Flags)));
    text += line(tr("Reply size"), QString::number(m_dataSize));
    // The gas settings follow under their own heading, as indented item lines.
    text += tr("Gas settings (raw):") + QLatin1Char('\n') + GasSettingsText();
    return text;
}

QString AllInfoReport::GasSettingsText() const
{
    const TGasSettings &g = m_info.GasSettings;
    const auto item = [](const char *name, const QString &value) -> QString {
        // Two spaces of indent plus a label two characters narrower put the values in the same
        // column as the outer lines: 2 + 16 + 1 = 18 + 1.
        return QStringLiteral("  ") + line(QString::fromLatin1(name), value, kLabelWidth - 2);
    };
    QStringList coef;
    for (const float c : g.Coef)
        coef << floatText(c);
    QString text;
    text += item("Alarm1", slotsText(g.Alarm1));
    text += item("Alarm2", slotsText(g.Alarm2));
    text += item("Flags", HexNumber(g.Flags, 8));
    text += item("ChemType", QString::number(g.ChemType));
    text += item("Version", QString::number(g.Version));
    text += item("OptionFlags", hexBytes(g.OptionFlags, int(sizeof(g.OptionFlags))));
    text += item("Gases", slotsText(g.Gases));
    text += item("ZeroZone", slotsText(g.ZeroZone));
    text += item("Log", QStringLiteral("AddrFirst %1  AddrLast %2  TimeFirst %3  TimeLast %4")
                            .arg(g.Log.AddrFirst)
                            .arg(g.Log.AddrLast)
                            .arg(g.Log.TimeFirst)
                            .arg(g.Log.TimeLast));
    text += item("Coef", coef.join(QStringLiteral("  ")));
    // MultNDIR holds two entries, labelled CH4 and CO2.
    text += item("MultNDIR", QStringLiteral("CH4 %1  CO2 %2").arg(g.MultNDIR[0]).arg(g.MultNDIR[1]));
    return text;
}

} // namespace kvt::cli
