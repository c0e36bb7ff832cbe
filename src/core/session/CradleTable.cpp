/*
 * Keeps a Qt table model of connected cradles, with one owned entry and one USB link per cradle
 * UID, and keeps each row's device number and state current. An arrival adds entries, opens a link
 * on each and sends cmdGetAll plus a cradle state request. The links' hook callbacks come back
 * with a LinkID that is used as the row, so removal and sorting both renumber the links. Replies
 * fill DeviceNum and Established, cradle reports fill CradleState, and each change emits
 * dataChanged and entryChanged for its row. stateText shows a non-empty StateOverride in place of
 * the decoded cradle state.
 */
#include "CradleTable.h"

#include "HistoryEvents.h"
#include "model/CommandSet.h"
#include "model/kvt_cradle_const.h"
#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>

#include <algorithm>

namespace kvt {

CradleTable::CradleTable(QObject *parent) : QAbstractTableModel(parent) {}

CradleTable::~CradleTable()
{
    // Links first: their read threads stop before the entries go.
    for (auto &e : m_entries)
        e->Link.reset();
}

TConnectInfo *CradleTable::entry(int index) const
{
    // Out-of-range indexes, including a stale LinkID, give null, and every caller in this file
    // checks for it.
    return index >= 0 && index < count() ? m_entries[std::size_t(index)].get() : nullptr;
}

TConnectInfo *CradleTable::entryByUid(const QString &uid) const
{
    for (const auto &e : m_entries) {
        // Linear search over the UIDs; the first match wins.
        if (e->UID == uid)
            return e.get();
    }
    return nullptr;
}

int CradleTable::indexOf(const TConnectInfo *info) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries[std::size_t(i)].get() == info)
            return i;
    }
    return -1;
}

bool CradleTable::anyUploaded() const
{
    // True while any entry is uploading, which blocks sorting.
    return std::any_of(m_entries.begin(), m_entries.end(), [](const auto &e) { return e->Uploaded; });
}

QString CradleTable::DeviceNumText(std::uint16_t deviceNum)
{
    // Known numbers are zero-padded to six digits, e.g. 42 gives "000042"; the unknown marker
    // gives an empty cell.
    return deviceNum == kDeviceNumUnknown ? QString() : QStringLiteral("%1").arg(deviceNum, 6, 10, QLatin1Char('0'));
}

QString CradleTable::stateText(const TConnectInfo &info) const
{
    // An override text, set by RefreshDeviceState, an open failure or a read failure, hides the
    // cradle state until it is cleared.
    if (!info.StateOverride.isEmpty())
        return info.StateOverride;
    // Until a reply brings a number, the state column stays empty.
    if (info.DeviceNum == kDeviceNumUnknown)
        return {};
    return CommandSet::CradleStateText(info.CradleState);
}

void CradleTable::DeviceArrival(const QStringList &uids)
{
    // Cleared first, so an ignored or empty report leaves no arrival pending.
    m_devArrival = false;
    // The full re-report of an activation brings known devices: ignore it whole.
    for (const QString &uid : uids) {
        if (entryByUid(uid))
            return;
    }
    // Needed before beginInsertRows: with an empty list, the last row would come before the first.
    if (uids.isEmpty())
        return;
    // New rows are appended; e.g. with 3 entries and 2 UIDs, rows 3 and 4 are announced.
    beginInsertRows({}, count(), count() + int(uids.size()) - 1);
    QList<int> added;
    for (const QString &uid : uids) {
        auto info = std::make_unique<TConnectInfo>();
        info->UID = uid;
        m_entries.push_back(std::move(info));
        // The index equals the row here, since entries are only appended.
        added.append(count() - 1);
    }
    endInsertRows();
    // Set before the links open, so devArrival() stays true until the first reply, which clears it
    // in onReply.
    m_devArrival = true;
    for (int index : added) {
        // Links open only after endInsertRows, so views already hold the rows when entryAdded
        // fires and the first requests go out.
        openEntry(*m_entries[std::size_t(index)], index);
        Q_EMIT entryAdded(index);
        // openEntry always creates a link, so the requests are sent even when opening failed.
        TMVlinkUSB &link = *m_entries[std::size_t(index)]->Link;
        link.SendCommand(cmdGetAll);
        link.SendCradleCommand(cradleGetState);
    }
}

void CradleTable::openEntry(TConnectInfo &info, int index)
{
    info.Link = std::make_unique<TMVlinkUSB>();
    TMVlinkUSB &link = *info.Link;
    // The LinkID is the row index; hook callbacks find the entry through it.
    link.LinkID = index;
    link.OnCradleSysHookEvent = [this](TMVlinkUSB *, int linkId, const std::uint8_t *packet) {
        onCradleReport(linkId, packet);
    };
    link.OnDataReceiveHookEvent = [this](TMVlinkUSB *, int linkId, const std::uint8_t *packet, std::uint16_t size) {
        onReply(linkId, packet, size);
    };
    // Established and DeviceNum are reset, so the row shows no number until a reply arrives.
    info.Open = link.Open(info.UID);
    info.Established = false;
    info.DeviceNum = kDeviceNumUnknown;
    if (!info.Open)
        info.StateOverride = QCoreApplication::translate("CradleTable", "Cannot open the cradle");
    // The row is looked up again with indexOf, because sorting or removals may have moved the
    // entry since it was opened.
    QObject::connect(&link, &TMVlinkUSB::readFailed, this, [this, &info](const QString &text) {
        info.StateOverride = text;
        emitRowChanged(indexOf(&info));
    });
}

void CradleTable::DeviceRemove(const QStringList &uids)
{
    // Walks backwards, so erasing row i leaves the indexes still to visit unchanged.
    for (int i = count() - 1; i >= 0; --i) {
        TConnectInfo *info = m_entries[std::size_t(i)].get();
        if (!uids.contains(info->UID))
            continue;
        // Windows go before the link they use is freed.
        Q_EMIT entryAboutToBeRemoved(i, info);
        info->Link.reset();
        beginRemoveRows({}, i, i);
        // Rows below the removed one hold stale LinkIDs until renumber runs.
        m_entries.erase(m_entries.begin() + i);
        endRemoveRows();
    }
    // Runs once after all removals, even when no UID matched.
    renumber();
}

void CradleTable::renumber()
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries[std::size_t(i)]->Link)
            m_entries[std::size_t(i)]->Link->LinkID = i;
    }
    // The whole table is announced as changed, since the № column follows the row and rows may
    // have moved.
    if (count() > 0)
        Q_EMIT dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1));
}

void CradleTable::Refresh()
{
    for (int i = 0; i < count(); ++i) {
        TConnectInfo &info = *m_entries[std::size_t(i)];
        // Answered entries that are not uploading drop their override text, so the decoded state
        // shows again; silent entries get another cmdGetAll.
        if (info.Established && !info.Uploaded) {
            info.StateOverride.clear();
            emitRowChanged(i);
        } else if (!info.Established && info.Link) {
            info.Link->SendCommand(cmdGetAll);
        }
    }
}

bool CradleTable::SortByDeviceNum()
{
    // With fewer than two entries or an upload running, nothing changes, and the direction is not
    // toggled.
    if (count() < 2 || anyUploaded())
        return false;
    // The direction flips on each successful call; the first call sorts descending, since the flag
    // starts false.
    m_sortDescending = !m_sortDescending;
    const bool descending = m_sortDescending;
    Q_EMIT layoutAboutToBeChanged();
    // Stable insertion sort, as entries with equal numbers keep their order.
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        std::size_t j = i;
        while (j > 0) {
            const auto a = m_entries[j - 1]->DeviceNum;
            const auto b = m_entries[j]->DeviceNum;
            // Stops on equal numbers, which keeps equal entries in order; e.g. ascending 5,3a,3b
            // becomes 3a,3b,5.
            if (descending ? a >= b : a <= b)
                break;
            std::swap(m_entries[j - 1], m_entries[j]);
            --j;
        }
    }
    Q_EMIT layoutChanged();
    // Hook callbacks address entries by LinkID, so links take their new rows before windows
    // re-point in entriesReordered.
    renumber();
    Q_EMIT entriesReordered();
    return true;
}

void CradleTable::RefreshDeviceNum(int linkId, std::uint16_t deviceNum)
{
    // linkId is the row; ids out of range are ignored.
    if (TConnectInfo *info = entry(linkId)) {
        info->DeviceNum = deviceNum;
        emitRowChanged(linkId);
    }
}

void CradleTable::RefreshDeviceState(int linkId, const QString &text)
{
    if (TConnectInfo *info = entry(linkId)) {
        info->StateOverride = text;
        emitRowChanged(linkId);
    }
}

void CradleTable::onCradleReport(int linkId, const std::uint8_t *packet)
{
    TConnectInfo *info = entry(linkId);
    // The decoded state is applied only when both the entry and the decoded state exist; a packet
    // that fails to decode leaves the old state.
    const auto state = CommandSet::DecodeCradleState(packet, TMVlinkUSB::kCradleMessageSize);
    if (!info || !state)
        return;
    info->CradleState = *state;
    emitRowChanged(linkId);
}

void CradleTable::onReply(int linkId, const std::uint8_t *packet, std::uint16_t dataSize)
{
    // Any reply, even one ignored below, ends the arrival phase.
    m_devArrival = false;
    TConnectInfo *info = entry(linkId);
    // Only replies to cmdGetAll are handled here.
    if (!info || !packet || dataSize < 1 || packet[0] != cmdGetAll)
        return;
    // The device number is little-endian in bytes 27 and 28, and is taken only when the packet
    // reaches that far; e.g. 0x39, 0x30 gives 12345.
    if (dataSize >= 29)
        info->DeviceNum = std::uint16_t(packet[27] | (packet[28] << 8));
    info->Established = true;
    recordSeen(*info, packet, dataSize);
    // While the entry is marked Uploaded, its override text stays.
    if (!info->Uploaded)
        info->StateOverride.clear();
    emitRowChanged(linkId);
}

void CradleTable::recordSeen(TConnectInfo &info, const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!HistoryEvents::Recording())
        return;
    // Tries the current record layout first, then the old one when the size equals the old record
    // size.
    std::optional<TAllInfo> record = CommandSet::DecodeAllInfo(packet, dataSize);
    if (!record && dataSize == kAllInfoDataSizeOld)
        record = CommandSet::DecodeOldAllInfo(packet, dataSize, TAllInfo{});
    if (!record)
        return;
    history::HistoryEvent event = HistoryEvents::DetectorSeen(*record);
    // A record without a CPU id is not recorded.
    if (event.detector.cpuId.isEmpty())
        return;
    // Every poll brings the record again: only a new detector (or a new
    // number or version of the same one) is worth an entry.
    const QString seen = event.detector.cpuId + QLatin1Char('/') + QString::number(event.detector.deviceNum)
                         + QLatin1Char('/') + event.detector.hardwareVersion + QLatin1Char('/')
                         + event.detector.firmwareVersion;
    // E.g. the same CPU id with a new device number gives a new key, and so a new history entry.
    if (seen == info.HistorySeen)
        return;
    info.HistorySeen = seen;
    HistoryEvents::Record(std::move(event));
}

void CradleTable::emitRowChanged(int index)
{
    // Guards against the -1 from indexOf for an entry already removed.
    if (index < 0 || index >= count())
        return;
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
    Q_EMIT entryChanged(index);
}

int CradleTable::rowCount(const QModelIndex &parent) const
{
    // Flat table: a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

int CradleTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CradleTable::data(const QModelIndex &index, int role) const
{
    const TConnectInfo *info = entry(index.row());
    if (!info)
        return {};
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColumnIndex:
            // The № column shows the 1-based row, so it follows sorting.
            return QString::number(index.row() + 1);
        case ColumnDeviceNumber:
            return DeviceNumText(info->DeviceNum);
        case ColumnState:
            return stateText(*info);
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        QString tip = info->UID;
        // An open failure takes precedence; otherwise the link's read error text is appended when
        // there is one.
        if (!info->Open)
            tip += QLatin1Char('\n') + QCoreApplication::translate("CradleTable", "The cradle could not be opened.");
        else if (!info->Link || !info->Link->ReadErrorText().isEmpty())
            tip += QLatin1Char('\n') + (info->Link ? info->Link->ReadErrorText() : QString());
        return tip;
    }
    return {};
}

QVariant CradleTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColumnIndex:
        return QCoreApplication::translate("CradleTable", "№");
    case ColumnDeviceNumber:
        return QCoreApplication::translate("CradleTable", "Device number");
    case ColumnState:
        return QCoreApplication::translate("CradleTable", "State");
    default:
        return {};
    }
}

} // namespace kvt
