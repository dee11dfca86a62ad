# Benchmarks: a separate target, never run by the test command.
find_package(benchmark REQUIRED)
add_subdirectory(bench)
