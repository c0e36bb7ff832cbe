// The calibration arithmetic on any record and sample a detector may send:
// zero and span of every channel at both level families.
#include "FuzzInput.h"
#include "calibration/CalibrationMath.h"

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Record, sample, the span's concentration and three choice bytes.
    if (size < sizeof(TAllInfo) + sizeof(TDbgShort4) + sizeof(float) + 3)
        return 0;
    fuzz::FuzzInput input(data, size);
    TAllInfo record{};
    TDbgShort4 sample{};
    const QByteArray recordBytes = input.take(sizeof record);
    const QByteArray sampleBytes = input.take(sizeof sample);
    std::memcpy(&record, recordBytes.constData(), sizeof record);
    std::memcpy(&sample, sampleBytes.constData(), sizeof sample);
    SpanRequest request;
    const QByteArray concentration = input.take(sizeof(float));
    std::memcpy(&request.Concentration, concentration.constData(), sizeof(float));
    request.UnitIndex = input.byte() & 1;
    request.SelectedUnit = GasUnit(input.byte() % 4);
    request.CalbGas = input.byte();
    for (const TSoftLevel level : {slUser, slRoot}) {
        for (int index = 0; index < 5; ++index) {
            CalibrationTargets targets;
            TAllInfo zeroRecord = record;
            (void)CalibrationMath::Zero(zeroRecord, sample, index, level, targets);
            TAllInfo spanRecord = record;
            (void)CalibrationMath::Span(spanRecord, sample, index, level, request, targets);
        }
    }
    return 0;
}
