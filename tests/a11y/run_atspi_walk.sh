#!/usr/bin/env bash
# Starts the client under a virtual X screen with the accessibility bus of a
# session of its own, and walks its login window over AT-SPI
# (atspi_walk.py). Usage: run_atspi_walk.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bin="$(cd "$1" && pwd)/bin"
if [[ -z "${QINGLAN_ATSPI_INNER:-}" ]]; then
  exec env QINGLAN_ATSPI_INNER=1 xvfb-run -a dbus-run-session -- "$0" "$@"
fi
run="$(mktemp -d)"
chmod 700 "$run"
ln -s "$bin/资源" "$run/资源"
client=""
finish() {
  [[ -n "$client" ]] && { kill "$client" 2>/dev/null || true; wait "$client" 2>/dev/null || true; }
  rm -rf "$run"
}
trap finish EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately &
# The client finds the accessibility bus through org.a11y.Bus at its start:
# it waits until that name has an owner, ten seconds at most.
deadline=$((SECONDS + 10))
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
  if ((SECONDS >= deadline)); then
    echo "atspi: the accessibility bus did not start" >&2
    exit 1
  fi
  sleep 0.1
done
# On the virtual X screen: the offscreen platform the other tests use has
# no accessibility bridge.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 XDG_RUNTIME_DIR="$run" QTWEBENGINE_DISABLE_SANDBOX=1
"$bin/qinglan" --run-dir "$run" >"$run/client.log" 2>&1 &
client=$!
if ! /usr/bin/python3 "$here/atspi_walk.py" 60; then
  tail -n 20 "$run/client.log" >&2
  exit 1
fi
