#include "editor/AssetImages.h"

#include <ZE4417Assets.h>

namespace ze4417
{

namespace
{
    const juce::Identifier doubleResolutionProperty { "ze4417Image2x" };
    const juce::Identifier doubleResolutionResourceProperty { "ze4417Image2xResource" };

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

    // Only the name for now: the 2x drawing (four times the memory) is
    // decoded the first time it is painted, so an editor on an ordinary
    // screen never holds it.
    if (auto* properties = image.getProperties())
        if (const auto name2x = doubleResolutionName (resourceName); name2x.isNotEmpty())
            properties->set (doubleResolutionResourceProperty, name2x);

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
    auto* properties = image.getProperties();

    if (properties == nullptr)
        return {};

    if (const auto* value = properties->getVarPointer (doubleResolutionProperty))
        if (auto* pixels = dynamic_cast<juce::ImagePixelData*> (value->getObject()))
            return juce::Image (juce::ImagePixelData::Ptr (pixels));

    if (const auto* resource = properties->getVarPointer (doubleResolutionResourceProperty))
    {
        const auto name = resource->toString();
        properties->remove (doubleResolutionResourceProperty);
        attachDoubleResolution (image, decodeResource (name));
        return doubleResolutionOf (image);
    }

    return {};
}

} // namespace ze4417
