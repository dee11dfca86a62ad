/*
 * Turns a folder of preset files into LV2 Turtle text. Reading loads each file into a processor
 * and takes the resulting parameter values, so the text reflects what the plug-in itself makes of
 * a preset. The two Turtle writers then work from that list alone and build their URIs with the
 * same helpers, which keeps the manifest's entries pointing at the subjects in presets.ttl.
 */
#include "Lv2PresetBank.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterUnits.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include "plugin/TurtleText.h"

namespace ze4417
{

namespace
{
    /** Lower-case letters and digits, other runs as one '-': "Tape Slapback" -> "tape-slapback". */
    juce::String slug (const juce::String& text)
    {
        // A dash is only remembered, and written when the next kept character arrives, so runs at
        // either end vanish. Characters beyond ASCII count as separators: "Café 2" becomes
        // "caf-2".
        juce::String out;
        bool dash = false;
        for (auto c : text.toLowerCase())
        {
            if (juce::CharacterFunctions::isLetterOrDigit (c) && c < 128)
            {
                if (dash && out.isNotEmpty())
                    out << '-';
                out << juce::String::charToString (c);
                dash = false;
            }
            else
                dash = true;
        }
        return out;
    }

    juce::String quoted (const juce::String& text)
    {
        return juce::String::fromUTF8 (lv2::turtleString (text.toStdString()).c_str());
    }

    juce::String number (float value)
    {
        return lv2::turtleNumber (value);
    }
} // namespace

Lv2PresetBank Lv2PresetBank::read (const juce::File& factoryFolder, juce::StringArray& errors)
{
    Lv2PresetBank bank;
    auto files = factoryFolder.findChildFiles (juce::File::findFiles, true, presets::filePattern);
    // Sorting makes the output independent of the order in which the file system lists the files.
    files.sort();

    for (const auto& file : files)
    {
        // A new processor for each file keeps values of one preset from carrying over into the
        // next.
        VantrelZE4417AudioProcessor processor;
        const auto text = presets::readPresetText (file);
        if (! text || presets::applyPresetText (processor, *text) != PatchLoadResult::presetLoaded)
        {
            errors.add (file.getFullPathName() + " is not a preset of this product");
            continue;
        }

        Preset preset;
        preset.name = file.getFileNameWithoutExtension();
        // Only the immediate parent folder names the bank, however deep the file lies.
        preset.bank = file.getParentDirectory().getFileName();
        for (int index = 0; index < parameters::patchCount; ++index)
            preset.portValues[(size_t) index] = parameters::plainValue (index, processor.getParameter (index));
        bank.presets.push_back (preset);
    }

    return bank;
}

juce::String Lv2PresetBank::presetUri (const juce::String& pluginUri, const Preset& preset)
{
    // The bank is not part of the URI, so preset names must stay distinct across banks, even after
    // slugging. Renaming a preset file changes its URI.
    return pluginUri + "#preset-" + slug (preset.name);
}

juce::String Lv2PresetBank::bankUri (const juce::String& pluginUri, const juce::String& bank)
{
    return pluginUri + "#bank-" + slug (bank);
}

juce::String Lv2PresetBank::presetsTurtle (const juce::String& pluginUri) const
{
    juce::String ttl;
    ttl << "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";

    // Each bank is described once, in the order in which its first preset appears.
    juce::StringArray banks;
    for (const auto& preset : presets)
        banks.addIfNotAlreadyThere (preset.bank);
    for (const auto& bank : banks)
        ttl << "<" << bankUri (pluginUri, bank) << ">\n\ta pset:Bank ;\n\tlv2:appliesTo <" << pluginUri << "> ;\n\trdfs:label "
            << quoted (bank) << " .\n\n";

    for (const auto& preset : presets)
    {
        ttl << "<" << presetUri (pluginUri, preset) << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
            << "\trdfs:label " << quoted (preset.name) << " ;\n"
            << "\tpset:bank <" << bankUri (pluginUri, preset.bank) << "> ;\n"
            << "\tlv2:port";
        // The comma goes before every port except the first, and the full stop after the loop
        // closes the statement.
        for (int index = 0; index < parameters::patchCount; ++index)
            ttl << (index > 0 ? " ," : "") << "\n\t\t[ lv2:symbol " << quoted (parameters::identifier (index)) << " ; pset:value "
                << number (preset.portValues[(size_t) index]) << " ]";
        ttl << " .\n\n";
    }
    return ttl;
}

juce::String Lv2PresetBank::manifestTurtle (const juce::String& pluginUri) const
{
    // URIs are written out in full, so these entries need no @prefix lines in the manifest that
    // receives them.
    juce::String ttl;
    for (const auto& preset : presets)
        ttl << "\n<" << presetUri (pluginUri, preset) << ">\n"
            << "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
            << "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" << pluginUri << "> ;\n"
            << "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <presets.ttl> .\n";
    return ttl;
}

} // namespace ze4417
