# Cross-building for 64-bit ARM Linux (a Raspberry Pi 4 or 5, ARM laptops) on
# Debian with crossbuild-essential-arm64, taking target libraries from
# Debian's multiarch :arm64 packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZE4417_ARM64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZE4417_ARM64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZE4417_ARM64_TRIPLE}-g++)
# Multiarch: find_library and find_package look in /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE ${ZE4417_ARM64_TRIPLE})
set(PKG_CONFIG_EXECUTABLE ${ZE4417_ARM64_TRIPLE}-pkg-config CACHE FILEPATH "")

# The build's own tools (the LV2 helpers) and the tests run under Debian's
# qemu-user with the system's arm64 libraries (libc6:arm64 and the rest, which
# the :arm64 development packages bring), loader included. Not with -L
# /usr/aarch64-linux-gnu: the cross toolchain's C library there can be an
# older build than libc6:arm64, and its loader with the other's libc hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
