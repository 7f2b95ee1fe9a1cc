#!/usr/bin/env bash
# A window destroyed from outside (as a window manager's kill does) ends the game with its quit
# steps: exit 0 and the preferences saved. Runs the real game under a virtual X display.
set -u
game="$1"
data="$2"
rm -rf "$data" "$data.log"
export SDL_AUDIODRIVER=dummy
# The window is gone, so the game leaves SDL's window to the system: not a leak of ours.
export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$data"
# Closed once the main menu is up (its first frame shows the small banner), however slow the machine;
# a game that does not end is killed, which fails the test (SIGTERM would be a clean quit).
# A display number of its own (other runs may be starting virtual displays at the same moment), and
# only this game's window is closed.
xvfb-run -a -n $((200 + $$ % 700)) bash -c '
  "$0" --data-dir "$1" --log "$1.log" >/dev/null 2>&1 & pid=$!
  for _ in $(seq 300); do grep -q "SmallBanner:ShowCall" "$1.log" 2>/dev/null && break; sleep 0.1; done
  xdotool search --pid $pid --name "Hushed Halls" windowclose
  for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -9 $pid 2>/dev/null
  wait $pid' "$game" "$data"
code=$?
[ "$code" -eq 0 ] || { echo "the game exited with $code"; exit 1; }
# The menu records on its first visit that the privacy notice was shown.
grep -q '"PPP"' "$data/prefs.json" 2>/dev/null || { echo "the preferences were not saved"; exit 1; }
echo "closed from outside: exit 0, preferences saved"
