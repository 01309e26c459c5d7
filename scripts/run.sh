#!/usr/bin/env bash
# Builds the project and runs the stand-in print dialog: by default the image shift pane on a
# sample PPD, with a user's script, and a picture of the pane. Any arguments replace the defaults
# (see docs/pdehost.md); relative paths in them are taken from the folder it is called from.
set -euo pipefail

# Without arguments: the image shift pane's sample, paths from the repository root.
defaults=(--bundle build/normal/Bundles/ImageShift.plugin --ppd samples/ImageShift.ppd
          --script samples/ImageShift.script --settings build/ImageShift-settings.plist
          --render build/ImageShift.png)

# The options as pdehost reads them: --help, -h and --keep-ticket stand alone, every other option takes
# the next argument as its value. Help is given at once, with nothing installed or built (and no command
# but the shell's own). The caller's relative paths are made absolute before the script changes folder;
# an empty value (no picture, a scratch settings file), - (the script on standard input) and absolute
# paths stay as given.
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --help | -h)
      printf '%s\n' "usage: scripts/run.sh [PDEHOST OPTIONS]" "" \
        "Installs the Debian packages the project needs (those missing), builds the stand-in print" \
        "dialog pdehost and the pane bundles in build/normal, and runs pdehost with the options given" \
        "(docs/pdehost.md describes them). Relative paths are taken from the current folder." \
        "Without options it runs the image shift pane's sample:"
      printf '  %s %s\n' "${defaults[@]}"
      exit 0
      ;;
    --keep-ticket) args+=("$1") ;;
    --bundle | --ppd | --settings | --server | --script | --render)
      args+=("$1")
      if [ $# -gt 1 ]; then
        shift
        case "$1" in
          "" | /* | -) args+=("$1") ;;
          *) args+=("$PWD/$1") ;;
        esac
      fi
      ;;
    *)
      # Any other option's value goes as it is (pdehost tells an unknown option).
      args+=("$1")
      if [ $# -gt 1 ]; then
        shift
        args+=("$1")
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
