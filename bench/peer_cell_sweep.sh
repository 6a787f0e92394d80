#!/usr/bin/env bash
# Sweeps the Godot peer's 2D broad-phase cell (physics/2d/cell_size) over the sizes given (in
# pixels, 100 per metre; default 32 40 50 64 100), one shortened run of bench/peers each on a
# copy of the project, one after the other. Prints `peer_cell_sweep cell_px=<n> step_ms=<mean>
# p99_ms=<p99> hits_per_step=<hits>` per size; bench/README.md holds what it showed and the
# project keeps the fastest.
#
#   bench/peer_cell_sweep.sh [SIZE...]     (BS_PEER_TIMED_STEPS, default 300; warm-up 500)
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${BS_PEER_SWEEP_DIR:-$root/build/peer-sweep}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(32 40 50 64 100)
command -v godot3-server >/dev/null || { echo "peer_cell_sweep: godot3-server is missing (bench/run_peer.sh installs it)" >&2; exit 1; }

for cell in "${sizes[@]}"; do
  dir="$work/cell-$cell"
  rm -rf "$dir" && mkdir -p "$dir" && cp "$root/bench/peers/"* "$dir/" || exit 1
  sed -i "s|^2d/cell_size=.*|2d/cell_size=$cell|" "$dir/project.godot"
  BS_PEER_TIMED_STEPS="${BS_PEER_TIMED_STEPS:-300}" timeout 1800 godot3-server --path "$dir" \
    -s bench.gd --fixed-fps 50 >"$dir/run.txt" 2>&1 || {
    echo "peer_cell_sweep: the run with cell $cell failed (see $dir/run.txt)" >&2
    exit 1
  }
  step="$(sed -n 's/^peer_load_godot_step_ms=//p' "$dir/run.txt")"
  p99="$(sed -n 's/^peer_load_godot_step_p99_ms=//p' "$dir/run.txt")"
  hits="$(sed -n 's/^peer_load_godot_hits_per_step=//p' "$dir/run.txt")"
  echo "peer_cell_sweep cell_px=$cell step_ms=$step p99_ms=$p99 hits_per_step=$hits"
done
