#pragma once

#include <QString>
#include <QStringList>

namespace kvt::sim {

class SimulatorHost;

// The runtime control of kvt-sim: one command a line, on standard input.
//   plug [N] | unplug N | gas CHANNEL VALUE [N] | fault [N] NAME [VALUE...]
//   state [N] FLAGS | pace [N] usb|fast | boot N | status | help | quit
// N is a cradle index; without it the command applies to every cradle.
class SimCommandInterpreter {
public:
    struct Result {
        bool ok = true;
        bool quit = false;
        QString text; // what to print (an error when !ok)
    };

    explicit SimCommandInterpreter(SimulatorHost &host) : m_host(host) {}

    Result execute(const QString &line);
    static QString help();

private:
    Result plug(const QStringList &args);
    Result unplug(const QStringList &args);
    Result gas(const QStringList &args);
    Result fault(QStringList args);
    Result state(QStringList args);
    Result pace(QStringList args);
    Result boot(const QStringList &args);
    Result status();

    // Takes a leading cradle index off args; -1 for all. False when it is out of range.
    bool takeIndex(QStringList &args, int &index, Result &error) const;
    QList<int> targets(int index) const;

    SimulatorHost &m_host;
};

} // namespace kvt::sim
