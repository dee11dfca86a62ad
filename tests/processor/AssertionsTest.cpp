#include "support/FailedAssertions.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

// The sanitizer builds keep every assertion (ZE4417_ASSERTIONS): a failed
// jassert reaches the test programs' logger, which fails the run. The
// ordinary Release build compiles jassert away.
TEST (Assertions, RunInTheBuildsThatKeepThem)
{
#if JUCE_LOG_ASSERTIONS
    const test::FailedAssertions caught;
    jassertfalse;
    EXPECT_EQ (caught.count(), 1);
#else
    GTEST_SKIP() << "an optimised build without assertions";
#endif
}

} // namespace
} // namespace ze4417
