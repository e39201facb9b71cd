"""Renders the music scores (ABC) to OGG Vorbis: abc2midi, then fluidsynth with the FluidR3 GM
soundfont, then sox to cut, fade and level.

Loops are scored with P:AAA (three passes). The middle pass is kept, cut at an exact number of
bars, so the reverb of the pass before it is already sounding at its start, just as the end of the
loop will be sounding when it wraps round: the seam has no click and no fade.
"""

import array
import os
import subprocess
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
# Music sits well under the voices: peak at -8 dBFS.
MUSIC_PEAK_DB = -8

# name, purpose, how to cut: ("loop", bars, beats per bar, beats per minute of the quarter note,
# quarters per beat) or ("clip", length in seconds, fade-out seconds).
PIECES = [
    ("bg", "menu music, cheerful, loops seamlessly (Old MacDonald Had a Farm)", ("loop", 16, 4, 125, 1)),
    ("bg1", "in-activity music, calm, loops seamlessly (Row, Row, Row Your Boat)", ("loop", 16, 6, 100, 0.5)),
    ("Song", "song stage: Twinkle, Twinkle, Little Star (the ABC tune), about a minute", ("clip", 63.0, 2.0)),
    ("Song2", "second song stage: Mary Had a Little Lamb, about a minute", ("clip", 61.0, 2.0)),
    ("play_ball", "title jingle (Ode to Joy), ends before the game cuts it at 5.2 s", ("clip", 5.0, 0.45)),
    ("Title_play", "short fanfare when the menu appears", ("clip", 2.2, 0.35)),
]

# Pieces written with one channel. The menu music plays for as long as a child sits on the menu,
# and on a still menu decoding it is most of what the game does: one channel halves that work.
# Its stereo is only the reverb's (the side signal sits 24 dB under the middle), so it sounds the
# same on a tablet's speakers. The in-activity music keeps its stereo: its instruments are panned.
MONO = {"bg"}


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def read_frames(path):
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getframerate() == RATE, path
        return w.getnchannels(), array.array("h", w.readframes(w.getnframes()))


def seam_error(path, loop_frames):
    """How far the kept pass differs from the next one just after the cut (0 = a perfect wrap).

    The loop plays [L, 2L) and then [L, ...) again; the render goes on into [2L, ...). If both
    continuations match, the seam is as smooth as the music itself.
    """
    ch, a = read_frames(path)
    probe = RATE // 10 * ch
    wrap = a[loop_frames * ch: loop_frames * ch + probe]
    real = a[2 * loop_frames * ch: 2 * loop_frames * ch + probe]
    if len(real) < probe:
        raise SystemExit(f"music: render too short to check the loop seam of {path}")
    return max(abs(x - y) for x, y in zip(wrap, real)) / 32768


def render(name, cut, work, out_dir):
    abc = os.path.join(HERE, "music", name + ".abc")
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + ".wav")
    out = os.path.join(out_dir, name + ".ogg")
    run(["abc2midi", abc, "-o", mid])
    if not os.path.exists(mid) or os.path.getsize(mid) == 0:
        raise SystemExit(f"music: abc2midi made no MIDI from {abc}")
    # chorus off: its modulation would make the passes differ and the loop seam audible
    run(["fluidsynth", "-ni", "-C0", "-R1", "-g", "0.3", "-F", raw, "-r", str(RATE), SOUNDFONT, mid])
    if cut[0] == "loop":
        _, bars, beats, bpm, quarters_per_beat = cut
        seconds = bars * beats * quarters_per_beat * 60 / bpm
        frames = round(seconds * RATE)
        if abs(frames - seconds * RATE) > 1e-6:
            raise SystemExit(f"music: loop of {name} is not a whole number of samples")
        err = seam_error(raw, frames)
        if err > 0.01:
            raise SystemExit(f"music: the loop seam of {name} jumps by {err:.4f} of full scale")
        effects = ["trim", f"{frames}s", f"{frames}s"]
    else:
        _, seconds, fade = cut
        effects = ["trim", "0", str(seconds), "fade", "t", "0.005", str(seconds), str(fade)]
    if name in MONO:
        effects += ["remix", "-"]  # the average of the two channels
    run(["sox", "-R", raw, "-C", "3", out] + effects + ["gain", "-n", str(MUSIC_PEAK_DB)])
    return out


def main(out_dir, work):
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    for name, _purpose, cut in PIECES:
        render(name, cut, work, out_dir)
    print(f"music: {len(PIECES)} pieces written to {out_dir}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
