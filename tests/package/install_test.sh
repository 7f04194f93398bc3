#!/usr/bin/env bash
# Installs the build tree into a temporary root, as the .deb lays it out under
# /usr, starts the installed practice zone and client offscreen with the XDG
# folders in a temporary home, and checks that the client reaches the login
# window with the pack loaded, connects to the zone, and writes nothing but
# its XDG folders.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
zone=""
cleanup() {
  [[ -n "$zone" ]] && { kill "$zone" 2>/dev/null || true; wait "$zone" 2>/dev/null || true; }
  rm -rf "$tmp"
}
trap cleanup EXIT
passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what" >&2; fi
}

root="$tmp/root"
usr="$root/usr"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

for f in bin/qinglan bin/qinglan-zone bin/更新程序; do check "$f is a program" test -x "$usr/$f"; done
for f in share/applications/qinglan.desktop share/man/man6/qinglan.6 share/man/man6/qinglan-zone.6 \
         lib/systemd/user/qinglan-zone.service share/qinglan/资源/界面/图标.png share/qinglan/zone-content/zones.json; do
  check "$f is installed" test -s "$usr/$f"
done
for side in 16 22 24 32 48 64 128 256; do
  check "icon ${side}x${side}" test -s "$usr/share/icons/hicolor/${side}x${side}/apps/qinglan.png"
done
desktop="$usr/share/applications/qinglan.desktop"
check "desktop entry names 青岚录" grep -qx 'Name=青岚录' "$desktop"
check "desktop entry has an English name" grep -q '^Name\[en\]=' "$desktop"
check "desktop entry is a game" grep -qE '^Categories=(.*;)?Game;' "$desktop"
check "desktop entry icon" grep -qx 'Icon=qinglan' "$desktop"
check "desktop entry program" grep -qx 'Exec=qinglan' "$desktop"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate" desktop-file-validate "$desktop"
fi
check "zone unit runs the installed zone" grep -qx 'ExecStart=/usr/bin/qinglan-zone' "$usr/lib/systemd/user/qinglan-zone.service"
# The client accepts the updater installed with it.
digest="$(sed -n 's/.*QINGLAN_UPDATER_DIGEST "\(.*\)"/\1/p' "$build/src/app/generated/updater_digest.h")"
check "installed updater is the one the client knows" test "$(md5sum < "$usr/bin/更新程序" | cut -d' ' -f1)" = "$digest"
check "qinglan --help without a display" bash -c 'env -u DISPLAY -u QT_QPA_PLATFORM "$1" --help | grep -q -- --run-dir' _ "$usr/bin/qinglan"
check "qinglan-zone --help" bash -c '"$1" --help | grep -q -- --client' _ "$usr/bin/qinglan-zone"

home="$tmp/home"
mkdir -p "$home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
# The installed programs run in a clean environment with the temporary XDG folders.
clean=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
       XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen
       QTWEBENGINE_DISABLE_SANDBOX=1)
touch "$tmp/before"
sleep 0.01  # time stamps after the marker differ from it

# The installed zone with its installed content, publishing the client beside it.
# The log exists before the fork: the child opens it later than the first read may come.
: >"$tmp/zone.log"
"${clean[@]}" "$usr/bin/qinglan-zone" --http 127.0.0.1:0 --game 127.0.0.1:0 --data "$tmp/data/qinglan-zone" --tick 3600 \
  2>"$tmp/zone.log" &
zone=$!
web=""
for _ in $(seq 300); do
  web="$(sed -n 's/.*web \(http:\/\/[0-9.]*:[0-9]*\).*/\1/p' "$tmp/zone.log" || true)"
  [[ -n "$web" ]] && break
  kill -0 "$zone" 2>/dev/null || break
  sleep 0.1
done
check "the installed zone starts" test -n "$web"
check "the zone reads its installed content" grep -q "content /usr/share/qinglan/zone-content\|content $usr/share/qinglan/zone-content" "$tmp/zone.log"

# First start: the login window with the pack from share/qinglan, 配置.ini
# created with defaults under the XDG config folder.
first="$("${clean[@]}" QINGLAN_LOGIN_PROBE=1 timeout 60 "$usr/bin/qinglan" 2>&1 || true)"
check "first start reaches the login window" grep -q '^login window shown$' <<<"$first"
check "first start loads the installed pack" grep -qx "pack: $usr/share/qinglan/资源" <<<"$first"
settings="$tmp/config/qinglan/配置.ini"
check "配置.ini is written under XDG_CONFIG_HOME" test -s "$settings"
check "配置.ini holds the default hosts" grep -q 'http://127.0.0.1:8087' "$settings"
check "battle records have their folder under XDG_DATA_HOME" test -d "$tmp/data/qinglan/资源/数据/战斗记录"

# Pointed at the zone, it passes the zone's check and connects.
sed -i "s|http://127.0.0.1:8087|$web|g" "$settings"
second="$("${clean[@]}" QINGLAN_LOGIN_PROBE=zone timeout 60 "$usr/bin/qinglan" 2>&1 || true)"
check "the installed client connects to the zone" grep -qx 'zone: connected' <<<"$second"

kill "$zone" 2>/dev/null || true
wait "$zone" 2>/dev/null || true
zone=""
check "nothing written inside the installation" test -z "$(find "$root" -newer "$tmp/before" -print -quit)"
check "nothing written in the home folder outside XDG" test -z "$(find "$home" -mindepth 1 -print -quit)"

if (( failed > 0 )); then
  echo "--- first start"; echo "$first"; echo "--- second start"; echo "$second"; echo "--- zone"; cat "$tmp/zone.log"
fi
echo "$passed passed, $failed failed"
(( failed == 0 ))
