# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of what the programs need beside their binaries, and the Debian package.
#
#   cmake --install build --prefix /tmp/x      # a staged tree
#   (cd build && cpack -G DEB)                 # z48plus_<version>_<arch>.deb
#
# The programs' own install rules (z48plus, teklo and Teklo's desktop entry and icon) live in
# their folders; this file adds the tools, the panel's data files, the copyright file, the udev
# rule example and the package settings.

include(GNUInstallDirs)

# The simulators train technicians without a controller on the bench (z48plus --demo looks for
# z48sim beside itself), and z48mb reads and writes the controller when a panel misbehaves.
foreach(tool z48sim bootsim z48mb z48d)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
if(TARGET z48mb)
  install(FILES ${PROJECT_SOURCE_DIR}/scripts/completion/z48mb
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

set(z48plus_source ${PROJECT_SOURCE_DIR}/src/apps/z48plus)
if(TARGET z48plus)
  install(FILES ${z48plus_source}/z48plus.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${z48plus_source}/icons/z48plus.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128)
    install(FILES ${z48plus_source}/icons/z48plus-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME z48plus.png)
  endforeach()
endif()

# Both help windows read the pages built into their programs; these copies are for reading them
# in a browser or printing them.
# The pages name their pictures images/<name>, as the programs' resources lay them out: each
# language's folder gets them there, so a page opened from any of them shows its pictures.
foreach(program z48plus teklo)
  if(TARGET ${program})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/apps/${program}/help/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus/${program}-help
            FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "images" EXCLUDE)
  endif()
endforeach()
if(TARGET z48plus)
  set(help_pictures ${PROJECT_SOURCE_DIR}/src/apps/z48plus/help/images/comparacao.png
                    ${PROJECT_SOURCE_DIR}/docs/images/history-window.png
                    ${PROJECT_SOURCE_DIR}/src/apps/z48plus/help/z48plus-line-window.png
                    ${PROJECT_SOURCE_DIR}/src/apps/z48plus/help/z48plus-lamps.png)
  foreach(folder "" en/ es/)
    install(FILES ${help_pictures}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus/z48plus-help/${folder}images)
  endforeach()
endif()

# Debian's place for the licence of a package, in its machine-readable format.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus)
# For the administrator to copy to /etc/udev/rules.d when ModemManager grabs the adapters (the
# help says when); not active by itself, as a real modem on the same chip would be ignored too.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/udev/60-z48plus-modemmanager.rules.example
        DESTINATION ${CMAKE_INSTALL_DATADIR}/z48plus/udev)

# Teklo's documentation and the ser2net example its flow from the office uses.
if(TARGET teklo)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/teklo.md ${PROJECT_SOURCE_DIR}/docs/teklo/ser2net-teklo.yaml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus/teklo)
endif()

# z48d, the fleet service: its systemd unit (installed disabled), its user, and the example
# configuration, dashboard, alert rules and broker ACL its documentation refers to. The
# maintainer scripts create the user and /etc/z48d/z48d.toml from the example.
set(z48d_source ${PROJECT_SOURCE_DIR}/src/apps/z48d)
if(TARGET z48d)
  install(FILES ${z48d_source}/z48d.service DESTINATION lib/systemd/system)
  install(FILES ${z48d_source}/z48d.sysusers DESTINATION lib/sysusers.d RENAME z48d.conf)
  install(FILES ${z48d_source}/z48d.toml ${PROJECT_SOURCE_DIR}/docs/fleet.md
                ${PROJECT_SOURCE_DIR}/docs/fleet/grafana-dashboard.json
                ${PROJECT_SOURCE_DIR}/docs/fleet/z48-alerts.yml
                ${PROJECT_SOURCE_DIR}/docs/fleet/alertmanager.yml
                ${PROJECT_SOURCE_DIR}/docs/fleet/z48.tmpl
                ${PROJECT_SOURCE_DIR}/docs/fleet/mosquitto-acl
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus/fleet)
  # The fleet centre and the site box's forwarder: examples to copy and fill in (nothing runs
  # by itself), and the alert rules in the form the centre's vmalert takes, made from the
  # Prometheus rules at build time.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/fleet/central ${PROJECT_SOURCE_DIR}/docs/fleet/site
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus/fleet)
  set(z48_vmalert_rules ${CMAKE_BINARY_DIR}/fleet/z48-alerts.vmalert.yml)
  add_custom_command(
    OUTPUT ${z48_vmalert_rules}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fleet
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/vmalert-rules ${PROJECT_SOURCE_DIR}/docs/fleet/z48-alerts.yml
            ${z48_vmalert_rules}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/fleet/z48-alerts.yml ${PROJECT_SOURCE_DIR}/scripts/vmalert-rules)
  add_custom_target(z48_vmalert_rules ALL DEPENDS ${z48_vmalert_rules})
  install(FILES ${z48_vmalert_rules} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/z48plus/fleet)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${z48d_source}/debian/postinst
       ${z48d_source}/debian/prerm ${z48d_source}/debian/postrm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

# --- Checks run with the other tests ---------------------------------------------------------
# The staged tree holds what a user needs, in the usual places, and the menu entries validate.
# (scripts/package does the same and more on the .deb itself.)
find_program(Z48_DESKTOP_FILE_VALIDATE desktop-file-validate)
set(z48_expected_files ${CMAKE_INSTALL_DATADIR}/doc/z48plus/copyright
    ${CMAKE_INSTALL_DATADIR}/z48plus/udev/60-z48plus-modemmanager.rules.example)
foreach(program z48plus teklo z48sim bootsim z48mb z48d)
  if(TARGET ${program})
    list(APPEND z48_expected_files ${CMAKE_INSTALL_BINDIR}/${program}
         ${CMAKE_INSTALL_MANDIR}/man1/${program}.1.gz)
  endif()
endforeach()
if(TARGET z48plus)
  list(APPEND z48_expected_files ${CMAKE_INSTALL_DATADIR}/applications/z48plus.desktop
       ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/z48plus.svg
       ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/z48plus.png
       ${CMAKE_INSTALL_DATADIR}/doc/z48plus/z48plus-help/z48plus.html)
endif()
if(TARGET teklo)
  list(APPEND z48_expected_files ${CMAKE_INSTALL_DATADIR}/applications/teklo.desktop
       ${CMAKE_INSTALL_DATADIR}/doc/z48plus/teklo/ser2net-teklo.yaml)
endif()
if(TARGET z48d)
  list(APPEND z48_expected_files lib/systemd/system/z48d.service
       ${CMAKE_INSTALL_DATADIR}/doc/z48plus/fleet/z48d.toml
       ${CMAKE_INSTALL_DATADIR}/doc/z48plus/fleet/alertmanager.yml
       ${CMAKE_INSTALL_DATADIR}/doc/z48plus/fleet/z48.tmpl)
endif()
if(z48_expected_files AND Z48_DESKTOP_FILE_VALIDATE)
  list(JOIN z48_expected_files " " z48_expected_text)
  add_test(NAME install_tree
           COMMAND bash -c [[
set -e
shopt -s nullglob
rm -rf "$1"
"$2" --install "$3" --prefix "$1" >/dev/null
cd "$1"
for f in $5; do test -e "$f" || { echo "not installed: $f"; exit 1; }; done
for entry in share/applications/*.desktop; do "$4" "$entry"; done
]] _ ${CMAKE_BINARY_DIR}/install-check ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${Z48_DESKTOP_FILE_VALIDATE} "${z48_expected_text}")
endif()

# --- Debian package -------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME z48plus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Example Automação Ltda.")
set(CPACK_PACKAGE_CONTACT "Suporte Example <suporte@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Remote panel and firmware loader for Z48Plus generator-set controllers")
# Wrapped for the control file, whose description lines should stay within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Z48Plus shows a live replica of a Z48Plus controller's front panel (LCD,"
       "LEDs, keypad and meters) over an RS-485 Modbus RTU line, reads and writes"
       "the controller's parameters and keeps a list of up to five generators."
       "Teklo sends a firmware image to the controller's boot loader."
       ""
       "z48sim and bootsim simulate the controller and its boot loader on a"
       "pseudo-terminal for training; z48mb, a Modbus master with mbpoll's"
       "command line, reads and writes coils and registers.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.com")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The about box opens its links through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# Dependencies follow from what the shipped programs really link (Qt Widgets, Gui and Core for
# both windows, Qt SerialPort for Teklo, libmodbus for z48sim, SQLite and QCustomPlot for the
# panel's history); dpkg-shlibdeps turns them into
# package names with the minimum versions of this build. Without it, the same list by hand.
find_program(Z48_DPKG_SHLIBDEPS dpkg-shlibdeps)
# Qt's own dialogs and buttons are shown in Portuguese from its translation files, which no
# library pulls in.
set(z48_translations_depends "qt6-translations-l10n")
if(Z48_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # CPack adds what dpkg-shlibdeps finds to this list.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${z48_translations_depends}")
else()
  set(z48_depends "libc6, libgcc-s1, libstdc++6, ${z48_translations_depends}")
  if(Z48_GUI)
    string(APPEND z48_depends ", libqt6core6, libqt6gui6, libqt6widgets6")
  endif()
  if(TARGET teklo)
    string(APPEND z48_depends ", libqt6serialport6")
  endif()
  if(TARGET z48sim)
    string(APPEND z48_depends ", libmodbus5")
  endif()
  if(TARGET z48plus)
    string(APPEND z48_depends ", libsqlite3-0, libqcustomplot2.1-qt6, libqt6printsupport6")
  endif()
  if(TARGET z48d)
    string(APPEND z48_depends ", libmosquitto1, libprometheus-cpp-core1.0"
           ", libprometheus-cpp-pull1.0, libtomlplusplus3")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${z48_depends}")
endif()

include(CPack)
