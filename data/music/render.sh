#!/usr/bin/env bash
# render.sh TUNE.abc OUT.wav SOUNDFONT
# Renders one tune: ABC to MIDI with abc2midi, MIDI to a 44.1 kHz stereo WAV with fluidsynth.
# Any error or bar-length warning from abc2midi fails the build, naming the tune.
set -euo pipefail
tune=$1 out=$2 font=$3
mid=${out%.wav}.mid
log=${out%.wav}.abc2midi.log
mkdir -p "$(dirname "$out")"
rm -f "$mid" "$out"
if ! abc2midi "$tune" -o "$mid" >"$log" 2>&1; then
  cat "$log" >&2; echo "$tune: abc2midi failed" >&2; exit 1
fi
if grep -E -i "error|bar [0-9]+ has|units instead|not enough|too many" "$log" >&2; then
  echo "$tune: abc2midi reported the problems above" >&2; exit 1
fi
[ -s "$mid" ] || { echo "$tune: abc2midi wrote no MIDI file" >&2; exit 1; }
fluidsynth -ni -q -F "$out" -r 44100 -R 0 -C 0 -T wav -O s16 -g 0.3 "$font" "$mid" >/dev/null 2>"$log" || {
  cat "$log" >&2; echo "$tune: fluidsynth failed" >&2; exit 1; }
[ -s "$out" ] || { cat "$log" >&2; echo "$tune: fluidsynth wrote nothing" >&2; exit 1; }
rm -f "$mid" "$log"
