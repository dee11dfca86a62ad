/*
 * Turns the program slots into XML documents and back, in three shapes: a full state with every
 * program, one program with its channels, and a preset holding only the active channel's values.
 * Loading a state or a program fills presetSlots first; setCurrentProgram then carries the active
 * channel into the live parameters and flags the editor. A preset goes through
 * setParameterNotifyingHost instead. After a successful host restore, restartRequested makes the
 * next prepared process() call start afresh. Preset and channel attributes are read back by
 * position, so the order in which they are written is part of the format.
 */
#include "processor/VantrelZE4417AudioProcessor.h"

#include "processor/PatchXml.h"

#include <cmath>

// The twelve programs and the patch state: what hosts save and restore,
// and the preset documents the editor loads and compares.

namespace ze4417
{

// Selects a slot and replays its active channel into the live parameters. The loaders end here
// too, so the slot's values must be complete before the call. An index out of range changes
// nothing.
void VantrelZE4417AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    activePreset = index;
    const auto& slot = activeSlot();

    for (int k = 0; k < parameters::patchCount; ++k)
    {
        const float value = slot.getActiveValue (k);
        setParameter (k, value);
        // The value is read back after being set, so listeners hear what the parameter now holds
        // rather than the number stored in the slot.
        sendParamChangeMessageToListeners (k, getCurrentValue (k));
    }

    // Raised after the loop: the flag is a release store, so an editor that takes it finds the new
    // values in place.
    requestEditorRefresh (EditorRefresh::everything);
}

// The name comes from the preset file of the slot's active channel. "Bank\Lead.v2.xml" gives
// "Lead.v2": a separator that does not occur leaves the text whole, and only the last extension is
// cut. An empty path gives an empty name.
const juce::String VantrelZE4417AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};

    const auto& slot = presetSlots[(size_t) index];
    const auto path = slot.presetPath[(size_t) slot.getActiveChannel()];
    // The file name without its extension, whichever separator the path
    // uses (paths in state are written with '\\' on every platform).
    return path.fromLastOccurrenceOf ("/", false, false)
        .fromLastOccurrenceOf ("\\", false, false)
        .upToLastOccurrenceOf (".", false, false);
}

void VantrelZE4417AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = createPatchXml (false))
        copyXmlToBinary (*xml, destData);
}

// The restart is requested only for a state that loaded, so a rejected blob does not disturb the
// echoes. The release store pairs with the acquire exchange in process(), which then sees the
// restored values.
void VantrelZE4417AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (loadPatchXml (patch::xmlFromHostBlob (data, sizeInBytes), false) == PatchLoadResult::stateLoaded)
        restartRequested.store (true, std::memory_order_release);
}

void VantrelZE4417AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = createProgramXml())
        copyXmlToBinary (*xml, destData);
}

void VantrelZE4417AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = patch::xmlFromHostBlob (data, sizeInBytes))
        if (loadProgramXml (std::move (xml)))
            restartRequested.store (true, std::memory_order_release);
}

namespace
{
    /** The root attributes that hold the trails setting and a tapped tempo. */
    constexpr const char* trailsAttribute = "trails";
    constexpr const char* tapTempoAttribute = "tapTempo";

    // The loaders take presetPath as attribute 1 of the element, so "channel" has to be set before
    // it.
    void addChannelElement (juce::XmlElement& parent, const PresetSlot& slot, int channel)
    {
        auto* element = parent.createNewChildElement ("Channel");
        element->setAttribute ("channel", channel);
        element->setAttribute ("presetPath", slot.presetPath[(size_t) channel]);
        for (int i = 0; i < parameters::patchCount; ++i)
            element->addChildElement (patch::createValueElement (i, slot.getValue (channel, i)));
    }
} // namespace

std::unique_ptr<juce::XmlElement> VantrelZE4417AudioProcessor::createPatchXml (bool presetOnly) const
{
    juce::XmlElement* properties = nullptr;

    // A preset carries neither channel nor path: the active channel's values sit directly under
    // properties, where applyPresetValues looks for them.
    if (presetOnly)
    {
        auto root = patch::createSkeleton (nullptr, {}, properties);
        const auto& slot = activeSlot();
        for (int i = 0; i < parameters::patchCount; ++i)
            properties->addChildElement (patch::createValueElement (i, slot.getActiveValue (i)));
        return root;
    }

    auto root = patch::createSkeleton ("activePreset", juce::String (activePreset.load()), properties);
    // The pedal's own settings sit on the root, where versions that know
    // nothing of them look past them; written only when on, so a state
    // that uses none of them is the document it always was.
    if (getCurrentValue (parameters::trails) > 0.0f)
        root->setAttribute (trailsAttribute, "1");
    // Zero means no tapped tempo, so nothing is written then. Both root attributes are looked up
    // by name, so leaving one out shifts nothing.
    if (const float tapped = getTappedTempo(); tapped > 0.0f)
        root->setAttribute (tapTempoAttribute, juce::String (tapped, 4));
    for (int s = 0; s < numPrograms; ++s)
    {
        const auto& slot = presetSlots[(size_t) s];
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", s);
        // Must stay the second attribute set: loadPatchXml reads the active channel from position
        // 1.
        preset->setAttribute ("activeChannel", slot.getActiveChannel());
        for (int c = 0; c < PresetSlot::numChannels; ++c)
            addChannelElement (*preset, slot, c);
    }
    return root;
}

std::unique_ptr<juce::XmlElement> VantrelZE4417AudioProcessor::createProgramXml() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    auto root = patch::createSkeleton ("activeChannel", juce::String (slot.getActiveChannel()), properties);
    for (int c = 0; c < PresetSlot::numChannels; ++c)
        addChannelElement (*properties, slot, c);
    return root;
}

// Only the slot is checked here; callers keep the channel within range. Elements that do not
// decode are skipped, and a value the document lacks keeps what the slot held.
void VantrelZE4417AudioProcessor::readChannelValues (const juce::XmlElement* first, int slot, int channel)
{
    if (slot < 0 || slot >= numPrograms)
        return;

    for (auto* element = first; element != nullptr; element = element->getNextElement())
        if (const auto decoded = patch::decodeValue (*element))
            presetSlots[(size_t) slot].setValue (channel, decoded->index, decoded->value);
}

void VantrelZE4417AudioProcessor::applyPresetValues (const juce::XmlElement* first)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
        if (const auto decoded = patch::decodeValue (*element))
            setParameterNotifyingHost (decoded->index, decoded->value);
}

PatchLoadResult VantrelZE4417AudioProcessor::loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetOnly)
{
    if (xml == nullptr)
        return PatchLoadResult::notAPatch;

    if (presetOnly)
    {
        if (! patch::isPatchRoot (xml.get()))
            return PatchLoadResult::notAPatch;

        const juce::XmlElement* properties = nullptr;
        for (auto* child : xml->getChildIterator())
            if (patch::isProperties (*child))
            {
                properties = child;
                break;
            }

        if (properties == nullptr)
            return PatchLoadResult::notAPatch;
        // Checked before any value is applied, so a preset for another device leaves the
        // parameters alone.
        if (patch::attributeAt (*properties, 0) != patch::deviceProductId)
            return PatchLoadResult::wrongDevice;

        applyPresetValues (properties->getFirstChildElement());
        // A newer preset is applied all the same; only the result differs. Version "1.0" returns
        // presetLoaded, "1.1" returns newerVersion.
        return patch::attributeAt (*properties, 2).getFloatValue() > 1.0f ? PatchLoadResult::newerVersion : PatchLoadResult::presetLoaded;
    }

    // A state that is not ours leaves everything as it was, and says so.
    if (! patch::isPatchRoot (xml.get()))
        return PatchLoadResult::notAPatch;

    // The fallback when the document's active pair matches no stored channel. With activePreset 3
    // and activeChannel 1, the fourth Preset's second Channel sets 3 and 1; with activeChannel 5
    // nothing matches and slot 0, channel 0 is selected.
    int candidateSlot = 0, candidateChannel = 0;

    for (auto* properties : xml->getChildIterator())
    {
        if (! patch::isProperties (*properties))
            continue;

        const int activeInDocument = patch::leadingInteger (patch::attributeAt (*properties, 3));
        int i = 0;

        // Slots and channels beyond the twelve programs and two channels have no room: ignored.
        for (auto* preset = properties->getFirstChildElement(); preset != nullptr && i < numPrograms;
             preset = preset->getNextElement(), ++i)
        {
            // Slots are filled by the position of the Preset element; its "preset" number is not
            // consulted.
            auto& slot = presetSlots[(size_t) i];
            const int channelInDocument = patch::leadingInteger (patch::attributeAt (*preset, 1));
            slot.setActiveChannel (channelInDocument);

            int j = 0;
            for (auto* channel = preset->getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
                 channel = channel->getNextElement(), ++j)
            {
                slot.presetPath[(size_t) j] = patch::withoutControlCharacters (patch::attributeAt (*channel, 1));
                if (i == activeInDocument && j == channelInDocument)
                {
                    candidateSlot = i;
                    candidateChannel = j;
                }
                readChannelValues (channel->getFirstChildElement(), i, j);
            }
        }
    }

    activePreset = candidateSlot;
    presetSlots[(size_t) candidateSlot].setActiveChannel (candidateChannel);
    // Runs once the slots are filled, since it copies their values to the live parameters.
    setCurrentProgram (candidateSlot);

    // A state from before trails existed reads as trails off.
    setParameter (parameters::trails, xml->getIntAttribute (trailsAttribute, 0) == 1 ? 1.0f : 0.0f);
    sendParamChangeMessageToListeners (parameters::trails, getCurrentValue (parameters::trails));
    // A missing attribute reads as 0, which clears a tempo tapped earlier; setTappedTempo also
    // turns one outside the tappable range into 0.
    setTappedTempo (static_cast<float> (xml->getDoubleAttribute (tapTempoAttribute, 0.0)));
    return PatchLoadResult::stateLoaded;
}

// Refills the current slot and leaves the choice of program as it was. A patch root without
// properties still returns true, and the slot is applied again as it stands.
bool VantrelZE4417AudioProcessor::loadProgramXml (std::unique_ptr<juce::XmlElement> xml)
{
    if (! patch::isPatchRoot (xml.get()))
        return false;

    auto& slot = activeSlot();
    const int slotIndex = activePreset.load();
    int j = 0;

    for (auto* properties : xml->getChildIterator())
    {
        if (! patch::isProperties (*properties))
            continue;

        // Position 3 holds the active channel in this shape, but the active program in a full
        // state.
        slot.setActiveChannel (patch::leadingInteger (patch::attributeAt (*properties, 3)));

        for (auto* channel = properties->getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
             channel = channel->getNextElement(), ++j)
        {
            slot.presetPath[(size_t) j] = patch::withoutControlCharacters (patch::attributeAt (*channel, 1));
            readChannelValues (channel->getFirstChildElement(), slotIndex, j);
        }
    }

    setCurrentProgram (slotIndex);
    return true;
}

// Compares the live parameters with the values the document holds and stops at the first
// difference. Parameters it does not mention do not count, and a document that is no patch reports
// no difference.
bool VantrelZE4417AudioProcessor::differsFromPreset (std::unique_ptr<juce::XmlElement> xml)
{
    if (! patch::isPatchRoot (xml.get()))
        return false;

    for (auto* properties : xml->getChildIterator())
    {
        if (! patch::isProperties (*properties))
            continue;

        for (auto* element : properties->getChildIterator())
        {
            const auto decoded = patch::decodeValue (*element);
            if (! decoded)
                continue;

            if (differsFrom (decoded->index, decoded->value))
                return true;
        }
    }
    return false;
}

bool VantrelZE4417AudioProcessor::differsFromInit()
{
    for (int i = 0; i < parameters::patchCount; ++i)
        if (differsFrom (i, parameters::defaultValue (i)))
            return true;
    return false;
}

// Gaps under 0.00001 count as equal: 0.5 against 0.500004 matches, 0.5 against 0.50002 differs.
bool VantrelZE4417AudioProcessor::differsFrom (int index, float stored)
{
    // Both sides are held values, so a step compares as its step.
    return std::abs (getParameter (index) - stored) >= 1.0e-5f;
}

} // namespace ze4417
