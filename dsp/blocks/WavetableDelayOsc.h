#pragma once

#include "dsp/blocks/OscBaseClass.h"

#include <array>
#include <cstddef>

namespace ze4417
{

/** The modulation oscillator of every delay model: one cycle of a warped
    triangle (0 to 1, convex, so it lingers near 0) read from a 1024-entry
    table with linear interpolation. The right channel reads a second table
    holding the same wave half a cycle later. Tables are built once in the
    constructor; a step is allocation-free single-precision arithmetic. */
class WavetableDelayOsc final : public OscBaseClass
{
public:
    static constexpr int tableSize = 1024;

    WavetableDelayOsc();

    void reset() override;
    void initialise() override;
    /** Target increment = frequency * tableSize / sampleRate (entries per sample). */
    void update() override;

    /** One step; returns the main table's value at the phase before the advance. */
    float tick() override;

    void tickMono (float& out) noexcept
    {
        const Read r = advance();
        out = interpolate (table, r);
    }

    /** right is the anti-phase table's value at the same phase. */
    void tickStereo (float& left, float& right) noexcept
    {
        const Read r = advance();
        left = interpolate (table, r);
        right = interpolate (antiPhaseTable, r);
    }

    float getPhase() const noexcept { return phase; }
    const std::array<float, tableSize>& getTable() const noexcept { return table; }
    const std::array<float, tableSize>& getAntiPhaseTable() const noexcept { return antiPhaseTable; }

    /** The table curve at triangle value t in [0, 1]: ln (A / (A - (A - 1) t)) / ln A. */
    static float warp (float t) noexcept;

private:
    struct Read
    {
        int i;
        int j;
        float frac;
    };

    /** Glide, table indices of the current phase, then the phase advance. */
    Read advance() noexcept
    {
        advanceIncrement();

        // The mask keeps the index in the table even for increments the
        // design excludes (1024 or more); within the design it changes nothing.
        // The phase is not negative, so truncation is floor (without a library call).
        const auto whole = static_cast<int> (phase);
        const Read r { whole & (tableSize - 1), (whole + 1) & (tableSize - 1), phase - static_cast<float> (whole) };

        phase += currentIncrement;

        if (phase >= static_cast<float> (tableSize))
            phase -= static_cast<float> (tableSize);

        return r;
    }

    static float interpolate (const std::array<float, tableSize>& t, const Read& r) noexcept
    {
        return (1.0f - r.frac) * t[static_cast<std::size_t> (r.i)] + r.frac * t[static_cast<std::size_t> (r.j)];
    }

    std::array<float, tableSize> table {};
    std::array<float, tableSize> antiPhaseTable {};
    float phase = 0.0f;
};

} // namespace ze4417
