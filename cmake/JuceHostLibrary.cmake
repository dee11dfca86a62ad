# JUCE built as a plug-in host, for the tests that load the built VST3 and
# LV2 bundles the way a DAW does.
#
#   ze4417_juce_host  juce_audio_processors with VST3 and LV2 hosting
#                     switched on, over the product's ze4417_juce_base. Only
#                     the host tests link it: the product's own JUCE
#                     libraries never host plug-ins, and an executable links
#                     either this or ze4417_juce_full.
#
# Included from tests/host, so only builds with tests pay for it.

include_guard(GLOBAL)

ze4417_add_juce_processors(ze4417_juce_host)

# PUBLIC: the tests need the switches to see the hosting classes.
# Windows has no LV2 build of the plug-in to host.
if(WIN32)
    target_compile_definitions(ze4417_juce_host PUBLIC JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=0)
else()
    target_compile_definitions(ze4417_juce_host PUBLIC JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1)
endif()