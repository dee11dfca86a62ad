#pragma once

#include "dsp/framework/ModuleModel.h"
#include "processor/ParameterTable.h"

#include <array>
#include <cstddef>
#include <memory>

namespace ze4417
{

/** The storage of the five models' delay lines. Only the sounding model and
    the one fading in ever run, so two sets of storage, each as long as the
    longest line, serve all five: a model is lent a set just before it starts
    to sound, the one the sounding model is not writing. A line that is lent
    storage starts silent, as it would in storage of its own, so lending
    changes no output.

    With lending off every model allocates its own line (five sets); tests
    compare the two. */
class DelayLineLender
{
public:
    static constexpr int numSets = 2;
    using Models = std::array<ModuleModel*, parameters::numDelayTypes>;

    explicit DelayLineLender (const Models& modelsToServe) noexcept
        : models (modelsToServe)
    {
    }

    /** On by default; takes effect at the next prepare. */
    void setEnabled (bool shouldLend) noexcept { enabled = shouldLend; }

    /** Before the models' setSampleRate: their lines borrow, or own. */
    void configureModels();
    /** After the models' setSampleRate: the sets, each as long as the longest
        line at that rate (none with lending off). Allocates. */
    void allocate();

    /** Lends the model of `type` the set that the model of `sounding` is not
        holding (set 0 when sounding is negative). No allocation: the audio
        thread calls it as a model is about to sound. */
    void lendTo (int type, int sounding) noexcept;

    /** The set the model of `type` holds, or -1. */
    int getSetOf (int type) const noexcept { return setOf[(size_t) type]; }
    /** Elements per channel in each set. */
    int getSetLength() const noexcept { return setLength; }

private:
    double* storageOf (int set, int channel) const noexcept
    {
        return storage[(size_t) (2 * set + channel)].get();
    }

    Models models;
    std::array<std::unique_ptr<double[]>, 2 * numSets> storage; // left and right of each set
    std::array<int, parameters::numDelayTypes> setOf { -1, -1, -1, -1, -1 };
    int setLength = 0;
    bool enabled = true;
};

} // namespace ze4417
