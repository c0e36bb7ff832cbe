/*
 * Adapts the discovery table's entries to the calibration device interface. Each query by index
 * reads the table entry at that index and falls back to an empty UID, false or kDeviceNumUnknown
 * when the table is gone or the entry is missing. Sending first registers this object as the
 * receiver of the entry link's data, so replies reach onReply, and then sends the packet.
 * releaseAll, which the destructor also runs, removes that registration from every link still in
 * the table.
 */
#include "CradleCalibrationDevices.h"

#include "session/CradleTable.h"

namespace kvt {

CradleCalibrationDevices::CradleCalibrationDevices(CradleTable &table, QObject *parent) : QObject(parent), m_table(&table) {}

CradleCalibrationDevices::~CradleCalibrationDevices()
{
    releaseAll();
}

int CradleCalibrationDevices::count() const
{
    // m_table is a QPointer, so it reads null once the table is destroyed; the object then reports
    // no devices.
    return m_table ? m_table->count() : 0;
}

QString CradleCalibrationDevices::uid(int index) const
{
    const TConnectInfo *info = (m_table ? m_table->entry(index) : nullptr);
    return info ? info->UID : QString();
}

bool CradleCalibrationDevices::established(int index) const
{
    const TConnectInfo *info = (m_table ? m_table->entry(index) : nullptr);
    return info && info->Established;
}

std::uint16_t CradleCalibrationDevices::deviceNum(int index) const
{
    const TConnectInfo *info = (m_table ? m_table->entry(index) : nullptr);
    return info ? info->DeviceNum : kDeviceNumUnknown;
}

void CradleCalibrationDevices::take(int index)
{
    TConnectInfo *info = (m_table ? m_table->entry(index) : nullptr);
    if (!info || !info->Link)
        return;
    // The receiver is registered under this object, which lets releaseAll remove it again by the
    // same key; the lambda only forwards the link id and packet to onReply, which may be unset.
    info->Link->TakeDataReceiveEvent(this, [this](TMVlinkUSB *, int linkId, const std::uint8_t *packet,
                                                  std::uint16_t dataSize) {
        if (onReply)
            onReply(linkId, packet, dataSize);
    });
}

bool CradleCalibrationDevices::send(int index, std::uint8_t cmd, const QByteArray &payload)
{
    TConnectInfo *info = (m_table ? m_table->entry(index) : nullptr);
    if (!info || !info->Link)
        return false;
    // Registering on every send means callers need no separate take before sending a command.
    take(index);
    return info->Link->SendPacket(cmd, payload.constData(), std::uint16_t(payload.size()));
}

void CradleCalibrationDevices::releaseAll()
{
    // count() is read again on each pass and is 0 once the table is gone, so the loop then does
    // nothing.
    for (int i = 0; i < count(); ++i) {
        TConnectInfo *info = (m_table ? m_table->entry(i) : nullptr);
        if (info && info->Link)
            info->Link->ReleaseDataReceiveEvent(this);
    }
}

} // namespace kvt
