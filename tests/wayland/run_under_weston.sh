#!/usr/bin/env bash
# Runs the start-up, login and game-screen test programs as a native Wayland
# client (QT_QPA_PLATFORM=wayland) under a headless weston of their own.
# Usage: run_under_weston.sh BUILD_DIR
set -euo pipefail
build="$1"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
socket=qinglan-test
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
finish() {
  kill "$weston" 2>/dev/null || true
  wait "$weston" 2>/dev/null || true
  rm -rf "$runtime"
}
trap finish EXIT

# The compositor is up once its socket exists; ten seconds at most.
deadline=$((SECONDS + 10))
until [ -S "$runtime/$socket" ]; do
  if ((SECONDS >= deadline)) || ! kill -0 "$weston" 2>/dev/null; then
    echo "wayland: weston did not start" >&2
    cat "$runtime/weston.log" >&2
    exit 1
  fi
  sleep 0.1
done

export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
export QTWEBENGINE_DISABLE_SANDBOX=1
# The headless compositor has no seat, and Qt 6.4's Wayland text input then
# dereferences the missing input device as an edit box takes the focus. A
# desktop always has a seat; here the text input is left out.
export QT_IM_MODULE=none
failed=0
run() {  # run PROGRAM [GTEST_FILTER]
  local filter="${2:-*}"
  if ! "$build/tests/$1" --gtest_filter="$filter" --gtest_brief=1 >"$runtime/$1.log" 2>&1; then
    echo "wayland: $1 failed" >&2
    tail -n 40 "$runtime/$1.log" >&2
    failed=1
  else
    echo "wayland: $1 passed ($(grep -o '[0-9]* tests\?' "$runtime/$1.log" | tail -n 1))"
  fi
}
run startup_tests
run app_tests
run login_tests
run login_zone_tests
run app_character_tests
run shell_tests
run app_zone_tests 'GameScreenAgainstTheZone.*:CharacterCreationAgainstTheZone.*:BagAgainstTheZone.*'
exit "$failed"
