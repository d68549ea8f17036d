# narumo_command_library(<Name> SOURCES <exports.cpp> LINK <core target>
#                        EXPORTS <symbol>...)
#
# Builds the command library <Name>.so from its exports file and its core
# (a static library holding the dialogs). Only the listed C entry points are
# exported: a linker version script hides everything else, Qt's inline code
# and the shared frame included, so that two libraries loaded together never
# bind to each other's copies.
function(narumo_command_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;EXPORTS" ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  list(JOIN ARG_EXPORTS ";\n    " symbols)
  file(CONFIGURE OUTPUT ${script}
       CONTENT "{\n  global:\n    ${symbols};\n  local:\n    *;\n};\n")
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${name})
  target_link_options(${name} PRIVATE "-Wl,--version-script=${script}" "-Wl,--no-undefined")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  set_property(TARGET ${name} PROPERTY NARUMO_EXPORTS "${ARG_EXPORTS}")
  install(TARGETS ${name} LIBRARY DESTINATION ${NARUMO_PLUGIN_INSTALL_DIR})
endfunction()
