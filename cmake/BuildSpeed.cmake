# SPDX-License-Identifier: GPL-3.0-or-later
# What keeps the build short on a small machine without changing what is built: precompiled
# third-party headers for targets with many translation units, and lld where it is installed.
option(Z48_PCH "Precompile Qt's widget headers for window libraries with several sources" ON)
option(Z48_LLD "Link with lld when the compiler can (about half of ld.bfd's time)" ON)

if(Z48_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" Z48_HAVE_LLD)
  if(Z48_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# ccache only caches a compile that reads a precompiled header when told that the header's
# macros and __TIME__ need not be hashed; without that it compiles every such file uncached.
if(Z48_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                                  ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# A precompiled header costs about three translation units' worth of parsing to make: below
# that a target compiles faster without one.
set(Z48_PCH_MIN_SOURCES 4)

function(z48_count_cxx_sources target out)
  get_target_property(srcs ${target} SOURCES)
  set(n 0)
  foreach(src ${srcs})
    if(src MATCHES "\\.cpp$")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# No precompiled GoogleTest header: GCC 12 then reports its false -Warray-bounds inside
# std::string (system headers read from a precompiled header lose their exemption).

# Qt's widget headers are about two seconds in every file of a window library (and its moc file).
function(z48_pch_qt target)
  if(NOT Z48_PCH)
    return()
  endif()
  z48_count_cxx_sources(${target} n)
  if(n GREATER_EQUAL Z48_PCH_MIN_SOURCES)
    target_precompile_headers(${target} PRIVATE <QtCore/QObject> <QtCore/QString> <QtWidgets/QWidget>)
  endif()
endfunction()
