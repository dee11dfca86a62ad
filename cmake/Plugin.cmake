# The plug-in: VST3, LV2 and a standalone program on Linux. VST2 and AAX are
# built only where their SDKs have been made known to JUCE.
set(ZE4417_LV2_URI "https://orvane.invalid/plugins/vantrel-ze4417")

if(WIN32)
    set(ZE4417_FORMATS VST3 Standalone)
else()
    set(ZE4417_FORMATS VST3 LV2 Standalone)
endif()
set(ZE4417_HAS_VST2 0)
if(DEFINED ZE4417_VST2_SDK_PATH AND EXISTS "${ZE4417_VST2_SDK_PATH}")
    juce_set_vst2_sdk_path("${ZE4417_VST2_SDK_PATH}")
    list(APPEND ZE4417_FORMATS VST)
    set(ZE4417_HAS_VST2 1)
endif()
if(DEFINED ZE4417_AAX_SDK_PATH AND EXISTS "${ZE4417_AAX_SDK_PATH}")
    juce_set_aax_sdk_path("${ZE4417_AAX_SDK_PATH}")
    list(APPEND ZE4417_FORMATS AAX)
endif()

juce_add_plugin(VantrelZE4417
    PRODUCT_NAME "Vantrel ZE4417"
    COMPANY_NAME "Orvane"
    COMPANY_WEBSITE "https://orvane.invalid"
    COMPANY_EMAIL "support@orvane.invalid"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE ORV_
    PLUGIN_CODE Vze4
    FORMATS ${ZE4417_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Delay
    VST2_CATEGORY kPlugCategEffect
    AAX_CATEGORY AAX_ePlugInCategory_Delay
    LV2URI "${ZE4417_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_link_libraries(VantrelZE4417
    PRIVATE
        ze4417_processor
        ze4417_juce_full
        ze4417_warnings
    PUBLIC
        juce::juce_recommended_config_flags)

# The plug-in's entry point hands the processor the pedal's editor when it is
# built; without it (ZE4417_BUILD_EDITOR off) hosts get the generic editor.
# Only this target knows both, so the processor never reaches the editor.
target_sources(VantrelZE4417 PRIVATE "${PROJECT_SOURCE_DIR}/plugin/PluginEntry.cpp")
if(TARGET ze4417_editor)
    target_link_libraries(VantrelZE4417 PRIVATE ze4417_editor)
    target_compile_definitions(VantrelZE4417 PRIVATE ZE4417_WITH_EDITOR=1)
endif()

# Debian's JUCE derives the LV2 URI from the product name before the LV2URI
# argument is seen, which gives a relative URI: name it on the targets itself.
target_compile_definitions(VantrelZE4417 PUBLIC
    JucePlugin_LV2URI="${ZE4417_LV2_URI}"
    # The VST3 can stand in for the VST2 only where the VST2 SDK is present.
    JUCE_VST3_CAN_REPLACE_VST2=${ZE4417_HAS_VST2})
# The patched VST3 wrapper hands timed changes to the processor through
# processor/TimedParameterChanges.h.
include(JuceClientPatches)
target_link_libraries(VantrelZE4417_VST3 PRIVATE ze4417_processor)
if(NOT WIN32)
    include(PluginLinux)
endif()
include(Clap)

# The standalone program: its own application and window (standalone/), and
# its icon embedded for the window system.
juce_add_binary_data(ze4417_standalone_icon
    HEADER_NAME StandaloneIcon.h
    NAMESPACE StandaloneIcon
    SOURCES "${PROJECT_SOURCE_DIR}/assets/icons/hicolor/64x64/apps/vantrel-ze4417.png")
target_sources(VantrelZE4417_Standalone PRIVATE
    "${PROJECT_SOURCE_DIR}/standalone/StandaloneApp.cpp"
    "${PROJECT_SOURCE_DIR}/standalone/StandaloneWindow.cpp"
    "${PROJECT_SOURCE_DIR}/standalone/AudioSettingsPanel.cpp"
    "${PROJECT_SOURCE_DIR}/standalone/MidiFootController.cpp")
target_compile_definitions(VantrelZE4417_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
target_link_libraries(VantrelZE4417_Standalone PRIVATE ze4417_standalone_icon)
