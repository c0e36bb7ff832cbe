#pragma once

#include "model/kvt_mirvane_const.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace kvt::cli {

// The detector's record as kvt info prints it: readable text, or one JSON
// object keyed by the record's field names.
class AllInfoReport {
    Q_DECLARE_TR_FUNCTIONS(AllInfoReport)
public:
    AllInfoReport(const TAllInfo &info, std::uint16_t dataSize) : m_info(info), m_dataSize(dataSize) {}

    QString Text() const;
    QJsonObject Json() const;

    static QJsonObject GasSettingsJson(const TGasSettings &settings);
    // Names of the set bits, ", "-separated, in the detector's own captions.
    static QString SysFlagNames(std::uint16_t flagsSys);
    static QString PowerFlagNames(std::uint8_t flags);
    static QString LanguageName(std::uint16_t langMode);

private:
    QString GasSettingsText() const;

    TAllInfo m_info;
    std::uint16_t m_dataSize;
};

} // namespace kvt::cli
