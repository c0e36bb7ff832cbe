#pragma once

#include "CalibrationDevices.h"

#include <QObject>
#include <QPointer>

namespace kvt {

class CradleTable;

// The discovery table's entries and links as calibration devices.
class CradleCalibrationDevices final : public QObject, public CalibrationDevices {
    Q_OBJECT
public:
    explicit CradleCalibrationDevices(CradleTable &table, QObject *parent = nullptr);
    ~CradleCalibrationDevices() override;

    int count() const override;
    QString uid(int index) const override;
    bool established(int index) const override;
    std::uint16_t deviceNum(int index) const override;
    bool send(int index, std::uint8_t cmd, const QByteArray &payload) override;
    void releaseAll() override;
    void take(int index) override;

private:
    // The table may go first when the whole program shuts down.
    QPointer<CradleTable> m_table;
};

} // namespace kvt
