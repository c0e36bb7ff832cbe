/*
 * Feeds the user chart from two replies, sensor samples and live values, both turned into the five
 * shown channel values with the session's record. A sample is handed on as debugSample instead
 * when the target check says the user chart is not current; live values always go to the user
 * chart.
 */
#include "SensorPoll.h"

#include "model/CommandSet.h"
#include "session/DeviceSession.h"

namespace kvt {

SensorPoll::SensorPoll(DeviceSession &session, QObject *parent)
    : QObject(parent), m_session(session), m_timer(session, QStringLiteral("SnsPollTimer"), kPollIntervalMs),
      m_chart({QStringLiteral("CO"), QStringLiteral("O2"), QStringLiteral("CO2"), QStringLiteral("CH4"),
               QStringLiteral("H2S")})
{
    connect(&m_timer, &SensorRequestTimer::runningChanged, this, &SensorPoll::runningChanged);

    m_session.setReplyHandler(cmdGetSensors, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnSample(packet, dataSize);
    });
    m_session.setReplyHandler(cmdLiveValues, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnLiveValues(packet, dataSize);
    });
}

void SensorPoll::Clear()
{
    m_chart.clear();
    Q_EMIT chartCleared();
}

void SensorPoll::RefreshTitles()
{
    const TAllInfo &record = m_session.EE();
    for (GasChannel channel : kGasChannels) {
        // Series index and shown flag both come from ChannelIndex, so titles and visibility stay
        // aligned with the chart order.
        m_chart.setTitle(int(ChannelIndex(channel)), SensorSeriesTitle(record, channel));
        m_shown[ChannelIndex(channel)] = SensorChannelEnabled(record, channel);
    }
    Q_EMIT titlesChanged();
}

void SensorPoll::OnSample(const std::uint8_t *packet, std::uint16_t dataSize)
{
    const std::optional<TDbgShort4> sample = CommandSet::DecodeSensors(packet, dataSize);
    if (!sample)
        return;
    // With no check set, every sample goes to the user chart.
    if (m_isUserTarget && !m_isUserTarget()) {
        Q_EMIT debugSample(*sample);
        return;
    }
    // An empty conversion adds nothing and emits no pointsAdded.
    if (const auto values = SampleToShown(m_session.EE(), *sample))
        appendPoints(*values);
}

void SensorPoll::OnLiveValues(const std::uint8_t *packet, std::uint16_t dataSize)
{
    const std::optional<TAIAlarm> raw = CommandSet::DecodeLiveValues(packet, dataSize);
    if (!raw)
        return;
    if (const auto values = LiveRecordToShown(m_session.EE(), *raw))
        appendPoints(*values);
}

void SensorPoll::appendPoints(const ChannelValues &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A channel without a value gets no point, yet pointsAdded still carries the empty entry.
        if (values[i])
            m_chart.append(int(i), *values[i]);
    }
    Q_EMIT pointsAdded(values);
}

} // namespace kvt
