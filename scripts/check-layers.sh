#!/usr/bin/env bash
# Logic layers never include widget headers: only ui/ folders and the GUI
# subsystems may.
set -euo pipefail
cd "$(dirname "$0")/.."
logic_dirs=(src/platform src/core src/printer_io src/models src/downloads sim)
hits=$(grep -rn --include='*.h' --include='*.cpp' -E '#include\s*<(QtWidgets/|Q(Widget|Dialog|MainWindow|ComboBox|Label|PushButton|LineEdit|CheckBox|MessageBox|Application|Frame|TabWidget)\b)' \
         "${logic_dirs[@]}" 2>/dev/null | grep -v '/ui/' || true)
if [ -n "$hits" ]; then
  echo "Widget headers in logic layers:"
  echo "$hits"
  exit 1
fi
echo "Layer check passed."
