"""Synthesises the sound effects with sox: soft tones, sweeps, plucks and filtered noise.

Each effect is a few layers; a layer is one sox synth command (with its envelope and filters)
started `delay` seconds in. Layers are mixed, levelled and written as mono 22050 Hz OGG Vorbis.
A `fade l` is an exponential decay (about 100 dB over its length), the natural die-away of a
struck thing; softer shapes (h, q) are for hums and swishes.
"""

import os
import shlex
import subprocess
import sys

RATE = 22050
PEAK_DB = -4  # effects sit a little under the voices

# What answers a wrong tap must never be louder than the praise for a right one: levelled to the
# peak alone, a steady boop is far denser than speech (the "nooo" stood 9 to 11 dB over "good
# job"). These are also held to an RMS ceiling, under the quietest praise voice (about -19 dBFS
# RMS, played at full volume, where effects play at 0.85).
WRONG_ANSWERS = {"wrong", "nooo", "no"}
WRONG_ANSWER_RMS_DB = -21


def pluck(freq, length, overtone=2.0, level=-8):
    """A bell-like struck tone: a sine and a quieter overtone, decaying away."""
    return (f"synth {length} sine {freq} synth {length} sine mix {freq * overtone:.1f} "
            f"fade l 0.003 {length} {length} gain {level}")


def swish(length, lo=1200, hi=6000, shape="h"):
    """A soft brush of filtered noise."""
    return f"synth {length} pinknoise sinc {lo}-{hi} fade {shape} {length * 0.35:.3f} {length} {length * 0.6:.3f}"


def tom(length, f1, f2, level=0):
    """A soft drum: a falling low sine with a breath of noise on top."""
    return f"synth {length} sine {f1}/{f2} fade l 0.002 {length} {length} gain {level}"


# name, purpose, layers [(delay s, sox effects)], total length in seconds (None: as long as the layers)
SOUNDS = [
    ("hit", "a piece snaps into place: soft wooden pop",
     [(0, "synth 0.14 sine 900/360 fade l 0.002 0.14 0.14"),
      (0, "synth 0.04 pinknoise sinc 700-3500 fade l 0.001 0.04 0.04 gain -10")], None),
    ("corr", "right answer: bright two-note chime (C6 then G6)",
     [(0, pluck(1046.5, 0.55)), (0.13, pluck(1568.0, 0.8))], None),
    ("card_multi", "memory cards shuffle: a run of soft card swishes",
     [(t, swish(0.09, 1500, 7000)) for t in (0, 0.11, 0.21, 0.31, 0.4, 0.49, 0.58, 0.67)]
     + [(0.78, swish(0.22, 1000, 5000))], 1.05),
    ("card_sing", "one card flips: a short swish",
     [(0, swish(0.22, 1200, 6000)), (0.16, "synth 0.05 sine 500/300 fade l 0.001 0.05 0.05 gain -14")], None),
    ("count", "countdown: five gentle ticks, one a second",
     [(t, "synth 0.1 sine 1300/900 fade l 0.001 0.1 0.1") for t in (0, 1, 2, 3)]
     + [(4, "synth 0.25 sine 1760/1400 synth 0.25 sine mix 880 fade l 0.001 0.25 0.25")], 5.0),
    ("open_obj", "something opens: a magic rising sparkle",
     [(0, "synth 0.55 sine 700/2600 tremolo 22 60 fade h 0.15 0.55 0.3 gain -10")]
     + [(0.07 * i, pluck(f, 0.45, 2.0, -6)) for i, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0, 2637.0))], None),
    ("wrong", "not quite: a soft low boop",
     [(0, "synth 0.34 sine 262/208 synth 0.34 sine mix 524/416 lowpass 1500 fade h 0.015 0.34 0.22")], None),
    ("nooo", "oh no: a soft descending boop, never a buzzer",
     [(0, "synth 0.8 sine 392/196 synth 0.8 triangle mix 392/196 lowpass 1200 tremolo 5.5 25 fade q 0.03 0.8 0.4")], None),
    ("back1", "going back: a gentle whoosh and pop",
     [(0, swish(0.2, 600, 3000)), (0.12, "synth 0.1 sine 620/330 fade l 0.002 0.1 0.1 gain -4")], None),
    ("chat_level", "entering an activity: a playful chirp-chirp",
     [(0, "synth 0.1 sine 520/1100 fade h 0.01 0.1 0.05"),
      (0.12, "synth 0.14 sine 700/1560 fade h 0.01 0.14 0.07"),
      (0.12, pluck(1568.0, 0.3, 2.0, -12))], None),
    ("del", "backspace: a soft blip",
     [(0, "synth 0.08 sine 760/520 fade l 0.002 0.08 0.08")], None),
    ("remove", "something goes away: a soft pop",
     [(0, "synth 0.07 sine 320/980 fade l 0.002 0.07 0.07"),
      (0, "synth 0.02 pinknoise sinc 1000-4000 fade l 0.001 0.02 0.02 gain -14")], None),
    ("no", "no: two soft low boops, uh-uh",
     [(0, "synth 0.16 sine 330 synth 0.16 sine mix 660 lowpass 1400 fade h 0.01 0.16 0.1"),
      (0.2, "synth 0.24 sine 262 synth 0.24 sine mix 524 lowpass 1400 fade h 0.01 0.24 0.16")], None),
    ("drum", "counting board: a friendly drum roll and hit",
     [(t, tom(0.12, 190, 110, -3)) for t in (0, 0.12, 0.22, 0.31, 0.39, 0.46, 0.52, 0.57, 0.62)]
     + [(0.7, tom(0.35, 150, 70)),
        (0.7, "synth 0.3 pinknoise sinc 3000-9000 fade l 0.001 0.3 0.3 gain -16")], 1.1),
]


def sox(args):
    subprocess.run(["sox", "-R"] + args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def render(name, layers, total, work, out_dir):
    parts = []
    for i, (delay, effects) in enumerate(layers):
        part = os.path.join(work, f"{name}_{i}.wav")
        sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", part] + shlex.split(effects) + ["pad", str(delay)])
        parts.append(part)
    mixed = os.path.join(work, f"{name}.wav")
    if len(parts) > 1:
        sox(["-m"] + parts + ["-b", "16", mixed])
    else:
        os.replace(parts[0], mixed)
    out = os.path.join(out_dir, name + ".ogg")
    length = ["pad", "0", "1", "trim", "0", str(total)] if total else []
    level = ["gain", "-n", str(PEAK_DB)]
    if name in WRONG_ANSWERS:
        levelled = os.path.join(work, f"{name}_levelled.wav")
        sox([mixed, "-b", "16", levelled] + length + level)
        over = rms_db(levelled) - WRONG_ANSWER_RMS_DB
        if over > 0:
            level += ["gain", f"{-over:.2f}"]
    sox([mixed, "-r", str(RATE), "-c", "1", "-C", "3", out] + length + level)


def rms_db(path):
    """The RMS level of a file in dBFS, as sox's stats effect reports it."""
    stats = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    for line in stats.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise RuntimeError(f"sox stats gave no RMS level for {path}")


def main(out_dir, work):
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    for name, _purpose, layers, total in SOUNDS:
        render(name, layers, total, work, out_dir)
    print(f"effects: {len(SOUNDS)} written to {out_dir}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
