# scripts/package: a .deb of what cmake/Install.cmake installs, under /usr.
# The dependencies are Debian's runtime packages: the libraries the three
# programs and the two plugins link (scripts/package checks the list against
# dpkg-shlibdeps; the web-page plugin links Qt WebEngine Quick for the one
# call that shares the windows' OpenGL context with the browser),
# the GStreamer plugins that decode the MP3 sounds, and the CJK font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qinglan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "青岚录")
set(CPACK_PACKAGE_CONTACT "青岚录 maintainers <qinglan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "青岚录, an online idle role-playing game, with its practice zone")
set(CPACK_PACKAGE_DESCRIPTION "The desktop client of 青岚录, an online idle role-playing game about \
cultivating immortality, and qinglan-zone, a small practice zone (game server and web side) with a \
systemd user unit, so a small group can leave a zone running on one machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)  # the client knows the updater by its digest
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(QINGLAN_DEB_DEPENDS
    "libc6 (>= 2.34)"
    "libstdc++6 (>= 12)"
    "libgcc-s1 (>= 3.0)"
    "libqt6core6 (>= 6.4)"
    "libqt6gui6 (>= 6.4)"
    "libqt6widgets6 (>= 6.4)"
    "libqt6multimedia6 (>= 6.4)"
    "libqt6webenginecore6 (>= 6.4)"
    "libqt6webenginecore6-bin (>= 6.4)"
    "libqt6webenginewidgets6 (>= 6.4)"
    "libqt6webenginequick6 (>= 6.4)"
    "libcurl4 (>= 7.16.2)"
    "libssl3 (>= 3.0.0)"
    "zlib1g (>= 1:1.1.4)"
    "libpng16-16 (>= 1.6.2)"
    "libjpeg62-turbo (>= 1.3.1)"
    "libxcb1"
    "libsqlite3-0 (>= 3.20.0)"
    "libcpp-httplib0.11"
    "gstreamer1.0-plugins-good"
    "fonts-noto-cjk")
list(JOIN QINGLAN_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# A Wayland desktop runs the client natively with it; without, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
