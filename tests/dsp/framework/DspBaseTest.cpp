#include "dsp/framework/CommonBase.h"
#include "dsp/framework/FxBase.h"
#include "dsp/framework/ModuleBase.h"

#include <gtest/gtest.h>

#include <string>

namespace ze4417
{
namespace
{

struct RecordingBlock final : ModuleBase
{
    std::string log;
    void reset() override { log += "reset;"; }
    void initialise() override { log += "initialise;"; }
    void processStereo (double&, double&) override {}
    void processMono (double&) override {}
};

struct BareEffect final : FxBase
{
    void processStereo (float*, float*, int) override {}
    void processMono (float*, int) override {}
    void setParameter (int, float) override {}
    void applyParameter (int) override {}
    float getDefaultParameterValue (int) const override { return 0.0f; }
    const char* getParameterName (int) const override { return ""; }
    void prepare() override {}
};

struct NamelessObject final : DspBase
{
    NamelessObject() { name = nullptr; }
};

TEST (DspBase, NamesAndDefaults)
{
    DspBase plain;
    EXPECT_STREQ (plain.getName(), "DspBase");
    EXPECT_EQ (plain.getSampleRate(), 44100.0f);

    RecordingBlock block;
    EXPECT_STREQ (block.getName(), "ModuleBase");

    BareEffect effect;
    EXPECT_STREQ (effect.getName(), "FxModuleBase");
    EXPECT_EQ (effect.getTempo(), 120.0f);
    EXPECT_EQ (effect.getMaxBlockSize(), 0);
    EXPECT_EQ (effect.getNumParameters(), 0);
    EXPECT_EQ (effect.getParameterValues(), nullptr);
    EXPECT_EQ (effect.getParameter (0), 0.0f); // no value array yet

    EXPECT_STREQ (NamelessObject().getName(), "");
}

TEST (DspBase, RestartResetsThenInitialisesThroughTheVirtualTable)
{
    RecordingBlock block;
    DspBase& base = block;
    base.restart();
    EXPECT_EQ (block.log, "reset;initialise;");
}

TEST (DspBase, SettersStoreTheirValues)
{
    BareEffect effect;
    effect.setSampleRate (96000.0f);
    effect.setTempo (87.5f);
    effect.setMaxBlockSize (256);
    EXPECT_EQ (effect.getSampleRate(), 96000.0f);
    EXPECT_EQ (effect.getTempo(), 87.5f);
    EXPECT_EQ (effect.getMaxBlockSize(), 256);
}

} // namespace
} // namespace ze4417
