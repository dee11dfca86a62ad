#include "editor/AssetImages.h"

#include <ZE4417Assets.h>

namespace ze4417
{

juce::Image loadAssetImage (const char* resourceName)
{
    int size = 0;

    if (const auto* data = ZE4417Assets::getNamedResource (resourceName, size))
        return juce::ImageCache::getFromMemory (data, size);

    return {};
}

} // namespace ze4417
