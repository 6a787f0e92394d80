#!/usr/bin/env bash
# Peer load benchmark: builds bench/peer_load_bench.cpp (Release, in build/peer unless
# BS_PEER_BUILD_DIR says otherwise), runs it, then runs the same scene in Godot 3 headless
# (bench/peers), one after the other on this machine. Prints every peer_load_* figure of both
# runs and peer_ratio=<godot step / our step> (above 1: ours is faster).
#
# Installs Debian's godot3-server when it is missing (apt-get, through sudo when not root).
# Any failure ends the script with exit status 1 and one line on stderr; the full output of
# each stage is kept in <build dir>/peer-logs/.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BS_PEER_BUILD_DIR:-$root/build/peer}"
logs="$build/peer-logs"
godot="godot3-server"
jobs="${BS_PEER_JOBS:-4}"
godot_timeout="${BS_PEER_GODOT_TIMEOUT:-1800}"

fail() {
  echo "run_peer: $*" >&2
  exit 1
}

# The value of `key=value` in file $2, or nothing.
figure() { sed -n "s/^$1=//p" "$2" | tail -n 1; }

# True when $1 is an executable on PATH (bash's lookup also returns non-executable matches).
have() {
  local path
  path="$(command -v "$1")" && [ -x "$path" ] && [ -f "$path" ]
}

mkdir -p "$logs" || fail "cannot create $logs"

if ! have "$godot"; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    have sudo ||
      fail "godot3-server is missing and installing it needs root or sudo"
    sudo="sudo"
  fi
  {
    $sudo apt-get update &&
      DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y godot3-server
  } >"$logs/install.log" 2>&1 ||
    fail "cannot install godot3-server with apt-get (see $logs/install.log)"
  have "$godot" || fail "godot3-server was installed but is not on PATH"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBS_BUILD_BENCH=ON \
  -DBS_BUILD_TESTS=OFF >"$logs/configure.log" 2>&1 ||
  fail "cmake configure of $build failed (see $logs/configure.log)"
cmake --build "$build" --target peer_load_bench -j"$jobs" >"$logs/build.log" 2>&1 ||
  fail "building peer_load_bench failed (see $logs/build.log)"

echo "machine: $(nproc) cores;$(uptime | sed 's/.*,\( *load average\)/\1/')"
"$build/bench/peer_load_bench" >"$logs/ours.txt" 2>&1 ||
  fail "peer_load_bench failed (see $logs/ours.txt)"
ours="$(figure peer_load_ours_step_ms "$logs/ours.txt")"
[ -n "$ours" ] || fail "peer_load_bench printed no peer_load_ours_step_ms (see $logs/ours.txt)"

echo "machine: $(nproc) cores;$(uptime | sed 's/.*,\( *load average\)/\1/')"
timeout "$godot_timeout" "$godot" --path "$root/bench/peers" -s bench.gd --fixed-fps 50 \
  >"$logs/godot.txt" 2>&1 ||
  fail "godot3-server failed or ran past ${godot_timeout}s (see $logs/godot.txt)"
peer="$(figure peer_load_godot_step_ms "$logs/godot.txt")"
[ -n "$peer" ] || fail "godot3-server printed no peer_load_godot_step_ms (see $logs/godot.txt)"

grep -h '^peer_load_\|^raw_box2d' "$logs/ours.txt" "$logs/godot.txt"
awk -v g="$peer" -v o="$ours" 'BEGIN { printf "peer_ratio=%.2f\n", g / o }'
