/*
 * Parses console lines for the simulator and applies them to the cradles of a SimulatorHost.
 * execute splits a line on whitespace, lower-cases the first word and hands the rest to one
 * handler per command. Most handlers take an optional leading cradle number through takeIndex and
 * then act on the cradles from targets, which are all cradles when no number was given. Each
 * handler returns a Result; Error builds a failed one carrying a message, and only quit sets the
 * second field. Integers use C base prefixes and rates must lie in 0..1.
 */
#include "SimCommandInterpreter.h"

#include "SimulatorHost.h"
#include "model/kvt_cradle_const.h"

#include <QRegularExpression>

namespace kvt::sim {

namespace {

// A failed result that does not ask to quit.
SimCommandInterpreter::Result Error(const QString &text)
{
    return {false, false, text};
}

// Only these lower-case spellings count, since arguments are not lower-cased; "On" is rejected.
std::optional<bool> OnOff(const QString &text)
{
    if (text == QLatin1String("on") || text == QLatin1String("1") || text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("off") || text == QLatin1String("0") || text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Both ends are allowed: "0" and "1" pass, "1.5" or "abc" do not.
std::optional<double> Rate(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && value >= 0.0 && value <= 1.0 ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> Integer(const QString &text, int min, int max)
{
    bool ok = false;
    // Base 0 reads "0x1F" as 31 and a leading zero as octal, so "010" is 8.
    const int value = text.toInt(&ok, 0);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString SimCommandInterpreter::help()
{
    return QStringLiteral(
        "plug [N]                   put cradle N (or every unplugged one) back\n"
        "unplug N                   pull cradle N\n"
        "gas CHANNEL VALUE [N]      gas on channel #1..#5 (or CH4, CO2, O2, CO, H2S), in its first unit\n"
        "fault [N] silent on|off    the detector answers nothing\n"
        "fault [N] crc RATE         share of frames sent with a broken CRC (0..1)\n"
        "fault [N] lost RATE        share of frames whose last report is lost (0..1)\n"
        "fault [N] leadingff RATE   share of frames sent with a leading 0xFF (0..1)\n"
        "fault [N] refuse CODE ST   command CODE answers status ST (0 lifts it)\n"
        "fault [N] unplug-after B   pull the cradle after B datalog blocks (-1: never)\n"
        "fault [N] boot-absent on|off, boot-delay MS, boot-page STATUS\n"
        "fault [N] clear            no faults\n"
        "state [N] FLAGS            cradle state: a number or valid,charge,chargefail\n"
        "pace [N] usb|fast          report pace\n"
        "boot N                     start the bootloader by hand\n"
        "status                     list the cradles\n"
        "quit                       stop the simulator");
}

SimCommandInterpreter::Result SimCommandInterpreter::execute(const QString &line)
{
    // Static, so the pattern is compiled once for every call.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
    // A blank line returns a default Result and nothing happens.
    if (words.isEmpty())
        return {};
    // Only the command word is lower-cased; arguments keep their case.
    const QString command = words.takeFirst().toLower();
    if (command == QLatin1String("quit") || command == QLatin1String("exit"))
        return {true, true, {}};
    if (command == QLatin1String("help"))
        return {true, false, help()};
    if (command == QLatin1String("plug"))
        return plug(words);
    if (command == QLatin1String("unplug"))
        return unplug(words);
    if (command == QLatin1String("gas"))
        return gas(words);
    if (command == QLatin1String("fault"))
        return fault(words);
    if (command == QLatin1String("state"))
        return state(words);
    if (command == QLatin1String("pace"))
        return pace(words);
    if (command == QLatin1String("boot"))
        return boot(words);
    if (command == QLatin1String("status"))
        return status();
    return Error(QStringLiteral("unknown command \"%1\" (try help)").arg(command));
}

bool SimCommandInterpreter::takeIndex(QStringList &args, int &index, Result &error) const
{
    index = -1;
    bool isNumber = false;
    // The cradle number is read in base 10 and only when it is a whole number; "fault crc 0.1"
    // leaves the arguments alone and targets every cradle.
    const int value = args.isEmpty() ? 0 : args.first().toInt(&isNumber);
    if (!isNumber)
        return true;
    // A number out of range is an error rather than a fault name, e.g. "no cradle 7 (0..3)" with
    // four cradles.
    if (value < 0 || value >= m_host.count()) {
        error = Error(QStringLiteral("no cradle %1 (0..%2)").arg(value).arg(m_host.count() - 1));
        return false;
    }
    index = value;
    args.removeFirst();
    return true;
}

QList<int> SimCommandInterpreter::targets(int index) const
{
    QList<int> list;
    for (int i = 0; i < m_host.count(); ++i) {
        // Index -1 selects every cradle.
        if (index < 0 || index == i)
            list.append(i);
    }
    return list;
}

SimCommandInterpreter::Result SimCommandInterpreter::plug(const QStringList &args)
{
    QStringList rest = args;
    Result error;
    int index = -1;
    if (!takeIndex(rest, index, error))
        return error;
    if (!rest.isEmpty())
        return Error(QStringLiteral("usage: plug [N]"));
    for (int i : targets(index)) {
        QString reason;
        // Cradles already plugged are skipped; the first failure stops the loop, and cradles
        // plugged before it stay plugged.
        if (!m_host.isPlugged(i) && !m_host.plug(i, &reason))
            return Error(QStringLiteral("cradle %1: %2").arg(i).arg(reason));
    }
    return {};
}

SimCommandInterpreter::Result SimCommandInterpreter::unplug(const QStringList &args)
{
    QStringList rest = args;
    Result error;
    int index = -1;
    if (!takeIndex(rest, index, error))
        return error;
    // Unplugging needs an explicit cradle number; there is no form for all cradles.
    if (index < 0 || !rest.isEmpty())
        return Error(QStringLiteral("usage: unplug N"));
    m_host.unplug(index);
    return {};
}

SimCommandInterpreter::Result SimCommandInterpreter::gas(const QStringList &args)
{
    if (args.size() < 2 || args.size() > 3)
        return Error(QStringLiteral("usage: gas CHANNEL VALUE [N]"));
    // "#3" and "3" both give channel 3; a word that SlotByName recognises replaces this with its
    // slot's gas channel.
    int channel = args[0].startsWith(QLatin1Char('#')) ? args[0].mid(1).toInt() : args[0].toInt();
    const int slot = SlotByName(args[0]);
    if (slot >= 0)
        channel = GasChannelNumber(GasChannelOfSlot(slot));
    bool ok = false;
    const double value = args[1].toDouble(&ok);
    if (channel < 1 || channel > kSlotCount || !ok || value < 0.0)
        return Error(QStringLiteral("usage: gas CHANNEL VALUE [N] (channel 1..5 or CH4, CO2, O2, CO, H2S; value >= 0)"));
    // Here the cradle number comes last, after channel and value, unlike the other commands.
    QStringList rest = args.mid(2);
    Result error;
    int index = -1;
    if (!takeIndex(rest, index, error))
        return error;
    for (int i : targets(index))
        m_host.setConcentration(i, channel, value);
    return {};
}

SimCommandInterpreter::Result SimCommandInterpreter::fault(QStringList args)
{
    Result error;
    int index = -1;
    if (!takeIndex(args, index, error))
        return error;
    if (args.isEmpty())
        return Error(QStringLiteral("usage: fault [N] NAME [VALUE...] (see help)"));
    const QString name = args.takeFirst().toLower();
    // Each target's faults are copied, edited and stored back; since the value is the same for
    // every cradle, a bad value fails at the first cradle before any is changed.
    const auto change = [&](const std::function<bool(SimFaults &)> &edit) -> Result {
        for (int i : targets(index)) {
            SimFaults faults = m_host.faults(i);
            if (!edit(faults))
                return Error(QStringLiteral("bad value for fault %1 (see help)").arg(name));
            m_host.setFaults(i, faults);
        }
        return {};
    };
    // value(0) gives an empty text when no value follows the name, which the parsers then reject.
    const QString value = args.value(0);
    if (name == QLatin1String("clear") && args.isEmpty())
        return change([](SimFaults &f) { f = SimFaults{}; return true; });
    if (name == QLatin1String("silent") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = OnOff(value); return v && (f.silent = *v, true); });
    if (name == QLatin1String("boot-absent") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = OnOff(value); return v && (f.bootAbsent = *v, true); });
    if (name == QLatin1String("crc") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = Rate(value); return v && (f.crcErrorRate = *v, true); });
    if (name == QLatin1String("lost") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = Rate(value); return v && (f.lostLastPieceRate = *v, true); });
    if (name == QLatin1String("leadingff") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = Rate(value); return v && (f.leadingFFRate = *v, true); });
    // -1 means never; otherwise the block count may go up to 8193.
    if (name == QLatin1String("unplug-after") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = Integer(value, -1, 8193); return v && (f.unplugAfterBlocks = *v, true); });
    if (name == QLatin1String("boot-delay") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = Integer(value, 0, 600000); return v && (f.bootDelayMs = *v, true); });
    if (name == QLatin1String("boot-page") && args.size() == 1)
        return change([&](SimFaults &f) { const auto v = Integer(value, 0, 255); return v && (f.bootPageStatus = std::uint8_t(*v), true); });
    if (name == QLatin1String("refuse") && args.size() == 2) {
        // Code and status are parsed once outside the edit; a status of 0 removes the code's
        // refusal, any other sets it.
        const auto code = Integer(args[0], 0, 255);
        const auto status = Integer(args[1], 0, 255);
        return change([&](SimFaults &f) {
            if (!code || !status)
                return false;
            if (*status == 0)
                f.refuse.erase(std::uint8_t(*code));
            else
                f.refuse[std::uint8_t(*code)] = std::uint8_t(*status);
            return true;
        });
    }
    // Also reached when a known fault gets the wrong number of values, e.g. "fault crc" alone.
    return Error(QStringLiteral("unknown fault or wrong arguments: %1 (see help)").arg(name));
}

SimCommandInterpreter::Result SimCommandInterpreter::state(QStringList args)
{
    Result error;
    int index = -1;
    if (!takeIndex(args, index, error))
        return error;
    if (args.size() != 1)
        return Error(QStringLiteral("usage: state [N] FLAGS"));
    // A number such as "3" or "0x05" is taken as the bits; otherwise a comma list such as
    // "valid,charge" is ORed together, and a lone comma gives 0.
    std::optional<int> bits = Integer(args[0], 0, 255);
    if (!bits) {
        int value = 0;
        for (const QString &flag : args[0].toLower().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (flag == QLatin1String("valid"))
                value |= CradleStateBit::Valid;
            else if (flag == QLatin1String("charge"))
                value |= CradleStateBit::Charge;
            else if (flag == QLatin1String("chargefail"))
                value |= CradleStateBit::ChargeFail;
            else
                return Error(QStringLiteral("unknown cradle flag \"%1\"").arg(flag));
        }
        bits = value;
    }
    for (int i : targets(index))
        m_host.cradle(i).setStateBits(std::uint8_t(*bits));
    return {};
}

SimCommandInterpreter::Result SimCommandInterpreter::pace(QStringList args)
{
    Result error;
    int index = -1;
    if (!takeIndex(args, index, error))
        return error;
    // The pace word is case-sensitive: "USB" is rejected.
    if (args.size() != 1 || (args[0] != QLatin1String("usb") && args[0] != QLatin1String("fast")))
        return Error(QStringLiteral("usage: pace [N] usb|fast"));
    for (int i : targets(index))
        m_host.setPace(i, args[0] == QLatin1String("usb") ? Pace::Usb : Pace::Fast);
    return {};
}

SimCommandInterpreter::Result SimCommandInterpreter::boot(const QStringList &args)
{
    QStringList rest = args;
    Result error;
    int index = -1;
    if (!takeIndex(rest, index, error))
        return error;
    // The bootloader is started only on one named cradle, with the detector's current time.
    if (index < 0 || !rest.isEmpty())
        return Error(QStringLiteral("usage: boot N"));
    m_host.cradle(index).withDetector([](SimDetector &d, std::int64_t now) { d.startBootloader(now); });
    return {};
}

SimCommandInterpreter::Result SimCommandInterpreter::status()
{
    QStringList lines;
    for (int i = 0; i < m_host.count(); ++i) {
        SimCradle &cradle = m_host.cradle(i);
        // Device number and bootloader state are read through withDetector at the cradle's current
        // time; the number is padded to six digits, so 42 shows as 000042.
        const auto [number, boot] = cradle.withDetector([](SimDetector &d, std::int64_t now) {
            return std::pair{d.allInfo(now).DeviceNum, d.inBootloader(now)};
        });
        lines << QStringLiteral("%1 %2 %3 device %4 connections %5%6")
                     .arg(i)
                     .arg(cradle.name(), cradle.isPlugged() ? QStringLiteral("plugged") : QStringLiteral("unplugged"))
                     .arg(number, 6, 10, QLatin1Char('0'))
                     .arg(cradle.stats().connections)
                     .arg(boot ? QStringLiteral(" bootloader") : QString());
    }
    // Lines are joined without a final newline, giving an empty text when there are no cradles.
    return {true, false, lines.join(QLatin1Char('\n'))};
}

} // namespace kvt::sim
