#include "dsp/framework/FxBase.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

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

// Reads made before a model has its values, or of an object without a
// name, give neutral answers rather than following a null pointer.
TEST (DspBase, ReadsBeforeAnyValuesAndWithoutANameAreSafe)
{
    BareEffect effect;
    EXPECT_EQ (effect.getNumParameters(), 0);
    EXPECT_EQ (effect.getParameterValues(), nullptr);
    EXPECT_EQ (effect.getParameter (0), 0.0f);

    EXPECT_STREQ (NamelessObject().getName(), "");
}

} // namespace
} // namespace ze4417
