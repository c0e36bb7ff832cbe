#pragma once

#include "PresetFormView.h"
#include "PresetUpload.h"

#include "session/TConnectInfo.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace kvt {

// The preset window without widgets: borrows one cradle's link, reads and
// shows the detector's settings, and runs "Start". Closing hands the link's
// frame receiver back to whoever held it before.
class PresetSession : public QObject {
    Q_OBJECT
public:
    explicit PresetSession(std::unique_ptr<StepTimer> stepTimer = {}, std::unique_ptr<StepTimer> answerTimer = {},
                           QObject *parent = nullptr);
    ~PresetSession() override;

    // Remembers the entry, takes the link's frames and asks for the record.
    void OpenDevice(TConnectInfo *entry);
    // After the discovery table was re-sorted: the same cradle, maybe a new entry.
    void RefreshDevice(TConnectInfo *entry) { m_entry = entry; }
    // Abandons a running upload and gives the link back.
    void Close();

    TConnectInfo *entry() const { return m_entry; }
    PresetFormView &View() { return m_view; }
    const PresetFormView &View() const { return m_view; }
    const TAllInfo &EE() const { return m_ee; }
    bool H2S_mode() const { return m_h2sMode; }
    bool recordRead() const { return m_recordRead; }
    PresetUpload &Upload() { return m_upload; }

    // "Start": checks the thresholds and converts everything; false with
    // the message to show when nothing was sent.
    bool Start(QString *message);

    // The link's frames while this session holds it.
    void OnDeviceData(const std::uint8_t *packet, std::uint16_t dataSize);
    // Uses a record as if the detector had sent it (also for tests).
    bool ApplyRecord(const std::uint8_t *packet, std::uint16_t dataSize);

    static QString NotReadText();

Q_SIGNALS:
    // The record arrived and the view shows it.
    void recordShown();
    // The view changed on its own (the device number advanced after "Done").
    void viewChanged();

private:
    void TakeLink();
    void ReleaseLink();
    bool Send(std::uint8_t command, const QByteArray &payload);
    // The history's entry of the upload that just ended.
    // stoppedAt: the step it stopped at; nothing when all went through.
    void recordUpload(std::optional<TSendSteps> stoppedAt, const QString &reason);

    TConnectInfo *m_entry = nullptr;
    QPointer<QObject> m_previousOwner;
    TMVlinkUSB::TMVLDataReceiveEvent m_previousHandler;
    PresetFormView m_view;
    TAllInfo m_ee{};
    bool m_h2sMode = true;
    bool m_recordRead = false;
    PresetUpload m_upload;
    int m_stepsEntered = 0;
    bool m_numberStepEntered = false;
    int m_uploadNumber = -1;
    bool m_uploadRecordPending = false;
};

} // namespace kvt
