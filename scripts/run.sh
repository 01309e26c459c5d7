#!/usr/bin/env bash
# Builds the project and runs the stand-in print dialog: by default the image
# shift pane on a sample PPD, with a user's script, and a picture of the pane.
# Any arguments replace the defaults (see docs/pdehost.md).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$(nproc)" --target pdehost image_shift_pde booklet_pde huevanta_pde printer_info_pde

if [ $# -eq 0 ]; then
  set -- --bundle build/normal/Bundles/ImageShift.plugin \
         --ppd samples/ImageShift.ppd \
         --script samples/ImageShift.script \
         --settings build/ImageShift-settings.plist \
         --render build/ImageShift.png
fi
exec build/normal/Host/pdehost "$@"
