# cmake -DPROGRAM=<updater> -DOUT=<header> -P WriteUpdaterDigest.cmake
# The digest of the updater built with the client, as the default of
# 服务/更新程序MD5. Rewritten only when it changes, so the client is not
# recompiled for nothing.
file(MD5 "${PROGRAM}" digest)
set(text "#pragma once\n// Generated at build time: md5Hex of the updater built with this client.\n#define QINGLAN_UPDATER_DIGEST \"${digest}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
