#include "ProcessorHarness.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ze4417
{
namespace
{

using namespace parameters;

/** A pedal at a low rate (the trails take seconds to die away), in one of
    the layouts hosts use, with trails on and the given type. */
struct TrailsRig
{
    TrailsRig (int inputs, int outputs, int type, double rate = 22050.0)
        : h (inputs, outputs, rate, 256)
        , inputs (inputs)
        , channels (std::max (inputs, outputs))
    {
        h.processor.setParameter (trails, 1.0f);
        h.processor.setParameter (delayType, stepValue (delayType, type));
        h.processor.setParameter (delay, 0.25f); // 500 ms
        h.prepare();
    }

    int seconds (double s) const { return (int) (s * h.sampleRate) / h.blockSize * h.blockSize; }

    /** A 220 Hz sine on the left and, from a stereo input, 330 Hz on the
        right, for `length` samples from `from` (a mono input plays on both
        outputs). */
    std::vector<std::vector<float>> tone (int length, int from = 0) const
    {
        std::vector<std::vector<float>> x ((size_t) channels, std::vector<float> ((size_t) length));
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                x[(size_t) c][(size_t) i] = 0.25f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (220.0 + 110.0 * std::min (c, inputs - 1)) * (from + i) / h.sampleRate);
        return x;
    }

    std::vector<std::vector<float>> silence (int length) const
    {
        return std::vector<std::vector<float>> ((size_t) channels, std::vector<float> ((size_t) length, 0.0f));
    }

    test::Harness h;
    int inputs;
    int channels;
};

struct Layout
{
    int inputs, outputs;
};

const Layout layouts[] { { 1, 1 }, { 1, 2 }, { 2, 2 } };

std::string describe (int type, const Layout& layout)
{
    return std::string (delayTypeName (type)) + " " + std::to_string (layout.inputs) + " in " + std::to_string (layout.outputs) + " out";
}

float peak (const std::vector<std::vector<float>>& x, int from = 0)
{
    float p = 0.0f;
    for (const auto& c : x)
        for (size_t i = (size_t) from; i < c.size(); ++i)
            p = std::max (p, std::abs (c[i]));
    return p;
}

// Switched off with trails on, and the input stopping there: the pedal
// plays exactly what it would have played left on, the echoes ringing out
// as the feedback makes them, until they have died away; then it is off as
// usual and passes its input untouched. Every type and layout.
TEST (Trails, EchoesRingOutAsTheyWouldHaveAndThenThePedalIdles)
{
    for (int type = 0; type < numDelayTypes; ++type)
        for (const auto& layout : layouts)
        {
            TrailsRig off (layout.inputs, layout.outputs, type), on (layout.inputs, layout.outputs, type);
            auto a = off.tone (off.seconds (2.0)), b = a;
            off.h.run (a);
            on.h.run (b);

            off.h.processor.setParameter (onBypass, 0.0f);
            auto ringing = off.silence (off.seconds (1.0)), leftOn = ringing;
            off.h.run (ringing);
            on.h.run (leftOn);

            EXPECT_EQ (ringing, leftOn) << describe (type, layout);
            EXPECT_GT (peak (ringing, off.seconds (0.5)), 0.01f) << describe (type, layout) << ": echoes half a second later";
            EXPECT_TRUE (off.h.processor.isTrailing());

            // Feedback 5 of 10 dies below −90 dBFS within a few seconds, and
            // the quiet span follows.
            auto rest = off.silence (off.seconds (16.0));
            off.h.run (rest);
            EXPECT_FALSE (off.h.processor.isTrailing()) << describe (type, layout);

            auto after = off.tone (off.seconds (0.5));
            const auto input = after;
            off.h.run (after);
            EXPECT_EQ (after, input) << describe (type, layout) << ": off as usual once the trails are over";
        }
}

// With the input going on after the switch, none of it reaches the echoes
// once its ramp has closed: two different signals after the ramp give the
// same echoes, and each is heard at unity alongside them.
TEST (Trails, NewInputStaysOutOfTheEchoesAndPassesAtUnity)
{
    for (int type = 0; type < numDelayTypes; ++type)
        for (const auto& layout : layouts)
        {
            TrailsRig first (layout.inputs, layout.outputs, type), second (layout.inputs, layout.outputs, type);
            const int ramp = first.h.processor.getRampLength();
            const int start = first.seconds (2.0);
            auto a = first.tone (start), b = a;
            first.h.run (a);
            second.h.run (b);

            first.h.processor.setParameter (onBypass, 0.0f);
            second.h.processor.setParameter (onBypass, 0.0f);

            // The same input while the ramp closes, then the sine going on,
            // or a louder signal of another pitch.
            const int length = first.seconds (1.5);
            auto x = first.tone (length, start), z = x;
            for (int c = 0; c < first.channels; ++c)
                for (int i = ramp; i < length; ++i)
                    z[(size_t) c][(size_t) i] = 0.5f * (float) std::sin (0.05 * i + std::min (c, layout.inputs - 1));

            auto outX = x, outZ = z;
            first.h.run (outX);
            second.h.run (outZ);

            // A mono input feeds both outputs.
            float largest = 0.0f, echoes = 0.0f;
            for (int c = 0; c < layout.outputs; ++c)
                for (int i = ramp; i < length; ++i)
                {
                    const auto in = (size_t) std::min (c, layout.inputs - 1);
                    const float echoesX = outX[(size_t) c][(size_t) i] - x[in][(size_t) i];
                    const float echoesZ = outZ[(size_t) c][(size_t) i] - z[in][(size_t) i];
                    largest = std::max (largest, std::abs (echoesX - echoesZ));
                    echoes = std::max (echoes, std::abs (echoesX));
                }
            EXPECT_LT (largest, 2.0e-6f) << describe (type, layout);
            EXPECT_GT (echoes, 0.01f) << describe (type, layout) << ": the echoes under the dry signal";

            // No click at the switch: the largest step of the output across it
            // stays within the playing's own, before and after.
            const auto stepOf = [] (const std::vector<float>& before, const std::vector<float>& after, int from, int to) {
                float step = 0.0f;
                for (int i = from + 1; i < to; ++i)
                {
                    const float previous = i - 1 < 0 ? before[before.size() + (size_t) (i - 1)] : after[(size_t) (i - 1)];
                    const float now = i < 0 ? before[before.size() + (size_t) i] : after[(size_t) i];
                    step = std::max (step, std::abs (now - previous));
                }
                return step;
            };
            float steady = 0.0f, atSwitch = 0.0f;
            for (int c = 0; c < layout.outputs; ++c)
            {
                steady = std::max (steady, stepOf (a[(size_t) c], outX[(size_t) c], -first.seconds (0.5), 0));
                atSwitch = std::max (atSwitch, stepOf (a[(size_t) c], outX[(size_t) c], -1, 2 * ramp));
            }
            EXPECT_LE (atSwitch, 1.5f * steady) << describe (type, layout) << ": a click at the switch";
        }
}

// Back on while the trails ring: nothing is cut or started afresh, so with
// no new input the pedal sounds exactly as if it had never been off. Without
// trails the same switching starts the echoes afresh.
TEST (Trails, BackOnWhileRingingKeepsTheEchoes)
{
    for (int type = 0; type < numDelayTypes; ++type)
    {
        TrailsRig offAndOn (2, 2, type), leftOn (2, 2, type);
        auto a = offAndOn.tone (offAndOn.seconds (2.0)), b = a;
        offAndOn.h.run (a);
        leftOn.h.run (b);

        offAndOn.h.processor.setParameter (onBypass, 0.0f);
        auto x = offAndOn.silence (offAndOn.seconds (0.7)), y = x;
        offAndOn.h.run (x);
        leftOn.h.run (y);
        offAndOn.h.processor.setParameter (onBypass, 1.0f);
        auto x2 = offAndOn.silence (offAndOn.seconds (1.0)), y2 = x2;
        offAndOn.h.run (x2);
        leftOn.h.run (y2);

        EXPECT_EQ (x2, y2) << delayTypeName (type);
        EXPECT_FALSE (offAndOn.h.processor.isTrailing());
        EXPECT_GT (peak (x2), 0.005f) << delayTypeName (type) << ": the echoes go on";

        TrailsRig plain (2, 2, type);
        plain.h.processor.setParameter (trails, 0.0f);
        auto c = plain.tone (plain.seconds (2.0));
        plain.h.run (c);
        plain.h.processor.setParameter (onBypass, 0.0f);
        plain.h.runSilence (plain.seconds (0.7));
        plain.h.processor.setParameter (onBypass, 1.0f);
        auto c2 = plain.silence (plain.seconds (1.0));
        plain.h.run (c2);
        EXPECT_EQ (peak (c2), 0.0f) << delayTypeName (type) << ": without trails the echoes start afresh";
    }
}

// The host's bypass lets the trails ring just as the footswitch does.
TEST (Trails, TheHostsBypassRingsThemOutToo)
{
    TrailsRig rig (2, 2, 0);
    auto a = rig.tone (rig.seconds (2.0));
    rig.h.run (a);

    juce::MidiBuffer midi;
    auto x = rig.silence (rig.seconds (1.0));
    float* pointers[] { x[0].data(), x[1].data() };
    for (int start = 0; start < rig.seconds (1.0); start += rig.h.blockSize)
    {
        juce::AudioBuffer<float> buffer (pointers, 2, start, rig.h.blockSize);
        rig.h.processor.processBlockBypassed (buffer, midi);
    }
    EXPECT_TRUE (rig.h.processor.isTrailing());
    EXPECT_GT (peak (x, rig.seconds (0.5)), 0.01f);
}

// Trails turned off while they ring, or echoes rerouted: they fade out over
// the ramp, and the pedal is off as usual.
TEST (Trails, EndEarlyWhenTurnedOffOrRerouted)
{
    const std::pair<const char*, int> endings[] { { "trails off", trails }, { "ping-pong on", pingpongOn } };
    for (const auto& [name, parameter] : endings)
    {
        TrailsRig rig (2, 2, 2);
        auto a = rig.tone (rig.seconds (2.0));
        rig.h.run (a);
        rig.h.processor.setParameter (onBypass, 0.0f);
        rig.h.runSilence (rig.seconds (0.5));
        ASSERT_TRUE (rig.h.processor.isTrailing());

        rig.h.processor.setParameter (parameter, parameter == trails ? 0.0f : 1.0f);
        auto x = rig.silence (rig.h.processor.getRampLength() + 2 * rig.h.blockSize);
        rig.h.run (x);
        EXPECT_FALSE (rig.h.processor.isTrailing()) << name;
        auto y = rig.silence (rig.seconds (0.5));
        rig.h.run (y);
        EXPECT_EQ (peak (y), 0.0f) << name;
    }
}

// With the feedback at its top the echoes never die: switched off, they ring
// for longestTrailSeconds and then fade out, never running on for good.
TEST (Trails, EndlessFeedbackFadesOutAfterItsTime)
{
    for (int type = 0; type < numDelayTypes; ++type)
    {
        TrailsRig rig (2, 2, type, 8000.0);
        rig.h.processor.setParameter (feedback, 1.0f);
        auto a = rig.tone (rig.seconds (1.0));
        rig.h.run (a);
        rig.h.processor.setParameter (onBypass, 0.0f);

        const double ring = VantrelZE4417AudioProcessor::longestTrailSeconds;
        auto x = rig.silence (rig.seconds (ring));
        rig.h.run (x);
        EXPECT_TRUE (rig.h.processor.isTrailing()) << delayTypeName (type);
        EXPECT_GT (peak (x, rig.seconds (ring - 1.0)), 0.001f) << delayTypeName (type) << ": still ringing";

        auto fade = rig.silence (rig.seconds (VantrelZE4417AudioProcessor::trailFadeOutSeconds + 0.2));
        rig.h.run (fade);
        EXPECT_FALSE (rig.h.processor.isTrailing()) << delayTypeName (type);
        auto after = rig.silence (rig.seconds (0.5));
        rig.h.run (after);
        EXPECT_EQ (peak (after), 0.0f) << delayTypeName (type);
    }
}

// Trails are the pedal's own setting: a host state keeps them (a state from
// before they existed reads as off), while presets, programs and the A/B
// channels neither carry nor change them.
TEST (Trails, TheStateKeepsThemAndPresetsLeaveThemAlone)
{
    VantrelZE4417AudioProcessor processor;
    processor.setParameter (trails, 0.3f);
    EXPECT_EQ (processor.getParameter (trails), 1.0f) << "a switch at 0.3 is on, and reads back as on";

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    VantrelZE4417AudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (restored.getParameter (trails), 1.0f);

    auto xml = processor.createPatchXml (false);
    EXPECT_EQ (xml->getStringAttribute ("trails"), "1");
    xml->removeAttribute ("trails");
    restored.loadPatchXml (std::move (xml), false);
    EXPECT_EQ (restored.getParameter (trails), 0.0f) << "a state without the attribute reads as off";

    VantrelZE4417AudioProcessor fresh;
    EXPECT_FALSE (fresh.createPatchXml (false)->hasAttribute ("trails")) << "off leaves the state as it always was";

    const auto preset = processor.createPatchXml (true);
    EXPECT_EQ (preset->toString().indexOf ("trails"), -1);
    const auto program = processor.createProgramXml();
    EXPECT_EQ (program->toString().indexOf ("trails"), -1);

    // A preset that names trails anyway (edited by hand) does not set them.
    auto edited = fresh.createPatchXml (true);
    auto* value = edited->getChildByName ("Properties")->createNewChildElement ("Value");
    value->setAttribute ("property", "trails");
    value->setAttribute ("type", "boolean");
    value->addTextElement ("true");
    fresh.loadPatchXml (std::move (edited), true);
    EXPECT_EQ (fresh.getParameter (trails), 0.0f);

    processor.setCurrentProgram (4);
    processor.setActiveChannel (1);
    EXPECT_EQ (processor.getParameter (trails), 1.0f);
    EXPECT_FALSE (processor.differsFromInit()) << "trails are no change to the preset";
}

} // namespace
} // namespace ze4417
