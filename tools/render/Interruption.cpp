// Platform: sigaction on POSIX; on Windows the C runtime's signal(), which
// turns Ctrl-C and Ctrl-Break in the console into SIGINT and SIGBREAK.
#include "Interruption.h"

#include <csignal>
#include <cstdlib>

namespace ze4417
{

namespace
{
    volatile std::sig_atomic_t caughtSignal = 0;

    extern "C" void onSignal (int number) { caughtSignal = number; }
} // namespace

void Interruption::catchSignals()
{
#ifdef _WIN32
    std::signal (SIGINT, onSignal);
    std::signal (SIGTERM, onSignal);
    std::signal (SIGBREAK, onSignal);
#else
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked open() returns EINTR
    sigaction (SIGINT, &action, nullptr);
    sigaction (SIGTERM, &action, nullptr);
#endif
}

bool Interruption::requested() noexcept
{
    return caughtSignal != 0;
}

void Interruption::endBySignal()
{
    const int number = caughtSignal != 0 ? static_cast<int> (caughtSignal) : SIGTERM;
    std::signal (number, SIG_DFL);
    std::raise (number);
    std::_Exit (128 + number);
}

} // namespace ze4417
