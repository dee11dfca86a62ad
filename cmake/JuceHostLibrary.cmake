# JUCE built as a plug-in host, for the tests that load the built VST3 and
# LV2 bundles the way a DAW does.
#
#   ze4417_juce_host  juce_audio_processors and the modules it needs, with
#                     VST3 and LV2 hosting switched on. Only the host tests
#                     link it: the product's own JUCE libraries never host
#                     plug-ins, and an executable links exactly one JUCE
#                     library.
#
# Included from tests/host, so only builds with tests pay for it.

include_guard(GLOBAL)

ze4417_add_juce_library(ze4417_juce_host
    juce::juce_audio_basics
    juce::juce_audio_processors
    juce::juce_core
    juce::juce_data_structures
    juce::juce_events
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra)

# PRIVATE is enough: ze4417_add_juce_library hands the library's compile
# definitions on to its consumers, who need them to see the hosting classes.
# Windows has no LV2 build of the plug-in to host.
if(WIN32)
    target_compile_definitions(ze4417_juce_host PRIVATE JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=0)
else()
    target_compile_definitions(ze4417_juce_host PRIVATE JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1)
endif()

# The same system codecs, fonts and image libraries as the product's library.
target_link_libraries(ze4417_juce_host PUBLIC PkgConfig::ZE4417_SYSTEM_LIBS)
