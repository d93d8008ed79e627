#!/usr/bin/env bash
# Regenerates every sound cue in assets/sounds/ from scratch.
# Needs sox, espeak-ng and python3; run from anywhere: tools/sounds/make.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(cd "$here/../.." && pwd)/assets/sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# -R: sox's noise generators and dither draw from a fixed seed, so a rerun
# gives byte-identical files and git only sees real changes.
export SOX_OPTS="-R"
export LC_ALL=C

mkdir -p "$out"
rm -f "$out"/*.wav

# synth KIND: a dry signal from synth.py into $tmp/KIND.wav
synth() { python3 "$here/synth.py" "$1" "$tmp/$1.wav"; }

# say TAG VOICE SPEED PITCH TEXT: an espeak-ng line into $tmp/TAG.wav
say() { espeak-ng -v "$2" -s "$3" -p "$4" -w "$tmp/$1.wav" "$5"; }

# join TAG GAP PART...: parts one after another with GAP seconds between
join() {
    local tag=$1 gap=$2 args=() first=1
    shift 2
    sox -n -r 22050 -c 1 -b 16 "$tmp/gap.wav" trim 0 "$gap"
    for p in "$@"; do
        [[ $first == 1 ]] || args+=("$tmp/gap.wav")
        args+=("$tmp/$p.wav")
        first=0
    done
    sox "${args[@]}" "$tmp/$tag.wav"
}

# cue TAG FILE MAXSEC [EFFECT...]: colour the take with sox effects, then
# master it: mono 22050 Hz 16-bit, no silence in front (the program waits
# for the whole cue, so every lead-in would be dead time), quiet tail cut,
# at most MAXSEC long, peaks at -1 dBFS.
cue() {
    local tag=$1 name=$2 max=$3 len
    shift 3
    # float in between, with headroom, so reverb and drive never clip
    sox "$tmp/$tag.wav" -e floating-point -b 32 "$tmp/fx.wav" \
        remix - gain -n -8 "$@" rate 22050 gain -n -3 \
        silence 1 0.001 -45d reverse silence 1 0.005 -55d reverse
    len=$(soxi -D "$tmp/fx.wav")
    # a tail cut short by MAXSEC gets a longer fade so it dies away rather than stops
    read -r len fadeout < <(awk -v a="$len" -v b="$max" \
        'BEGIN { if (a < b) print a, 0.04; else print b, 0.3 }')
    sox "$tmp/fx.wav" -b 16 -e signed-integer -r 22050 -c 1 "$out/$name" \
        trim 0 "$len" fade q 0.002 "$len" "$fadeout" gain -n -1
}

# ---------------------------------------------------------------- voices

say worried en-us+m3 200 75 "Oh no! No, no, no!"
cue worried "103 Worried No.wav" 2.0 tremolo 7 40 pitch 150 reverb 15

say scuse en-gb-x-rp+m4 175 65 "'Scuse me!"
cue scuse "00011 ScuseMe.wav" 1.2 pitch 100 reverb 10

say fya en-us+m7 170 45 "Fuck, yeah!"
cue fya "5 Fuck Ya.wav" 1.6 overdrive 6 pitch -150 echo 0.8 0.7 90 0.35 180 0.2

say yes1 en-us+m3 230 45 "Yes!"
say yes2 en-us+m3 230 65 "Yes!"
say yes3 en-us+m3 230 90 "Yes!"
for y in yes1 yes2 yes3; do
    sox "$tmp/$y.wav" "$tmp/t$y.wav" silence 1 0.001 -45d reverse silence 1 0.005 -50d reverse fade q 0.005
done
join yes 0.04 tyes1 tyes2 tyes3
cue yes "0002 Yes Yes Yes Quickie.wav" 1.4 tempo 1.25 reverb 10

say theend en-gb-x-rp+m3 95 15 "The. End."
cue theend "00010 THEEND.wav" 2.5 pitch -500 lowpass 4000 reverb 80 50 100 echo 0.8 0.6 250 0.25

say france fr+m3 140 60 "Vive la France !"
cue france "81 France.wav" 1.8 pitch 120 chorus 0.6 0.9 50 0.4 0.25 2 -t reverb 35

say brains en-gb-x-rp+m1 150 25 "Great brains. Greater gonads!"
cue brains "00015 brains & gonads.wav" 2.5 pitch -250 tempo 1.1 chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 45

say aah en-us+m3 130 30 "Aaah. Satisfied."
cue aah "20 Satisfied.wav" 2.2 pitch -100 reverb 20

# ---------------------------------------------------------------- bodily noises

synth fart_short
say ahh en-us+m3 90 40 "Aaahhh."
sox "$tmp/ahh.wav" "$tmp/ahh2.wav" pitch -200 silence 1 0.001 -45d fade q 0.01
join fartahh 0.08 fart_short ahh2
cue fartahh "0001 fart-ahhh.wav" 2.2 reverb 10

synth farts4
cue farts4 "0007 Farts 4 QXJ.wav" 2.5 bass 6 reverb 10

synth belch
cue belch "73 Belch.wav" 1.0 bass 4 reverb 15

synth ultbelch
cue ultbelch "00014 ultbelch.wav" 2.2 bass 4 overdrive 4 reverb 30

synth gasp
cue gasp "91 Gasp.wav" 0.8 reverb 8

synth hum
cue hum "22 Mmm.wav" 1.3 reverb 12

# ---------------------------------------------------------------- effects

synth thunder
cue thunder "01 Thunder.wav" 3.0 reverb 60 50 100

synth stamp
cue stamp "4 Stamp.wav" 0.6 reverb 10

synth drum
cue drum "drum.wav" 3.0 reverb 25

synth boing
cue boing "00 boner boing.wav" 1.0

synth flush
cue flush "51 Flush.wav" 2.5 reverb 40 60 80

synth pop
cue pop "0006 POP.wav" 0.35 reverb 15

synth anvil
cue anvil "0001 ANVIL.wav" 1.5 reverb 25

synth whistle
cue whistle "92 Whistle.wav" 1.2 reverb 15

synth bowling
cue bowling "100 Bowling Ball Roll.wav" 2.5 reverb 50

synth stampede
cue stampede "34 Stampede.wav" 2.5 lowpass 2500 reverb 20

synth fanfare
cue fanfare "00012 FANFARE.wav" 3.0 reverb 45

# the horn is heard from inside something: only the lowest band gets out
synth bugle
cue bugle "41 bugle in his ass.wav" 2.0 lowpass 500 lowpass 500 bass 6 reverb 10

synth crowd
cue crowd "102 Crowd Cheering.wav" 3.0 highpass 120 reverb 50

synth whoosh
cue whoosh "94 Auto Advance.wav" 0.45

# ---------------------------------------------------------------- report

printf '%-34s %8s %9s %8s\n' file seconds "peak dB" "rms dB"
for f in "$out"/*.wav; do
    stats=$(sox "$f" -n stats 2>&1)
    peak=$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")
    rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")
    printf '%-34s %8.3f %9s %8s\n' "$(basename "$f")" "$(soxi -D "$f")" "$peak" "$rms"
done
echo "$(ls "$out"/*.wav | wc -l) files"
