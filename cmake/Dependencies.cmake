find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(RapidJSON QUIET)

# Standalone Asio and RapidJSON are header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(qinglan_headers INTERFACE)
target_include_directories(qinglan_headers SYSTEM INTERFACE ${ASIO_INCLUDE_DIR} ${RAPIDJSON_INCLUDE_DIR})
target_compile_definitions(qinglan_headers INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

if(QINGLAN_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QINGLAN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Web access (libcurl), the machine code's CRC-32 (zlib), and cpp-httplib for
# loopback web servers in tests and the practice zone.
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)

# The client's windows. Found once here so every folder sees the same targets.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Multimedia WebEngineWidgets WebEngineQuick Test)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
