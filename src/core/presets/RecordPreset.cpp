/*
 * Builds the preset that a device window would save for a record, without edits. The gas,
 * manufacturing and power logic objects, plus the metrology view, are filled from the object's own
 * copy of the record. Views gathers their views. Document and Save put those views in write order
 * and hand them to PresetWriter.
 */
#include "RecordPreset.h"

#include "DevicePresetLayout.h"
#include "PresetWriter.h"

#include "settings/MetrologyLogic.h"

#include <QDateTime>

namespace kvt {

// m_record is declared before the logic objects, so they receive the copy that has already been
// made, not the caller's record.
RecordPreset::RecordPreset(const TAllInfo &record)
    : m_record(record),
      m_gas(m_record, true),
      m_manufacturing(m_record, true, QDateTime::currentDateTime()),
      m_power(m_record)
{
    // The window's order: the gas settings correct the edition the others read.
    m_gas.Fill();
    m_manufacturing.Fill();
    m_power.Fill();
    // Metrology is filled last, from the same record copy, directly into m_metrology.
    MetrologyLogic::Fill(m_record, m_metrology);
}

DevicePresetViews RecordPreset::Views()
{
    return {m_gas.view(), m_manufacturing.view(), m_power.view(), m_metrology};
}

QByteArray RecordPreset::Document() { return PresetWriter::Document(DevicePresetLayout::WriteOrder(Views())); }

bool RecordPreset::Save(const QString &path, QString *error)
{
    return PresetWriter::Write(path, DevicePresetLayout::WriteOrder(Views()), error);
}

} // namespace kvt
