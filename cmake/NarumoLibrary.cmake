# narumo_command_library(<Name> SOURCES <exports.cpp> LINK <core target>
#                        EXPORTS <symbol>...)
#
# Builds the command library <Name>.so from its exports file and its core
# (a static library holding the dialogs). Only the listed C entry points are
# exported: a linker version script hides everything else, Qt's inline code
# and the shared frame included, so that two libraries loaded together never
# bind to each other's copies.
#
# A library is loaded and released on every call, so what the loader does
# at each load counts. Measured on Timing.so: the loader's share of a call
# is about an eighth, most of it glibc walking Qt's own dependency tree,
# which no flag of ours changes. Of the flags, relative relocations packed
# and unused sections dropped save a little; binding at load time (-z now)
# costs more than lazy binding, since a dialog calls only a part of the
# Qt functions the library imports, so binding stays lazy.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" NARUMO_LINKER_PACKS_RELATIVE_RELOCS)

function(narumo_command_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;EXPORTS" ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  list(JOIN ARG_EXPORTS ";\n    " symbols)
  file(CONFIGURE OUTPUT ${script}
       CONTENT "{\n  global:\n    ${symbols};\n  local:\n    *;\n};\n")
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${name})
  target_link_options(${name} PRIVATE "-Wl,--version-script=${script}" "-Wl,--no-undefined"
                      "-Wl,--gc-sections")
  if(NARUMO_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${name} PRIVATE "-Wl,-z,pack-relative-relocs")
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  set_property(TARGET ${name} PROPERTY NARUMO_EXPORTS "${ARG_EXPORTS}")
  install(TARGETS ${name} LIBRARY DESTINATION ${NARUMO_PLUGIN_INSTALL_DIR})
  # The editor loads it at run time, so nothing links it: the program
  # target (narumo_program) collects it instead.
  set_property(GLOBAL APPEND PROPERTY NARUMO_RUNTIME_LIBRARIES ${name})
endfunction()
