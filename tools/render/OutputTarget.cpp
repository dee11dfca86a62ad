// What every platform shares; asking the file system what a path is lives
// in OutputTargetPosix.cpp and OutputTargetWindows.cpp.
#include "OutputTarget.h"

namespace ze4417
{

OutputTarget::OutputTarget (Kind kindToUse, juce::File destinationToUse, juce::File temporaryToUse)
    : kind (kindToUse)
    , destination (std::move (destinationToUse))
    , temporary (std::move (temporaryToUse))
{
}

bool OutputTarget::deliver (juce::String& error, const std::function<bool()>& interrupted)
{
    if (kind == Kind::stream)
        return copyIntoStream (error, interrupted);

    if (! temporary.moveFileTo (destination))
    {
        error = "cannot move the rendered audio to " + destination.getFullPathName();
        return false;
    }
    return true;
}

} // namespace ze4417
