#!/usr/bin/env bash
# Builds the project and runs the stand-in print dialog: by default the image shift pane on a
# sample PPD, with a user's script, and a picture of the pane. Any arguments replace the defaults
# (see docs/pdehost.md); relative paths in them are taken from the folder it is called from.
set -euo pipefail

# Without arguments: the image shift pane's sample, paths from the repository root.
defaults=(--bundle build/normal/Bundles/ImageShift.plugin --ppd samples/ImageShift.ppd
          --script samples/ImageShift.script --settings build/ImageShift-settings.plist
          --render build/ImageShift.png)

# Help at once, with nothing installed or built (and no command but the shell's own).
for arg in "$@"; do
  if [ "$arg" = --help ] || [ "$arg" = -h ]; then
    printf '%s\n' "usage: scripts/run.sh [PDEHOST OPTIONS]" "" \
      "Installs the Debian packages the project needs (those missing), builds the stand-in print" \
      "dialog pdehost and the pane bundles in build/normal, and runs pdehost with the options given" \
      "(docs/pdehost.md describes them). Relative paths are taken from the current folder." \
      "Without options it runs the image shift pane's sample:"
    printf '  %s %s\n' "${defaults[@]}"
    exit 0
  fi
done

# The caller's relative paths, made absolute before the script changes folder; an empty value (no
# picture, a scratch settings file), - (the script on standard input) and absolute paths stay as given.
args=()
while [ $# -gt 0 ]; do
  args+=("$1")
  case "$1" in
    --bundle | --ppd | --settings | --server | --script | --render)
      if [ $# -gt 1 ]; then
        shift
        case "$1" in
          "" | /* | -) args+=("$1") ;;
          *) args+=("$PWD/$1") ;;
        esac
      fi
      ;;
  esac
  shift
done

cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$(nproc)" --target pdehost image_shift_pde booklet_pde huevanta_pde printer_info_pde

if [ ${#args[@]} -eq 0 ]; then
  args=("${defaults[@]}")
fi
exec build/normal/Host/pdehost "${args[@]}"
