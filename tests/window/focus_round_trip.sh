#!/usr/bin/env bash
# Without a window manager: the window loses the keyboard focus and gets it back during the splash,
# and the game plays on into the main menu; there it loses and regains the focus again, which is not
# the background (no app-state change), then is hidden and shown, which is; a close still quits through
# the quit steps.
set -u
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -n $((200 + $$ % 700)) bash -c '
  log="$1/log"
  "$0" --data-dir "$1" --log "$log" >/dev/null 2>&1 & pid=$!
  wait_for() { for _ in $(seq 300); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.1; done; return 1; }
  win=""
  for _ in $(seq 300); do win=$(xdotool search --onlyvisible --pid $pid --name "Hushed Halls" 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.05; done
  [ -n "$win" ] || { echo "no window"; kill -9 $pid; exit 1; }
  root=$(xdotool search --maxdepth 0 --name "")
  focus_round_trip() { xdotool windowfocus "$win"; sleep 1; xdotool windowfocus "$root"; sleep 1; xdotool windowfocus "$win"; sleep 1; }
  focus_round_trip  # during the splash
  wait_for "SmallBanner:ShowCall" || { echo "no frame was played after the focus round trip (the main menu never came)"; kill -9 $pid; exit 1; }
  focus_round_trip  # in the menu, where the ad manager listens for the background
  if grep -q "StateChangedTo:Background" "$log"; then echo "focus loss counted as the background"; kill -9 $pid; exit 1; fi
  xdotool windowunmap "$win"; sleep 1
  xdotool windowmap "$win"
  wait_for "StateChangedTo:Foreground" || { echo "the return from the background was not seen"; kill -9 $pid; exit 1; }
  xdotool windowclose "$win"
  for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -9 $pid 2>/dev/null
  wait $pid' "$game" "$data"
code=$?
[ "$code" -eq 0 ] || { echo "failed ($code)"; exit 1; }
echo "focus and background round trips: the game plays on"
