# Qt's and the standard library's headers parsed once for the whole build:
# every Qt library and Qt test reuses one precompiled header (a window file
# spends most of its compile time in them). ccache does not cache a compile
# that uses a precompiled header unless told to be sloppy about it, so a
# build through a compiler launcher (the team's shared cache) goes without.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(qinglan_pch_default OFF)
else()
  set(qinglan_pch_default ON)
endif()
option(QINGLAN_PCH "Precompile Qt's headers once and reuse them in every Qt target" ${qinglan_pch_default})

if(QINGLAN_PCH)
  add_library(qinglan_qt_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/qt_pch.cpp)
  target_link_libraries(qinglan_qt_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(qinglan_qt_pch PRIVATE
    <QApplication> <QImage> <QLabel> <QLineEdit> <QObject> <QPainter> <QPointer> <QPushButton> <QString>
    <QStringList> <QTimer> <QVBoxLayout> <QWidget>
    <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
endif()

# Gives a Qt target the shared precompiled header, when there is one. The
# header is only used with the macros and include folders it was made with
# (CMake turns a mismatch into an error), so the target sees Qt Widgets'.
function(qinglan_use_qt_pch target)
  if(QINGLAN_PCH)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_precompile_headers(${target} REUSE_FROM qinglan_qt_pch)
  endif()
endfunction()
