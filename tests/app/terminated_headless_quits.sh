#!/usr/bin/env bash
# SIGTERM to the headless build in the middle of a level is a quit: the level's quit steps run and
# the preferences are saved ("Throw" is stored only by them), and the exit code is 128 + 15.
set -u
game="$1"
data="$2"
rm -rf "$data" "$data.events" "$data.scn"
mkdir -p "$(dirname "$data")"
printf 'start-level 0 0\nwait 600\n' >"$data.scn"
"$game" --headless --script "$data.scn" --data-dir "$data" --fresh-data --events "$data.events" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 600); do grep -q 'LevelStarted' "$data.events" 2>/dev/null && break; sleep 0.05; done
kill -TERM $pid
for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
kill -9 $pid 2>/dev/null
wait $pid
code=$?
[ "$code" -eq 143 ] || { echo "the game exited with $code"; exit 1; }
grep -q '"Throw"' "$data/prefs.json" 2>/dev/null || { echo "the quit steps did not save the preferences"; exit 1; }
echo "SIGTERM in a level: quit steps run, preferences saved, exit 143"
