#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

using namespace parameters;

/** Samples processed, in blocks of `block`, until the Tape model starts
    fading in after a type change made at a block start `changeAt`; -1 if it
    never does within a second. */
int samplesUntilTheSwitch (bool offline, int block, int changeAt)
{
    test::Harness harness (2, 2, 48000.0, 512);
    harness.processor.setNonRealtime (offline);
    harness.prepare();

    int processed = 0;
    while (processed < changeAt)
    {
        harness.runSilence (block);
        processed += block;
    }
    harness.processor.setParameter (delayType, 0.5f);

    while (processed < changeAt + 48000)
    {
        harness.runSilence (block);
        processed += block;
        if (harness.processor.isTypeSwitching())
            return processed;
    }
    return -1;
}

// A bounce runs far faster than real time: its type switches are counted in
// audio, so they land on the same sample in every export.
TEST (OfflineSwitch, StartsFiftyMillisecondsOfAudioAfterTheChangeAtAnyBlockSize)
{
    // One sample at a time: the fade starts with the 2401st sample after the change.
    EXPECT_EQ (samplesUntilTheSwitch (true, 1, 1000), 1000 + 2400 + 1);

    // Larger blocks: the block that holds that sample starts the fade there.
    for (int block : { 37, 512, 4096 })
    {
        const int changeAt = block * 3;
        const int done = samplesUntilTheSwitch (true, block, changeAt);
        EXPECT_GT (done, changeAt + 2400) << block;
        EXPECT_LE (done - block, changeAt + 2400) << block;
    }
}

TEST (OfflineSwitch, InRealTimeTheClockStillDecides)
{
    // No message loop runs here, so the 50 ms timer never fires.
    EXPECT_EQ (samplesUntilTheSwitch (false, 512, 1024), -1);
}

} // namespace
} // namespace ze4417
