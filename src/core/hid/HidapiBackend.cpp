/*
 * Opens a cradle by its hidapi path, fills THIDInfo from the device's attributes and strings, and
 * reads in timed slices so that a stop flag set from another thread ends a read within one slice.
 * Failures keep errno for lastErrorCode.
 */
#include "HidapiBackend.h"

#include <hidapi.h>

#include <cerrno>
#include <mutex>

namespace kvt {

namespace {

void initHidapiOnce()
{
    static std::once_flag once;
    // call_once makes concurrent first opens initialise hidapi just once.
    std::call_once(once, [] { hid_init(); });
}

QString readString(hid_device *device, int (*getter)(hid_device *, wchar_t *, size_t))
{
    wchar_t buffer[255] = {};
    // The buffer is zeroed and one character fewer than its size is passed, so the text stays
    // terminated; a failing getter gives a single space.
    if (getter(device, buffer, 254) != 0)
        return QStringLiteral(" ");
    return QString::fromWCharArray(buffer);
}

} // namespace

HidapiBackend::~HidapiBackend()
{
    close();
}

std::uint8_t HidapiBackend::open(const QString &path, THIDInfo &info)
{
    initHidapiOnce();
    m_device = hid_open_path(path.toLocal8Bit().constData());
    if (!m_device) {
        m_lastError = errno;
        return HidResult::OpenFailed;
    }
    hid_device_info *attributes = hid_get_device_info(m_device);
    if (!attributes) {
        close();
        return HidResult::AttributesFailed;
    }
    info.VendorID = attributes->vendor_id;
    info.ProductID = attributes->product_id;
    info.VersionNumber = attributes->release_number;
    info.ManufacturerString = readString(m_device, hid_get_manufacturer_string);
    info.ProductString = readString(m_device, hid_get_product_string);
    info.SerialNumberString = readString(m_device, hid_get_serial_number_string);
    // hidraw does not tell the report lengths through hidapi; the cradle's
    // reports are 64 bytes including the report number.
    info.InputReportByteLength = kHidReportSize;
    info.OutputReportByteLength = kHidReportSize;
    // Clears a stop left by an earlier cancelRead, so a reopened port can read again.
    m_stop = false;
    return HidResult::Ok;
}

HidBackend::ReadStatus HidapiBackend::read(std::uint8_t *buffer, std::size_t length, std::size_t &bytesRead)
{
    bytesRead = 0;
    if (m_stop)
        return ReadStatus::Stopped;
    if (!m_device)
        return ReadStatus::Error;
    const int got = hid_read_timeout(m_device, buffer, length, kReadSliceMs);
    // Checked again after the slice: a cancel during the wait returns Stopped even if a report
    // arrived in it.
    if (m_stop)
        return ReadStatus::Stopped;
    if (got < 0) {
        m_lastError = errno;
        return ReadStatus::Error;
    }
    // Zero means the slice timed out; the caller is expected to read again.
    if (got == 0)
        return ReadStatus::Nothing;
    bytesRead = std::size_t(got);
    return ReadStatus::Data;
}

bool HidapiBackend::write(const std::uint8_t *buffer, std::size_t length)
{
    if (!m_device)
        return false;
    if (hid_write(m_device, buffer, length) < 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

void HidapiBackend::close()
{
    if (m_device) {
        hid_close(m_device);
        m_device = nullptr;
    }
}

} // namespace kvt
