#pragma once

#include <cstdint>

#if defined(__SSE2__)
    #include <xmmintrin.h>
#endif

namespace ze4417::test
{

/** Subnormal numbers flushed to zero while in scope, as the processor runs
    the models (JUCE's ScopedNoDenormals): flush-to-zero and
    denormals-are-zero on x86-64, the FZ bit on AArch64.

    Platform: the floating-point control register of each architecture. */
class FlushDenormals
{
public:
    explicit FlushDenormals (bool flush)
    {
#if defined(__SSE2__)
        saved = _mm_getcsr();
        if (flush)
            _mm_setcsr ((unsigned int) saved | 0x8040);
#elif defined(__aarch64__)
        asm volatile("mrs %0, fpcr"
                     : "=r"(saved));
        if (flush)
            asm volatile("msr fpcr, %0"
                         :
                         : "r"(saved | (std::uint64_t (1) << 24)));
#else
    #error "FlushDenormals knows no floating-point control register here"
#endif
    }

    ~FlushDenormals()
    {
#if defined(__SSE2__)
        _mm_setcsr ((unsigned int) saved);
#elif defined(__aarch64__)
        asm volatile("msr fpcr, %0"
                     :
                     : "r"(saved));
#endif
    }

    FlushDenormals (const FlushDenormals&) = delete;
    FlushDenormals& operator= (const FlushDenormals&) = delete;

private:
    std::uint64_t saved = 0;
};

} // namespace ze4417::test
