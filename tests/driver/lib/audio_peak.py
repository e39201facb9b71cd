"""Peak level and clipped samples of a raw capture from SDL's disk audio driver.

usage: audio_peak.py FILE FORMAT RATE CHANNELS [FROM_S [TO_S]]
FORMAT is f32 (the game's float mix) or s16. Prints "peak_dbfs=P clipped=N samples=M" for the
stretch from FROM_S to TO_S seconds. A sample counts as clipped at full scale or above: that is
where a speaker's converter cuts it off.
"""
import array
import math
import sys

path, fmt, rate, channels = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
from_s = float(sys.argv[5]) if len(sys.argv) > 5 else 0.0
to_s = float(sys.argv[6]) if len(sys.argv) > 6 else None

samples = array.array("f" if fmt == "f32" else "h")
with open(path, "rb") as f:
    data = f.read()
data = data[: len(data) - len(data) % samples.itemsize]
samples.frombytes(data)
full = 1.0 if fmt == "f32" else 32767.0
first = int(from_s * rate) * channels
last = len(samples) if to_s is None else min(len(samples), int(to_s * rate) * channels)
part = samples[first:last]
peak = max((abs(v) for v in part), default=0) / full
clipped = sum(1 for v in part if abs(v) >= full)
peak_db = 20 * math.log10(peak) if peak > 0 else -math.inf
print(f"peak_dbfs={peak_db:.2f} clipped={clipped} samples={len(part)}")
