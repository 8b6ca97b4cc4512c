# SPDX-License-Identifier: GPL-3.0-or-later
# Manual pages of the programs, written in scdoc (docs/man/*.1.scd) and installed into
# share/man/man1, compressed as Debian wants them.
find_program(Z48_SCDOC scdoc REQUIRED)
find_program(Z48_GZIP gzip REQUIRED)
set(z48_man_pages)
foreach(program z48plus teklo z48sim bootsim z48mb z48d z48report)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${program}.1.scd)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "\"$1\" < \"$2\" | \"$3\" -9n > \"$4\"" _ ${Z48_SCDOC} ${source} ${Z48_GZIP}
            ${page}
    DEPENDS ${source}
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND z48_man_pages ${page})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${z48_man_pages})
install(FILES ${z48_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
