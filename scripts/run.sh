#!/usr/bin/env bash
# Builds the program and starts it; it works in the user's data folder, which it makes and seeds with
# the sample catalogue and jobs on first use. Without a display it says so and runs the batch command
# on a copy of the kitchen sample instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target quorvane quorvane-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so the desktop program cannot open its window."
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  cp "$root/examples/cocina.kpz" "$scratch/prueba.kpz"
  echo "Running the batch command on the sample job prueba.kpz instead:"
  echo
  "$root/build/release/src/cli/quorvane-cli" optimize "$scratch/prueba.kpz" || true
  echo
  "$root/build/release/src/cli/quorvane-cli" show "$scratch/prueba.kpz"
  exit 0
fi
exec "$root/build/release/src/app/quorvane" "$@"
