# SPDX-License-Identifier: GPL-3.0-or-later
# The panel links QCustomPlot's Qt 6 build and nothing of Qt 5 (Debian's -dev package holds both
# builds and the Qt 5 headers). Run as: cmake -DBINARY=<program> -P no_qt5_check.cmake
execute_process(COMMAND readelf -d ${BINARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${BINARY}")
endif()
if(NOT dynamic MATCHES "libQCustomPlotQt6\\.so")
  message(FATAL_ERROR "${BINARY} does not link libQCustomPlotQt6")
endif()
if(dynamic MATCHES "libQt5|libQCustomPlot\\.so")
  message(FATAL_ERROR "${BINARY} links a Qt 5 library:\n${dynamic}")
endif()
