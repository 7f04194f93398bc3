# cmake --install: the programs in bin/, the resource pack and the zone's
# content in share/qinglan/, the desktop entry, the icons, the man pages and
# the practice zone's systemd user unit. An installed client finds its pack
# as ../share/qinglan beside bin/, so any prefix works.
include(GNUInstallDirs)

install(TARGETS qinglan qinglan-zone qinglan_updater_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The browser and sound plugins, which the client loads when first needed.
install(TARGETS qinglan_web_pages qinglan_sounds LIBRARY DESTINATION lib/qinglan)
# The publisher's signature of the client, which the zone publishes with it.
install(FILES ${CMAKE_BINARY_DIR}/bin/qinglan.sig DESTINATION ${CMAKE_INSTALL_DATADIR}/qinglan OPTIONAL)
# Generated into the build's run directory by the build.
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/资源 DESTINATION ${CMAKE_INSTALL_DATADIR}/qinglan)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/zone/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qinglan/zone-content)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/qinglan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(side IN ITEMS 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${side}x${side}/apps/qinglan.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/qinglan.6 ${PROJECT_SOURCE_DIR}/packaging/qinglan-zone.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The unit names the zone by its installed path, which is known only when
# installing (cmake --install --prefix, CPack's /usr).
install(CODE "
  set(QINGLAN_ZONE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qinglan-zone\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/qinglan-zone.service.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/qinglan-zone.service\" @ONLY)")
# systemd looks in <prefix>/lib/systemd/user for /usr and /usr/local alike.
install(FILES ${CMAKE_BINARY_DIR}/packaging/qinglan-zone.service DESTINATION lib/systemd/user)
