/*
 * Wraps one TMVlinkUSB link for a synchronous request and reply. Open creates the link and opens
 * it by uid. Request sends one packet, then runs a local event loop until an accepted packet
 * arrives, the link reports a read failure, or the timeout passes. The receive callback and the
 * readFailed connection exist only for one Request and are removed before it returns, because both
 * capture its locals.
 */
#include "DeviceConnection.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace kvt::cli {

bool DeviceConnection::Open(const QString &uid)
{
    m_entry.UID = uid;
    m_entry.Link = std::make_unique<TMVlinkUSB>();
    m_entry.Open = m_entry.Link->Open(uid);
    return m_entry.Open;
}

QString DeviceConnection::LostMessage(const QString &readError) const
{
    return tr("%1 went away (%2)").arg(Uid(), readError);
}

DeviceConnection::AcceptReply DeviceConnection::SameCode(std::uint8_t code)
{
    // An empty packet, or one whose first byte differs from code, is skipped, and the wait goes
    // on.
    return [code](const QByteArray &packet) { return !packet.isEmpty() && std::uint8_t(packet.at(0)) == code; };
}

DeviceConnection::Result DeviceConnection::Request(std::uint8_t code, const QByteArray &payload, int timeoutMs,
                                                   const AcceptReply &accept)
{
    if (!m_entry.Link || !m_entry.Link->IsOpen())
        return {Outcome::OpenFailed, {}, tr("cannot open %1").arg(Uid())};
    TMVlinkUSB &link = *m_entry.Link;

    // Starts as NoAnswer with the timeout message, so a loop ended by the timer needs no branch of
    // its own.
    Result result{Outcome::NoAnswer, {}, tr("no answer from %1 within %2 ms").arg(Uid()).arg(timeoutMs)};
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection lost =
        QObject::connect(&link, &TMVlinkUSB::readFailed, &loop, [&](const QString &text) {
            result = {Outcome::DeviceLost, {}, LostMessage(text)};
            loop.quit();
        });
    link.OnDataReceiveEvent = [&](TMVlinkUSB *, int, const std::uint8_t *packet, std::uint16_t dataSize) {
        // Once any outcome is set, later packets are ignored, so the first accepted packet wins.
        if (result.outcome != Outcome::NoAnswer)
            return;
        const QByteArray copy(reinterpret_cast<const char *>(packet), dataSize);
        // With an empty acceptor, the first packet received is taken.
        if (accept && !accept(copy))
            return;
        result = {Outcome::Reply, copy, QString()};
        loop.quit();
    };

    if (!link.SendPacket(code, payload.constData(), std::uint16_t(payload.size()))) {
        result = {Outcome::SendFailed, {}, tr("cannot send to %1").arg(Uid())};
    } else {
        // The timer starts only after a successful send, so the timeout counts from sending; a
        // failed send returns without waiting.
        timer.start(timeoutMs);
        loop.exec();
    }
    // Both hooks capture this call's locals, so they must go before those locals do.
    link.OnDataReceiveEvent = nullptr;
    QObject::disconnect(lost);
    return result;
}

} // namespace kvt::cli
