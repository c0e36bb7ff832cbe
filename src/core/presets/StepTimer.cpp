/*
 * QtStepTimer drives a single-shot QTimer and forwards each timeout to the handler set on
 * StepTimer.
 */
#include "StepTimer.h"

namespace kvt {

QtStepTimer::QtStepTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timeout(); });
}

} // namespace kvt
