#!/usr/bin/env bash
# Builds the program and starts it in the user's data folder, which is created on first use and
# seeded with the sample catalogue and jobs. Without a display it says so and runs the batch
# command on a sample job instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target quorvane quorvane-cli

data="${QUORVANE_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane}"
if [ ! -d "$data" ]; then
  mkdir -p "$data"
  echo "Created the data folder $data"
fi
# Seed what is missing; never overwrite the user's files.
for f in "$root"/examples/*.kpz "$root"/examples/*.db; do
  [ -e "$f" ] || continue
  [ -e "$data/$(basename "$f")" ] || cp "$f" "$data/"
done

# The program opens prueba.kpz when it starts: on first use that is the kitchen sample.
[ -e "$data/prueba.kpz" ] || [ ! -e "$root/examples/cocina.kpz" ] || cp "$root/examples/cocina.kpz" "$data/prueba.kpz"

cd "$data"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so the desktop program cannot open its window."
  sample="$data/prueba.kpz"
  [ -e "$sample" ] || sample="$(ls -1 "$data"/*.kpz 2>/dev/null | head -n 1 || true)"
  if [ -n "$sample" ]; then
    echo "Running the batch command on the sample job $(basename "$sample") instead:"
    echo
    "$root/build/release/src/cli/quorvane-cli" optimize "$sample" || true
    echo
    "$root/build/release/src/cli/quorvane-cli" show "$sample"
  fi
  exit 0
fi
exec "$root/build/release/src/app/quorvane" "$@"
