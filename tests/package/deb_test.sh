#!/usr/bin/env bash
# What a player installs: the .deb goes in with the system's package tool
# (its declared dependencies must resolve), the installed practice zone and
# client start from /usr/bin on a virtual X screen until the login window
# shows the zone's state, and the package is removed again.
#
#   deb_test.sh PACKAGE.deb      (root or sudo; a qinglan package already
#                                 installed is left alone and fails the test)
# QINGLAN_XVFB_FIRST: the first X display number to try (default 99).
set -euo pipefail
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if dpkg-query -W -f='${Status}' qinglan 2>/dev/null | grep -q 'ok installed'; then
  echo "deb_test: a qinglan package is installed already; remove it first" >&2
  exit 1
fi

tmp="$(mktemp -d)"
zone=""
installed=""
cleanup() {
  [[ -n "$zone" ]] && { kill "$zone" 2>/dev/null || true; wait "$zone" 2>/dev/null || true; }
  [[ -n "$installed" ]] && $sudo apt-get remove -y -qq --purge qinglan >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT

# No index refresh: every dependency must come from what the machine has or
# its configured sources already list.
if ! $sudo apt-get install -y -qq --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1; then
  cat "$tmp/apt.log" >&2
  echo "deb_test: FAILED: apt-get cannot install the package" >&2
  exit 1
fi
installed=1
for program in /usr/bin/qinglan /usr/bin/qinglan-zone /usr/bin/更新程序; do
  [[ -x "$program" ]] || { echo "deb_test: FAILED: $program is not installed" >&2; exit 1; }
done

mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
clean=(env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
       XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" QTWEBENGINE_DISABLE_SANDBOX=1)

# The log exists before the fork: the child opens it later than the first read may come.
: >"$tmp/zone.log"
"${clean[@]}" /usr/bin/qinglan-zone --http 127.0.0.1:0 --game 127.0.0.1:0 --tick 3600 2>"$tmp/zone.log" &
zone=$!
web=""
deadline=$((SECONDS + 30))
while [[ -z "$web" && $SECONDS -lt $deadline ]] && kill -0 "$zone" 2>/dev/null; do
  web="$(sed -n 's/.*web \(http:\/\/[0-9.]*:[0-9]*\).*/\1/p' "$tmp/zone.log" || true)"
  [[ -n "$web" ]] || sleep 0.1
done
if [[ -z "$web" ]]; then
  cat "$tmp/zone.log" >&2
  echo "deb_test: FAILED: the installed zone does not start" >&2
  exit 1
fi

# The first start writes 配置.ini with the default hosts; the second, pointed
# at this zone, waits for the zone check and reports what the window shows.
client() {  # client PROBE: the installed client on a virtual X screen of its own
  xvfb-run -a -n "${QINGLAN_XVFB_FIRST:-99}" -s "-screen 0 1024x768x24" \
    bash -c 'exec env -i DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" "$@"' _ "${clean[@]:2}" \
    QINGLAN_LOGIN_PROBE="$1" timeout 60 /usr/bin/qinglan
}
client 1 >"$tmp/first.log" 2>&1 || true
settings="$tmp/config/qinglan/配置.ini"
if [[ ! -s "$settings" ]]; then
  cat "$tmp/first.log" >&2
  echo "deb_test: FAILED: the installed client wrote no 配置.ini" >&2
  exit 1
fi
sed -i "s|http://127.0.0.1:8087|$web|g" "$settings"
client zone >"$tmp/second.log" 2>&1 || true
if ! grep -qx 'zone: connected' "$tmp/second.log"; then
  cat "$tmp/first.log" "$tmp/second.log" "$tmp/zone.log" >&2
  echo "deb_test: FAILED: the installed client does not show the installed zone as connected" >&2
  exit 1
fi

kill "$zone" 2>/dev/null || true
wait "$zone" 2>/dev/null || true
zone=""
$sudo apt-get remove -y -qq --purge qinglan >/dev/null
installed=""
if [[ -e /usr/bin/qinglan || -e /usr/share/qinglan ]]; then
  echo "deb_test: FAILED: files are left after removing the package" >&2
  exit 1
fi
echo "deb_test: installed, the client showed the zone connected, removed"
