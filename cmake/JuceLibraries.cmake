# JUCE's modules are compiled once, into static libraries that every product
# target links, so the plug-in, the tests and the tools share the same objects.

# Core and events: all the DSP library needs (the action broadcaster).
add_library(ze4417_juce_core STATIC)
target_link_libraries(ze4417_juce_core
    PRIVATE
        juce::juce_core
        juce::juce_events
    PUBLIC
        juce::juce_recommended_config_flags)
target_compile_definitions(ze4417_juce_core
    PUBLIC
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_STANDALONE_APPLICATION=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
    INTERFACE
        $<TARGET_PROPERTY:ze4417_juce_core,COMPILE_DEFINITIONS>)
target_include_directories(ze4417_juce_core
    INTERFACE
        $<TARGET_PROPERTY:ze4417_juce_core,INCLUDE_DIRECTORIES>)
set_target_properties(ze4417_juce_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

find_package(Threads REQUIRED)
target_link_libraries(ze4417_juce_core PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
