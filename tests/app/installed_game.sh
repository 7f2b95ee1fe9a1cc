#!/usr/bin/env bash
# Installs the built game into a folder of its own and plays the installed copy: it must find its
# assets there (not in the source tree) and come with its desktop entry and icon.
set -eu
build="$1"
prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/hushed-halls share/hushed-halls/assets/scenes/Splash.json share/applications/hushed-halls.desktop \
         share/icons/hicolor/256x256/apps/hushed-halls.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The window is a module of its own, loaded from the installed library folder.
ls "$prefix"/lib*/hushed-halls/hushed-halls-window.so "$prefix"/lib/*/hushed-halls/hushed-halls-window.so 2>/dev/null |
  grep -q . || { echo "not installed: the window module"; exit 1; }
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/hushed-halls" \
  --script "$(dirname "$0")/../window/briefly.scn" --data-dir "$prefix/window-data" --fresh-data >/dev/null 2>&1 ||
  { echo "the installed game did not play in its window"; exit 1; }
out=$(SDL_AUDIODRIVER=dummy "$prefix/bin/hushed-halls" --headless --verbose --data-dir "$prefix/data" --fresh-data 2>&1)
echo "$out" | grep -q "assets $prefix/share/hushed-halls/assets" || { echo "$out" | head -3; exit 1; }
echo "$out" | grep -q "Demo tour: .* scenes Splash > MainMenu" || { echo "$out" | tail -5; exit 1; }
echo "installed under $prefix: plays its demo tour"
