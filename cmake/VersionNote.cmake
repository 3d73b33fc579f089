# Gives a program its version note, the stand-in of a version resource that
# platform/base/FileVersion.h reads from any program file: a generated source
# put into the program alone, whose text goes into the ELF section
# ".qvversion".
#   qv_version_note(<target> PRODUCT_VERSION <text> FILE_VERSION <text>)
# The string block is Japanese (0411) in Unicode (04b0), the block the
# export header reads.
function(qv_version_note target)
  cmake_parse_arguments(NOTE "" "PRODUCT_VERSION;FILE_VERSION" "" ${ARGN})
  set(NOTE_TARGET ${target})
  set(NOTE_BLOCK 041104b0)
  set(source ${CMAKE_BINARY_DIR}/version-notes/${target}.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionNote.cpp.in ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
