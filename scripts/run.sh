#!/usr/bin/env bash
# Builds the project and runs the stand-in print dialog on a sample pane.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$(nproc)"

exec build/normal/Host/pdehost "$@"
