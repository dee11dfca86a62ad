# Unit tests: GoogleTest through CTest. One executable per product library.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

add_subdirectory(tests)

# The editor as a real window (needs the standalone program and Xvfb).
if(ZE4417_BUILD_EDITOR AND NOT WIN32)
    add_subdirectory(tests/window)
endif()
