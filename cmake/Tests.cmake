# Unit tests: GoogleTest through CTest. One executable per product library.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

add_subdirectory(tests)
