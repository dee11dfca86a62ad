#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
    #include <X11/Xlib.h>

namespace
{
/** X errors are reported, not fatal, as in any toolkit's program: the
    framework installs no handler of its own outside an application, and
    on a bare virtual display some window-manager atoms it asks about do
    not exist, which is harmless. */
int reportXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace
#endif

// Controls need the message manager and the desktop's mouse sources. Only
// the keyboard tests open a window (under xvfb-run); the rest run without a
// display.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
#if JUCE_LINUX
    XSetErrorHandler (reportXError);
#endif
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
