// The link's receiving half: a stream of 64-byte reports from the cradle
// through reassembly, CRC check, acknowledgement and delivery to the reply
// decoders.
#include "FuzzInput.h"
#include "link/LinkReceiver.h"
#include "model/CommandSet.h"

using namespace kvt;
using namespace kvt::CommandSet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    LinkReceiver::Handlers handlers;
    // Sending acknowledgements always reports success, so the receiver never takes its
    // send-failure path here.
    handlers.sendReport = [](const LinkReport &) { return true; };
    handlers.onFrame = [](const std::uint8_t *frame, int length, bool isData, bool) {
        // Only data frames of at least 8 bytes are passed on. The packet starts at offset 6 and
        // leaves out 8 bytes in all, so a 20-byte frame gives 12 bytes.
        if (!isData || length < 8)
            return;
        const std::uint8_t *packet = frame + 6;
        const auto dataSize = std::uint16_t(length - 8);
        (void)ReplyStatus(packet, dataSize);
        (void)DecodeAllInfo(packet, dataSize);
        (void)DecodeSensors(packet, dataSize);
        (void)DecodeCross(packet, dataSize);
        (void)DecodeLiveValues(packet, dataSize);
        (void)DecodeSensorAnswer(packet, dataSize);
    };
    handlers.onCradleReport = [](const std::uint8_t *message, std::size_t length) {
        (void)DecodeCradleState(message, length);
    };
    handlers.onAnswer = [] {};
    LinkReceiver receiver(std::move(handlers));

    // The first input byte sets the receiver's flags. Bit 0 clear turns SendAck on, bit 1 sets
    // LinkCancelReq and bit 2 sets BootLockWait.
    const std::uint8_t flags = input.byte();
    receiver.SendAck = (flags & 1) == 0;
    receiver.LinkCancelReq = (flags & 2) != 0;
    receiver.BootLockWait = (flags & 4) != 0;
    while (input.remaining() > 0) {
        // Input is fed in 64-byte reports, and the last report may be shorter.
        const QByteArray report = input.take(64);
        receiver.ReceiveReport(reinterpret_cast<const std::uint8_t *>(report.constData()), std::size_t(report.size()));
    }
    return 0;
}
