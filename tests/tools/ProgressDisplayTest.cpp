#include "ProgressDisplay.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

// The bar is redrawn in place with '\r': a line as wide as the terminal
// would wrap and scroll a new line every redraw.
TEST (ProgressDisplay, TheBarFitsTheTerminalAndShowsTheTimeLeft)
{
    for (const int columns : { 8, 20, 40, 80, 213 })
        for (const double fraction : { 0.0, 0.005, 0.42, 1.0 })
        {
            const auto line = ProgressDisplay::barLine (fraction, columns, 75.0);
            EXPECT_LT (line.length(), columns) << columns << " " << fraction << ": " << line;
            EXPECT_TRUE (line.contains (juce::String (static_cast<int> (fraction * 100.0)) + "%")) << line;
            if (columns >= 20)
            {
                EXPECT_TRUE (line.contains ("1:15 left")) << line;
            }
        }

    // Filled in proportion, and a dash while the time left is not known yet.
    const auto half = ProgressDisplay::barLine (0.5, 80, -1.0);
    EXPECT_EQ (half.length(), 79);
    const int inside = half.indexOfChar (']') - 1;
    EXPECT_EQ (half.substring (1, 1 + inside).removeCharacters (" ").length(), inside / 2);
    EXPECT_TRUE (half.contains ("--:--")) << half;
}

} // namespace
} // namespace ze4417
