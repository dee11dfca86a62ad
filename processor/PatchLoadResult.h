#pragma once

namespace ze4417
{

/** What loading a patch document did. */
enum PatchLoadResult
{
    notAPatch = 0,
    presetLoaded = 1,
    wrongDevice = 2,
    newerVersion = 4,
    stateLoaded = 5
};

} // namespace ze4417
