#pragma once

#include "dsp/framework/ModelConversions.h"
#include "dsp/framework/ModuleModel.h"
#include "dsp/models/BackTalkReverseDelay.h"
#include "dsp/models/BossDD3.h"
#include "dsp/models/DeepBlueDelay.h"
#include "dsp/models/EHXMemoryMan.h"
#include "dsp/models/TapeDelay.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ze4417::test
{

/** One of the five models, made fresh. */
struct ModelKind
{
    std::string name; // the class, as the golden outputs are keyed
    std::string type; // the delay type a user picks, as test names show it
    std::function<std::unique_ptr<ModuleModel>()> make;
};

inline const std::vector<ModelKind>& allModelKinds()
{
    static const std::vector<ModelKind> kinds {
        { "BossDD3", "Digital", [] { return std::make_unique<BossDD3>(); } },
        { "EHXMemoryMan", "Analog", [] { return std::make_unique<EHXMemoryMan>(); } },
        { "TapeDelay", "Tape", [] { return std::make_unique<TapeDelay>(); } },
        { "DeepBlueDelay", "LoFi", [] { return std::make_unique<DeepBlueDelay>(); } },
        { "BackTalkReverseDelay", "Reverse", [] { return std::make_unique<BackTalkReverseDelay>(); } },
    };
    return kinds;
}

inline std::string kindName (const ::testing::TestParamInfo<ModelKind>& info)
{
    return info.param.type;
}

/** Normalised values of the model parameters that differ from the defaults. */
using Settings = std::map<int, float>;

/** A normalised "Delay" value giving at least the wanted whole milliseconds. */
inline float delayValueFor (float ms)
{
    // 2 x (9^v - 1) / 8 seconds = ms / 1000  =>  v = log9 (1 + 4 ms / 1000)
    float v = static_cast<float> (std::log (1.0 + 4.0 * ms / 1000.0) / std::log (9.0));
    while (std::floor (2.0f * delayCurve (v) * 1000.0f) < ms)
        v = std::nextafter (v, 2.0f);
    return v;
}

/** Prepares a model as the processor does: rate, block size, restart, the
    switch on, the tempo, every value, then prepare. */
inline void prepareModel (ModuleModel& model, float sampleRate, const Settings& settings,
    float bpm = 120.0f, int blockSize = 512)
{
    model.setSampleRate (sampleRate);
    model.setMaxBlockSize (blockSize);
    model.restart();
    model.setParameter (ModuleModel::bypassParam, 1.0f);
    model.setTempo (bpm);

    for (int i = 0; i < ModuleModel::numModelParameters; ++i)
    {
        const auto found = settings.find (i);
        model.setParameter (i, found != settings.end() ? found->second : model.getDefaultParameterValue (i));
    }

    model.prepare();
}

/** Wet only at unity, no dry path, the given feedback and delay. */
inline Settings wetOnly (float delayMs, float feedback)
{
    return { { ModuleModel::delayParam, delayValueFor (delayMs) },
        { ModuleModel::feedbackParam, feedback },
        { ModuleModel::dryLevelParam, 0.0f },
        { ModuleModel::wetLevelParam, 0.5f } };
}

struct StereoSignal
{
    std::vector<float> left, right;

    explicit StereoSignal (size_t length)
        : left (length, 0.0f)
        , right (length, 0.0f)
    {
    }
};

/** Runs a whole signal through processStereo in blocks. */
inline void runStereo (ModuleModel& model, StereoSignal& signal, int blockSize = 512)
{
    const int total = static_cast<int> (signal.left.size());
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        model.processStereo (signal.left.data() + start, signal.right.data() + start, n);
    }
}

inline void runMono (ModuleModel& model, std::vector<float>& signal, int blockSize = 512)
{
    const int total = static_cast<int> (signal.size());
    for (int start = 0; start < total; start += blockSize)
        model.processMono (signal.data() + start, std::min (blockSize, total - start));
}

/** RMS of samples [begin, end). */
inline double rms (const std::vector<float>& x, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin; i < end && i < x.size(); ++i)
        sum += static_cast<double> (x[i]) * x[i];
    return std::sqrt (sum / static_cast<double> (end - begin));
}

/** Index of the largest magnitude in [begin, end). */
inline size_t peakIndex (const std::vector<float>& x, size_t begin, size_t end)
{
    size_t best = begin;
    for (size_t i = begin; i < end && i < x.size(); ++i)
        if (std::abs (x[i]) > std::abs (x[best]))
            best = i;
    return best;
}

} // namespace ze4417::test
