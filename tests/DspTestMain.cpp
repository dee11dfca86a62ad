#include <gtest/gtest.h>

// The models are plain C++: their tests need no framework and no message loop.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
