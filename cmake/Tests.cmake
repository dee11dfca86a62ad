# Unit tests: GoogleTest through CTest. One executable per product library.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# Cross-built tests run under Wine from scripts/test-windows.sh, which gives
# Wine a scratch profile; listing them at build time would start Wine on the
# user's own profile.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

add_subdirectory(tests)

# The editor as a real window (needs the standalone program and Xvfb).
if(ZE4417_BUILD_EDITOR AND NOT WIN32)
    add_subdirectory(tests/window)
endif()
