# Each product library publishes an include root that holds only itself,
# under the name its headers are included by ("dsp/…", "processor/…",
# "editor/…"). A library that includes a header of one it does not link —
# the DSP reaching up into the processor, say — then fails to compile,
# instead of finding it through a shared repository root.
#
# The root is a folder in the build tree with one symbolic link in it. That
# needs a file system with symbolic links: every Linux one, and the Linux
# machine the Windows build is cross-compiled on.
function(ze4417_publish_include_root target)
    get_filename_component(name "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(root "${CMAKE_CURRENT_BINARY_DIR}/include_root")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${name}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
