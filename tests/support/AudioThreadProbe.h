#pragma once

namespace ze4417::test::probe
{

/** Counts of the calls a real-time thread must never make, made by threads
    while they were marked as running the audio callback. */
struct Counts
{
    long allocations = 0; // malloc, calloc, realloc, aligned allocation (operator new ends in malloc)
    long releases = 0;    // free
    long locks = 0;       // pthread_mutex_lock

    long total() const noexcept { return allocations + releases + locks; }
};

/** True when the test binary was linked with the probe's allocator and lock
    interposers (not in sanitizer builds, whose runtimes own malloc). */
bool isActive() noexcept;

Counts counts() noexcept;
void resetCounts() noexcept;

/** Marks the calling thread as inside the audio callback for its lifetime. */
class AudioCallbackScope
{
public:
    AudioCallbackScope() noexcept;
    ~AudioCallbackScope();
    AudioCallbackScope (const AudioCallbackScope&) = delete;
    AudioCallbackScope& operator= (const AudioCallbackScope&) = delete;
};

} // namespace ze4417::test::probe
