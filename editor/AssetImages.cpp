#include "editor/AssetImages.h"

#include <ZE4417Assets.h>

namespace ze4417
{

namespace
{
    const juce::Identifier doubleResolutionProperty { "ze4417Image2x" };

    juce::Image decodeResource (const juce::String& resourceName)
    {
        int size = 0;

        if (const auto* data = ZE4417Assets::getNamedResource (resourceName.toRawUTF8(), size))
            return juce::ImageCache::getFromMemory (data, size);

        return {};
    }

    /** "knob_large_png" -> "knob_large_2x_png". */
    juce::String doubleResolutionName (const juce::String& resourceName)
    {
        return resourceName.endsWith ("_png") ? resourceName.dropLastCharacters (4) + "_2x_png" : juce::String();
    }
} // namespace

juce::Image loadAssetImage (const char* resourceName)
{
    auto image = decodeResource (resourceName);

    if (image.isValid() && doubleResolutionOf (image).isNull())
        if (const auto name2x = doubleResolutionName (resourceName); name2x.isNotEmpty())
            attachDoubleResolution (image, decodeResource (name2x));

    return image;
}

void attachDoubleResolution (const juce::Image& image, const juce::Image& image2x)
{
    auto* properties = image.getProperties();

    if (properties == nullptr || ! image2x.isValid()
        || image2x.getWidth() != 2 * image.getWidth() || image2x.getHeight() != 2 * image.getHeight())
        return;

    // The pixel data is reference-counted: the property keeps the 2x drawing
    // alive exactly as long as the 1x picture.
    properties->set (doubleResolutionProperty, juce::var (image2x.getPixelData()));
}

juce::Image doubleResolutionOf (const juce::Image& image)
{
    if (const auto* properties = image.getProperties())
        if (const auto* value = properties->getVarPointer (doubleResolutionProperty))
            if (auto* pixels = dynamic_cast<juce::ImagePixelData*> (value->getObject()))
                return juce::Image (juce::ImagePixelData::Ptr (pixels));

    return {};
}

} // namespace ze4417
