#pragma once

namespace ze4417
{

/** What loading a patch document did. The numbers are the ones the load
    has always answered with. */
enum class PatchLoadResult
{
    notAPatch = 0, // nothing was read: not a document of ours
    presetLoaded = 1,
    wrongDevice = 2,
    newerVersion = 4, // loaded, but written by a newer version
    stateLoaded = 5
};

} // namespace ze4417
