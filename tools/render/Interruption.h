#pragma once

namespace ze4417
{

/** Ctrl-C and SIGTERM during a render: instead of dying mid-write, the
    program notices, removes its partial output and then ends by the same
    signal, so the shell still sees an interrupted program.

    The platform's way of catching them lives in Interruption.cpp. */
class Interruption final
{
public:
    /** Catches SIGINT and SIGTERM from now on. System calls that wait (such
        as opening a pipe) are not restarted, so they end early too. */
    static void catchSignals();

    /** True once a caught signal has arrived. */
    static bool requested() noexcept;

    /** Ends the program by the caught signal, with its default action. */
    [[noreturn]] static void endBySignal();
};

} // namespace ze4417
