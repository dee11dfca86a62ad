#include "AudioThreadProbe.h"

// Sanitizer builds: their runtimes own malloc and the locks, so nothing is
// interposed and the probe's checks are skipped.

namespace ze4417::test::probe
{

bool isActive() noexcept { return false; }
Counts counts() noexcept { return {}; }
void resetCounts() noexcept {}
AudioCallbackScope::AudioCallbackScope() noexcept {}
AudioCallbackScope::~AudioCallbackScope() {}

} // namespace ze4417::test::probe
