# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogs: translations/<catalog>_<code>.ts (Qt Linguist), built to .qm by
# lrelease and embedded in the library that shows the texts under :/i18n/. Portuguese is the
# source language and has no catalog. `cmake --build build --target update_translations`
# brings the .ts files up to date with the sources (lupdate); the test
# translations_<catalog>_complete fails while an entry is unfinished or no longer in the sources.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(Z48_LANGUAGES en es)
# Z48_TEXT and Z48_NOOP (common/text.h) are the Qt-free libraries' QT_TRANSLATE_NOOP. No line
# numbers in the files, so a change of code elsewhere in a file leaves them alone; a text no
# longer in the sources leaves its catalog (the completeness test finds it otherwise).
# The completeness test reads the sources the same way but keeps what they lost, to report it.
set(Z48_LUPDATE_READ_OPTIONS -locations none -no-ui-lines
    -tr-function-alias QT_TRANSLATE_NOOP+=Z48_TEXT,QT_TRANSLATE_NOOP+=Z48_NOOP)
set(Z48_LUPDATE_OPTIONS ${Z48_LUPDATE_READ_OPTIONS} -no-obsolete)

# z48_catalog(<target> <catalog> DIRS <folders under src/> [FILES <files under src/>])
function(z48_catalog target catalog)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp
         ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  list(SORT sources)
  set(ts_files)
  foreach(lang IN LISTS Z48_LANGUAGES)
    list(APPEND ts_files ${PROJECT_SOURCE_DIR}/translations/${catalog}_${lang}.ts)
  endforeach()
  qt_add_translations(${target} TS_FILES ${ts_files} SOURCES ${sources}
                      INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src
                      LUPDATE_OPTIONS ${Z48_LUPDATE_OPTIONS}
                      LRELEASE_OPTIONS -silent
                      RESOURCE_PREFIX /i18n)
  set(list_file ${CMAKE_BINARY_DIR}/translations/${catalog}.sources)
  list(JOIN sources "\n" lines)
  file(WRITE ${list_file} "${lines}\n")
  add_test(NAME translations_${catalog}_complete
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-translations
                   $<TARGET_FILE:Qt6::lupdate> ${list_file} ${ts_files}
                   -- ${Z48_LUPDATE_READ_OPTIONS} -I ${PROJECT_SOURCE_DIR}/src)
  set_tests_properties(translations_${catalog}_complete PROPERTIES LABELS translations)
endfunction()
