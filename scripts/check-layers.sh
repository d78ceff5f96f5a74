#!/usr/bin/env bash
# The include half of the layer check (CMake checks the links when it
# configures): every file under the table's folders belongs to a library of the
# layer table in docs/architecture.md, includes only headers of its own library
# and of the libraries that library may use (directly or through them), and a
# file of a logic library includes no Qt Widgets header and lies in no ui/
# folder. The folders stack like the libraries: an outer folder (one inside no
# other library's folder, with the libraries nested in it) sits on the layer of
# its first row, and no file includes a header of an outer folder on a higher
# layer than its own. Logic code is handed what it uses: a file of a logic
# library does not call Context() unless scripts/context-allowlist.txt of the
# tree lists it (a file or a folder, each with its reason), and an entry that
# no longer calls it must leave the list. Logic code tells the user through the
# core::Prompts it is handed or returns a core::Outcome: no file of a logic
# library but the dialog facade's own includes platform/Dialogs.h or calls the
# facade's boxes. Each finding names the file, the line and the include or the
# call.
#
#   scripts/check-layers.sh [tree]    (tree: this repository by default)
#
# Needs bash, coreutils, grep, sed, awk and cmake (which reads the table).
set -euo pipefail
shopt -s globstar nullglob
here=$(cd "$(dirname "$0")/.." && pwd)
cd "${1:-$here}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line a library: name kind folder uses ("-" or comma-separated).
cmake -DNV_LAYER_TABLE="$PWD/docs/architecture.md" -P "$here/cmake/PrintLayerTable.cmake" |
  sed 's/^-- //' > "$work/table"

files=()
while read -r top; do
  files+=("$top"/**/*.h "$top"/**/*.cpp)
done < <(cut -d' ' -f3 "$work/table" | cut -d/ -f1 | sort -u)
printf '%s\n' "${files[@]}" > "$work/files"
if [ ${#files[@]} -gt 0 ]; then
  grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${files[@]}" > "$work/includes" || true
else
  : > "$work/includes"
fi

# The lines of the tree's files that match Pattern outside line comments, into File.
calls_of() {
  if [ ${#files[@]} -gt 0 ]; then
    grep -nHE "$1" "${files[@]}" | grep -vE '^[^:]*:[0-9]+:[[:space:]]*//' > "$2" || true
  else
    : > "$2"
  fi
}
# Calls of the application context, and of the dialog facade's boxes and questions.
calls_of '(^|[^A-Za-z0-9_])Context\(\)' "$work/contexts"
calls_of 'platform::(ShowMessage|ShowMessageForm|AskInput|ChooseFiles|ChooseFile|ShowError|ShowInfo|ShowPlain|ConfirmOkCancel)[[:space:]]*\(' \
  "$work/dialogs"
# The logic files that may still call Context(): "path-or-folder  reason" lines.
allowlist=scripts/context-allowlist.txt
if [ -f "$allowlist" ]; then grep -vE '^[[:space:]]*(#|$)' "$allowlist" | awk '{print $1}' > "$work/allowed"; else : > "$work/allowed"; fi

# Qt Widgets headers: the installed module's (minus the few names that only
# forward to Qt GUI or Qt Core), and the common ones where Qt is not installed.
qt_widgets=${NV_QT_WIDGETS_DIR:-}
if [ -z "$qt_widgets" ]; then
  for qt_widgets in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do break; done
fi
names_in() { local entry; for entry in "$1"/*; do echo "${entry##*/}"; done; }
{
  printf '%s\n' QApplication QWidget QDialog QMainWindow QFrame QLabel QPushButton QToolButton QAbstractButton \
    QCheckBox QRadioButton QComboBox QLineEdit QTextEdit QPlainTextEdit QSpinBox QGroupBox QTabWidget \
    QStackedWidget QProgressBar QToolBar QMessageBox QInputDialog QFileDialog QLayout QBoxLayout QVBoxLayout \
    QHBoxLayout QGridLayout QFormLayout QAbstractItemView QListWidget QTableWidget QTreeWidget QScrollArea
  if [ -n "$qt_widgets" ] && [ -d "$qt_widgets" ]; then
    comm -23 <(names_in "$qt_widgets" | sort) <({ names_in "$qt_widgets/../QtGui"; names_in "$qt_widgets/../QtCore"; } | sort)
  fi
} > "$work/widget-headers"

awk -f - part=table "$work/table" part=files "$work/files" part=widgets "$work/widget-headers" \
  part=includes "$work/includes" part=allowed "$work/allowed" part=contexts "$work/contexts" \
  part=dialogs "$work/dialogs" <<'AWK'
function owner(path,   i, best) {
  if (path in owners) return owners[path]
  best = ""
  for (i = 1; i <= libraries; i++)
    if (index(path, folder[lib[i]]) == 1 && length(folder[lib[i]]) > length(folder[best])) best = lib[i]
  owners[path] = best
  return best
}
function normalize(path,   n, parts, kept, k, i, out) {
  n = split(path, parts, "/")
  k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (k > 0) k--; continue }
    kept[++k] = parts[i]
  }
  out = ""
  for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") kept[i]
  return out
}
# The outermost library folder that holds the library's folder.
function outer(name,   i, best) {
  if (name in outers) return outers[name]
  best = folder[name]
  for (i = 1; i <= libraries; i++)
    if (index(folder[name], folder[lib[i]]) == 1 && length(folder[lib[i]]) < length(best)) best = folder[lib[i]]
  outers[name] = best
  return best
}
# An outer folder's layer: the row of its first library.
function layer(outerFolder,   i) {
  if (outerFolder in layers) return layers[outerFolder]
  for (i = 1; i <= libraries; i++)
    if (index(folder[lib[i]], outerFolder) == 1) break
  layers[outerFolder] = i
  return i
}
function directory(path) { sub(/\/[^\/]*$/, "", path); return path }
function top(path) { sub(/\/.*$/, "", path); return path }
function problem(text) { print text; problems++ }

part == "table" {
  lib[++libraries] = $1
  kind[$1] = $2
  folder[$1] = $3
  uses[$1] = $4 == "-" ? "nothing" : $4
  n = split($4 == "-" ? "" : $4, used, ",")
  # Rows run bottom-up, so the libraries a used one may use are known already.
  for (i = 1; i <= n; i++) {
    may[$1, used[i]] = 1
    for (j = 1; j < libraries; j++) if ((used[i], lib[j]) in may) may[$1, lib[j]] = 1
  }
  next
}
part == "files" {
  exists[$0] = 1
  checked++
  o = owner($0)
  if (o == "") problem($0 ": in no library of the layer table")
  else if (kind[o] == "logic" && ("/" substr($0, length(folder[o]) + 1)) ~ /\/ui\//)
    problem($0 ": a ui/ folder inside " o ", a logic library; widgets belong to a widget library's row")
  next
}
part == "widgets" { widget[$0] = 1; next }
part == "includes" {
  colon = index($0, ":"); path = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
  if (!match(text, /include[ \t]*("[^"]*"|<[^>]*>)/)) next
  written = substr(text, RSTART, RLENGTH)
  sub(/^include[ \t]*/, "", written)
  name = substr(written, 2, length(written) - 2)
  includes++

  target = ""
  if (substr(written, 1, 1) == "\"" && (normalize(directory(path) "/" name) in exists))
    target = normalize(directory(path) "/" name)
  else if (normalize(top(path) "/" name) in exists)
    target = normalize(top(path) "/" name)

  from = owner(path)
  if (from == "") next
  if (name == "platform/Dialogs.h" && kind[from] == "logic" && from != owner("src/platform/Dialogs.h"))
    problem(path ":" line ": includes " written " in " from ", a logic library: tell the user through the core::Prompts it is handed or return a core::Outcome")
  if (target != "") {
    to = owner(target)
    if (to != "" && to != from && !((from, to) in may))
      problem(path ":" line ": includes " written " of " to ", which " from " may not use (it may use " uses[from] ")")
    else if (to != "" && layer(outer(to)) > layer(outer(from)))
      problem(path ":" line ": includes " written " of the folder " outer(to) ", on a higher layer than the folder " \
              outer(from) " (the folders stack in the order of their first rows)")
  } else if (kind[from] == "logic" && (name in widget || name ~ /^QtWidgets(\/|$)/)) {
    problem(path ":" line ": includes the Qt Widgets header " written " in " from ", a logic library")
  }
}
part == "allowed" { allowed[++allowedCount] = $0; next }
part == "contexts" {
  colon = index($0, ":"); path = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  line = substr(rest, 1, index(rest, ":") - 1)
  from = owner(path)
  if (from == "" || kind[from] != "logic") next
  for (i = 1; i <= allowedCount; i++) if (index(path, allowed[i]) == 1) { allowedUsed[i] = 1; next }
  problem(path ":" line ": calls Context() in " from ", a logic library: hand the code what it uses")
}
part == "dialogs" {
  colon = index($0, ":"); path = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  line = substr(rest, 1, index(rest, ":") - 1)
  from = owner(path)
  if (from == "" || kind[from] != "logic" || from == owner("src/platform/Dialogs.h")) next
  problem(path ":" line ": shows a box through the dialog facade in " from ", a logic library: tell the user through the core::Prompts it is handed or return a core::Outcome")
}
END {
  for (i = 1; i <= allowedCount; i++)
    if (!(i in allowedUsed))
      problem("scripts/context-allowlist.txt: " allowed[i] " calls Context() no more; take it off the list")
  if (problems > 0) {
    print "Layer check failed: " problems " finding(s) against the layer table of docs/architecture.md."
    exit 1
  }
  print "Layer check passed: " checked " files, " includes " includes."
}
AWK
