#!/usr/bin/env bash
# Takes screenshots of the main window in each of the ten languages under a
# virtual X server and writes them as docs/main-window-<language>.png (en, zh,
# zh-TW, fr, es, ru, ja, pt-BR, ko, pl; or into the folder given as the first
# argument). Installs what it needs (Debian 12: a virtual X server, the X window
# dump tools and the PNM tools) and builds first, as scripts/setup.sh does,
# which also installs the fonts the language files name.
# The program runs with private per-user folders, so nothing of the user's own
# settings is read or changed, and without a printer: start-up opens no port.
set -euo pipefail
cd "$(dirname "$0")/.."
out_dir=${1:-docs}

packages=(xvfb xauth x11-apps x11-utils netpbm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

./scripts/setup.sh
program="$(pwd)/${BUILD_DIR:-build}/bin/norvo-utility"
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs inside the virtual X server: starts the program with the language $2
# saved as the user's choice (French has no start-up switch), waits for its
# window and the end of its start-up steps, dumps the window (without the
# screen around it) into $3 and ends the program.
cat >"$work/shoot.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
program=$1 lcid=$2 png=$3 home=$4
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/norvo-utility" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[LanguageCollect]\nSettingLanagueId=%s\n' "$lcid" >"$XDG_CONFIG_HOME/norvo-utility/UtilityLanguage.ini"
unset NV_DEFAULT_PORT
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
  # The program's top-level window: the widest one of its class.
  window=$(xwininfo -root -tree | awk '/\("norvo-utility" "norvo-utility"\)/ {
      split($0, parts, "\\) +"); split(parts[2], size, "[x+]");
      if (size[1] > best) { best = size[1]; id = $1 } } END { print id }')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "The main window did not appear." >&2; exit 1; }
sleep 3  # the one-shot start-up steps run 0.5 s after the window exists
xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$png"
EOF
chmod +x "$work/shoot.sh"

for pair in en:1033 zh:2052 zh-TW:1028 fr:1036 es:1034 ru:1049 ja:1041 pt-BR:1046 ko:1042 pl:1045; do
  language=${pair%%:*} lcid=${pair#*:}
  home="$work/$language"
  mkdir -p "$home"
  xvfb-run -a -s "-screen 0 1600x1000x24" "$work/shoot.sh" "$program" "$lcid" "$out_dir/main-window-$language.png" "$home"
  echo "Wrote $out_dir/main-window-$language.png"
done
