"""Tests of the art pipeline's own checks: run with `python3 -m unittest discover -s tools/art`."""

import array
import math
import os
import re
import tempfile
import unittest
import wave

import check_pictures
import font
import music
from pictures import PICTURES, render
from svgkit import Svg


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


class PictureLint(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def lint(self, body, size=(10, 10), declared=(10, 10)):
        w, h = declared
        path = write(os.path.join(self.dir.name, "p.svg"),
                     f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>')
        return check_pictures.lint(path, *size)

    def test_every_picture_of_the_game_passes_the_lint_at_its_catalogue_size(self):
        for name, w, h, _purpose, draw in PICTURES:
            path = write(os.path.join(self.dir.name, name), render(draw, w, h))
            self.assertEqual(check_pictures.lint(path, w, h), [], name)

    def test_things_nanosvg_cannot_draw_are_reported(self):
        cases = [
            ('<text x="1" y="1">A</text>', "<text>"),
            ('<use href="#a"/>', "<use>"),
            ('<clipPath id="c"><rect width="1" height="1"/></clipPath>', "<clipPath>"),
            ('<filter id="f"/>', "<filter>"),
            ('<style>rect{fill:red}</style>', "<style>"),
            ('<rect class="x" width="1" height="1"/>', "class attribute"),
            ('<rect style="fill:red" width="1" height="1"/>', "style attribute"),
            ('<rect width="8" height="8" fill="none" stroke="#000" stroke-dasharray="2 1"/>', "stroke-dasharray"),
            ('<defs><linearGradient id="g" x2="1"/></defs>', "x2=1 in box units"),
            ('<defs><radialGradient id="g" r="0.5"/></defs>', "r=0.5 in box units"),
            ('<rect width="1"', "not well-formed"),
        ]
        for body, fault in cases:
            with self.subTest(body=body):
                faults = self.lint(body)
                self.assertTrue(any(fault in f for f in faults), faults)

    def test_gradients_in_percentages_or_pixels_are_fine(self):
        body = ('<defs><linearGradient id="a" x1="0%" y2="100%"/>'
                '<radialGradient id="b" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="5"/></defs>'
                '<rect width="10" height="10" fill="url(#a)"/>')
        self.assertEqual(self.lint(body), [])

    def test_a_picture_of_the_wrong_size_is_reported(self):
        faults = self.lint('<rect width="1" height="1"/>', size=(180, 180), declared=(200, 200))
        self.assertEqual(len(faults), 1)
        self.assertIn("want 180x180", faults[0])


class DashedOutline(unittest.TestCase):
    """Dashes drawn as pieces of a path lie on the rounded outline, alike on every side."""

    @staticmethod
    def dashes(x, y, w, h, rx, dash, gap):
        s = Svg(200, 200)
        s.dashed_rect(x, y, w, h, rx, dash, gap, stroke="#000", stroke_width=4)
        d = re.search(r' d="([^"]*)"', s.body[0]).group(1)
        # Each piece's points: where it starts and where each line or arc ends.
        return [[tuple(map(float, p.split(","))) for p in re.sub(r"A[\d.]+,[\d.]+ 0 0 1 ", "", piece).replace("L", "").split()]
                for piece in d.split("M")[1:]]

    @staticmethod
    def off_outline(p, x, y, w, h, rx):
        """How far a point lies from the outline of the rounded rect."""
        cx = min(max(p[0], x + rx), x + w - rx)
        cy = min(max(p[1], y + rx), y + h - rx)
        if (cx, cy) == p or (cx != p[0] and cy != p[1]):
            return abs(math.hypot(p[0] - cx, p[1] - cy) - rx)
        return min(abs(p[0] - x), abs(p[0] - x - w), abs(p[1] - y), abs(p[1] - y - h))

    def test_every_dash_lies_on_the_outline(self):
        for box in [(10, 10, 180, 180, 32, 26, 18), (28, 28, 184, 264, 16, 14, 12), (40, 40, 920, 550, 30, 2, 18)]:
            with self.subTest(box=box):
                pieces = self.dashes(*box)
                self.assertEqual(len(pieces) % 4, 0)
                for piece in pieces:
                    self.assertGreaterEqual(len(piece), 2)
                    for p in piece:
                        self.assertLess(self.off_outline(p, *box[:5]), 0.02, p)

    def test_a_square_is_dashed_alike_on_its_four_sides(self):
        pieces = self.dashes(10, 10, 180, 180, 32, 26, 18)
        starts = {(round(p[0][0]), round(p[0][1])) for p in pieces}
        turned = {(round(200 - y), round(x)) for x, y in starts}  # a quarter turn about the centre
        self.assertEqual(starts, turned)


class LoopSeam(unittest.TestCase):
    def wav(self, samples):
        f = tempfile.NamedTemporaryFile(suffix=".wav", delete=False)
        f.close()
        self.addCleanup(os.unlink, f.name)
        with wave.open(f.name, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(music.RATE)
            w.writeframes(array.array("h", samples).tobytes())
        return f.name

    def test_a_periodic_render_wraps_without_a_jump_and_a_changed_pass_does_not(self):
        period = [((i * 37) % 2000) - 1000 for i in range(music.RATE // 2)]
        self.assertEqual(music.seam_error(self.wav(period * 3), len(period)), 0)
        changed = period * 2 + [x // 2 for x in period]
        self.assertGreater(music.seam_error(self.wav(changed), len(period)), 0.01)

    def test_a_render_too_short_to_check_is_an_error(self):
        with self.assertRaises(SystemExit):
            music.seam_error(self.wav([0] * 1000), 600)


class FontLicence(unittest.TestCase):
    def test_the_ofl_paragraph_is_unfolded_and_other_paragraphs_are_left_out(self):
        with tempfile.TemporaryDirectory() as d:
            path = write(os.path.join(d, "copyright"),
                         "Files: *\nLicense: OFL-1.1-RFN\n\nLicense: OFL-1.1-RFN\n Copyright line.\n .\n"
                         " SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n\nLicense: GPL-2\n other\n")
            self.assertEqual(font.licence_text(path), "Copyright line.\n\nSIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n")

    def test_a_copyright_file_without_the_ofl_is_an_error(self):
        with tempfile.TemporaryDirectory() as d:
            for text in ("License: GPL-2\n text\n", "License: OFL-1.1-RFN\n some other text\n"):
                with self.subTest(text=text), self.assertRaises(SystemExit):
                    font.licence_text(write(os.path.join(d, "copyright"), text))


if __name__ == "__main__":
    unittest.main()
