#include "AudioThreadProbe.h"

#include <atomic>
#include <cstddef>
#include <pthread.h>

// A test binary linked with this file defines malloc and friends itself, so
// every allocation in the process, the plug-in bundles' included, comes here
// first and is counted when the calling thread is marked as the audio thread.
// The real work is done by the C library's own entry points.

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
    // The C library's own lock, under its versioned name (the plain name is
    // ours). Platform: the version is the C library's first on each
    // architecture.
    int ze4417_real_pthread_mutex_lock (pthread_mutex_t*);
#if defined(__aarch64__)
    __asm__(".symver ze4417_real_pthread_mutex_lock, __pthread_mutex_lock@GLIBC_2.17");
#else
    __asm__(".symver ze4417_real_pthread_mutex_lock, __pthread_mutex_lock@GLIBC_2.2.5");
#endif
}

namespace
{
thread_local bool insideAudioCallback = false;

std::atomic<long> allocations { 0 };
std::atomic<long> releases { 0 };
std::atomic<long> locks { 0 };

inline void count (std::atomic<long>& counter) noexcept
{
    if (insideAudioCallback)
        counter.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

#define ZE4417_INTERPOSE extern "C" __attribute__ ((visibility ("default")))

ZE4417_INTERPOSE void* malloc (size_t size)
{
    count (allocations);
    return __libc_malloc (size);
}

ZE4417_INTERPOSE void* calloc (size_t n, size_t size)
{
    count (allocations);
    return __libc_calloc (n, size);
}

ZE4417_INTERPOSE void* realloc (void* p, size_t size)
{
    count (allocations);
    return __libc_realloc (p, size);
}

ZE4417_INTERPOSE void* memalign (size_t alignment, size_t size)
{
    count (allocations);
    return __libc_memalign (alignment, size);
}

ZE4417_INTERPOSE void* aligned_alloc (size_t alignment, size_t size)
{
    count (allocations);
    return __libc_memalign (alignment, size);
}

ZE4417_INTERPOSE int posix_memalign (void** result, size_t alignment, size_t size)
{
    count (allocations);
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *result = p;
    return 0;
}

ZE4417_INTERPOSE void free (void* p)
{
    if (p != nullptr)
        count (releases);
    __libc_free (p);
}

ZE4417_INTERPOSE int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    count (locks);
    return ze4417_real_pthread_mutex_lock (mutex);
}

namespace ze4417::test::probe
{

bool isActive() noexcept
{
    return true;
}

Counts counts() noexcept
{
    return { allocations.load(), releases.load(), locks.load() };
}

void resetCounts() noexcept
{
    allocations = 0;
    releases = 0;
    locks = 0;
}

AudioCallbackScope::AudioCallbackScope() noexcept
{
    insideAudioCallback = true;
}

AudioCallbackScope::~AudioCallbackScope()
{
    insideAudioCallback = false;
}

} // namespace ze4417::test::probe
