# The CLAP plug-in: our own client (plugin/clap) over the processor, built
# against the CLAP 1.1 headers Debian ships in dpf-source. The result is a
# shared library named "Vantrel ZE4417.clap", as hosts look for it.

find_path(ZE4417_CLAP_INCLUDE_DIR clap/entry.h
    PATHS /usr/share/dpf/distrho/src
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZE4417_CLAP_INCLUDE_DIR)
    message(FATAL_ERROR "The CLAP headers are missing: install Debian's dpf-source (scripts/setup.sh does)")
endif()

add_library(VantrelZE4417_CLAP MODULE
    "${PROJECT_SOURCE_DIR}/plugin/PluginEntry.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapEntry.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapPlugin.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapPluginPorts.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapPluginParams.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapPluginState.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapPluginGui.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapParameterMap.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapPlayHead.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapMessageLoop.cpp"
    "${PROJECT_SOURCE_DIR}/plugin/clap/ClapEditorWindow.cpp")
# The headers are third-party C: included as system headers, never copied.
target_include_directories(VantrelZE4417_CLAP SYSTEM PRIVATE "${ZE4417_CLAP_INCLUDE_DIR}")
target_include_directories(VantrelZE4417_CLAP PRIVATE "${PROJECT_SOURCE_DIR}")
target_compile_definitions(VantrelZE4417_CLAP PRIVATE "ZE4417_VERSION=\"${PROJECT_VERSION}\"")
target_link_libraries(VantrelZE4417_CLAP PRIVATE ze4417_processor ze4417_juce_full ze4417_warnings juce::juce_recommended_config_flags)
if(TARGET ze4417_editor)
    target_link_libraries(VantrelZE4417_CLAP PRIVATE ze4417_editor)
    target_compile_definitions(VantrelZE4417_CLAP PRIVATE ZE4417_WITH_EDITOR=1)
endif()

set(ze4417_clap_dir "${CMAKE_BINARY_DIR}/VantrelZE4417_artefacts/$<CONFIG>/CLAP")
set_target_properties(VantrelZE4417_CLAP PROPERTIES
    OUTPUT_NAME "Vantrel ZE4417"
    PREFIX ""
    SUFFIX ".clap"
    LIBRARY_OUTPUT_DIRECTORY "${ze4417_clap_dir}"
    RUNTIME_OUTPUT_DIRECTORY "${ze4417_clap_dir}")

# Windows exports what CLAP_EXPORT marks (the toolchain links the runtimes in).
if(NOT WIN32)
    target_link_options(VantrelZE4417_CLAP PRIVATE
        "-Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/ClapExports.map" -Wl,--no-undefined)
    set_property(TARGET VantrelZE4417_CLAP APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/ClapExports.map")
endif()
