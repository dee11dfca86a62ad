# The plug-in's Linux-only parts: the LV2 bundle, the exported symbols, and
# the standalone program's own entry point, which checks for a display.

# Only the entry points leave the plug-in binaries (see PluginExports.map).
foreach(kind VST3 LV2)
    target_link_options(VantrelZE4417_${kind} PRIVATE
        "-Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/PluginExports.map")
    set_property(TARGET VantrelZE4417_${kind} APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/PluginExports.map")
endforeach()

# The LV2 bundle's data, completed after JUCE's generator (see Lv2Metadata.cmake).
add_custom_command(TARGET VantrelZE4417_LV2 POST_BUILD
    COMMAND ${CMAKE_COMMAND}
        "-DBUNDLE=$<GENEX_EVAL:$<TARGET_PROPERTY:VantrelZE4417_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
        "-DURI=${ZE4417_LV2_URI}"
        -P "${CMAKE_CURRENT_LIST_DIR}/Lv2Metadata.cmake"
    # The factory presets as the bundle's LV2 presets (tools/lv2presets),
    # written by a tool of the target's architecture (under qemu when
    # cross-building for arm64).
    COMMAND ${CMAKE_COMMAND} -E env "HOME=${CMAKE_BINARY_DIR}/lv2presets-home"
        ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:ze4417-lv2-presets>"
        "${PROJECT_SOURCE_DIR}/presets/Factory"
        "$<GENEX_EVAL:$<TARGET_PROPERTY:VantrelZE4417_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
        "${ZE4417_LV2_URI}"
    VERBATIM)
add_dependencies(VantrelZE4417_LV2 ze4417-lv2-presets)

# Started without a display, the standalone program says so and exits
# (standalone/StandaloneMain.cpp) instead of crashing on its first draw.
find_package(X11 REQUIRED)
target_sources(VantrelZE4417_Standalone PRIVATE "${PROJECT_SOURCE_DIR}/standalone/StandaloneMain.cpp")
target_compile_definitions(VantrelZE4417_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
target_link_libraries(VantrelZE4417_Standalone PRIVATE X11::X11)

# The LV2 control ports (plugin/Lv2ControlPorts), which the patched wrapper
# reads (see JuceClientPatches.cmake): the wrapper includes them as "plugin/…".
set(_ze4417_plugin_root "${CMAKE_BINARY_DIR}/plugin_include_root")
file(MAKE_DIRECTORY "${_ze4417_plugin_root}")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/plugin" "${_ze4417_plugin_root}/plugin" SYMBOLIC)
target_sources(VantrelZE4417_LV2 PRIVATE "${PROJECT_SOURCE_DIR}/plugin/Lv2ControlPorts.cpp")
# The bundle's turtle helpers, which the preset writer (tools/lv2presets)
# shares.
add_library(ze4417_lv2_turtle INTERFACE)
target_include_directories(ze4417_lv2_turtle INTERFACE "${_ze4417_plugin_root}")
target_link_libraries(VantrelZE4417_LV2 PRIVATE ze4417_lv2_turtle)
target_link_libraries(VantrelZE4417_LV2 PRIVATE ze4417_processor ze4417_warnings)
