#pragma once

#include "TConnectInfo.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace kvt {

// The table of cradles behind the discovery window: one entry and one link
// per present cradle, the device numbers and charge states kept current from
// the links' hook events. Widget-free, so the GUI, the CLI and the tests share it.
class CradleTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColumnIndex = 0, ColumnDeviceNumber = 1, ColumnState = 2, ColumnCount = 3 };

    explicit CradleTable(QObject *parent = nullptr);
    ~CradleTable() override;

    // Watcher events, with the devices' UIDs in the watcher's order.
    void DeviceArrival(const QStringList &uids);
    void DeviceRemove(const QStringList &uids);

    // Asks again for the record of silent detectors and rewrites state texts.
    void Refresh();
    // Sorts by device number, first descending then ascending on each call.
    // Only with two entries or more and no firmware update running.
    bool SortByDeviceNum();

    void RefreshDeviceNum(int linkId, std::uint16_t deviceNum);
    void RefreshDeviceState(int linkId, const QString &text);

    int count() const { return int(m_entries.size()); }
    TConnectInfo *entry(int index) const;
    TConnectInfo *entryByUid(const QString &uid) const;
    int indexOf(const TConnectInfo *info) const;
    // Set while new entries wait for their first reply.
    bool devArrival() const { return m_devArrival; }
    bool anyUploaded() const;
    bool sortDescending() const { return m_sortDescending; }

    static QString DeviceNumText(std::uint16_t deviceNum);
    QString stateText(const TConnectInfo &info) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void entryAdded(int index);
    // Emitted before an entry and its link are freed: close its windows now.
    void entryAboutToBeRemoved(int index, kvt::TConnectInfo *info);
    // The entries were re-sorted: windows holding entries re-point themselves.
    void entriesReordered();
    void entryChanged(int index);

private:
    void openEntry(TConnectInfo &info, int index);
    void onCradleReport(int linkId, const std::uint8_t *packet);
    void onReply(int linkId, const std::uint8_t *packet, std::uint16_t dataSize);
    void renumber();
    // The history hears of each detector once per arrival.
    void recordSeen(TConnectInfo &info, const std::uint8_t *packet, std::uint16_t dataSize);
    void emitRowChanged(int index);

    std::vector<std::unique_ptr<TConnectInfo>> m_entries;
    bool m_devArrival = false;
    bool m_sortDescending = false;
};

} // namespace kvt
