/*
 * Asks the JUCE base class for the neighbouring control and, where it finds none, carries on at
 * the other end of the surface.
 */
#include "editor/WrappingFocusTraverser.h"

namespace ze4417
{

WrappingFocusTraverser::WrappingFocusTraverser (juce::Component& surfaceToWalk)
    : surface (surfaceToWalk)
{
}

juce::Component* WrappingFocusTraverser::getNextComponent (juce::Component* current)
{
    return wrapped (current, true);
}

juce::Component* WrappingFocusTraverser::getPreviousComponent (juce::Component* current)
{
    return wrapped (current, false);
}

juce::Component* WrappingFocusTraverser::wrapped (juce::Component* current, bool forwards)
{
    const auto controls = getAllComponents (&surface);
    if (controls.empty())
        return nullptr;

    // The base class returns null past either end, which drops through to the wrap. With controls
    // A, B and C, forwards from C gives A and backwards from A gives C.
    if (current != &surface && surface.isParentOf (current))
        if (auto* next = forwards ? juce::KeyboardFocusTraverser::getNextComponent (current)
                                  : juce::KeyboardFocusTraverser::getPreviousComponent (current))
            return next;

    // Past an end, or from the surface itself: the first or the last control.
    return forwards ? controls.front() : controls.back();
}

} // namespace ze4417
