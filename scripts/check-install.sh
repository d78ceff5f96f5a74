#!/usr/bin/env bash
# Builds the Debian package from an already built tree (the first argument, or
# build/), unpacks it into a temporary root and starts the unpacked program once,
# offscreen and with private per-user folders. The program must find its shipped
# files under usr/share/norvo-utility/: its start-up records name the model its
# catalogue selects first. The program is ended afterwards and the temporary
# root removed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

if ! (cd "$build_dir" && cpack -G DEB -B "$work/package" >"$work/cpack.log"); then
  cat "$work/cpack.log" >&2
  fail "cpack failed"
fi
deb=$(find "$work/package" -maxdepth 1 -name 'norvo-utility_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no package was made"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 zlib1g libdeflate0 libpng16-16 libjpeg62-turbo openssl fonts-noto-core fonts-noto-cjk; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/norvo-utility usr/share/norvo-utility/UtilityLanguage_1033.ini \
            usr/share/norvo-utility/ModelCatalog.ini usr/share/applications/norvo-utility.desktop \
            usr/share/icons/hicolor/scalable/apps/norvo-utility.svg; do
  [ -e "$root/$file" ] || fail "the package lacks $file"
done

home="$work/home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
records="$home/config/norvo-utility/PrtInfo.ini"
env -u NV_DEFAULT_PORT QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" "$root/usr/bin/norvo-utility" \
  >"$work/program.log" 2>&1 &
pid=$!
# The records are written half a second after the window appears.
for _ in $(seq 300); do
  grep -Eq '^PrinterName=[^[:space:]]' "$records" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the installed program ended early"; }
  sleep 0.1
done
if ! grep -Eq '^PrinterName=[^[:space:]]' "$records" 2>/dev/null; then
  cat "$work/program.log" >&2
  fail "the installed program wrote no start-up records naming a model"
fi
echo "check-install: $(basename "$deb") installs and starts"
