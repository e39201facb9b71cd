#!/usr/bin/env python3
"""The content-name check on small trees of its own (fixtures/) and its table's form."""
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE / "check_content_names.py"


def run(root, allowed=HERE / "fixtures/allowed.txt"):
    return subprocess.run([sys.executable, str(CHECK), str(root), "--allowed", str(allowed)],
                          capture_output=True, text=True)


class ContentNameCheck(unittest.TestCase):
    def test_names_bound_to_clean_members_pass(self):
        # Content names in tables, comments, raw strings, character literals and after a digit
        # separator; a platform member that shares one; an allowed name as a member.
        r = run(HERE / "fixtures/clean")
        self.assertEqual((r.returncode, r.stdout), (0, ""), r.stderr)

    def test_each_use_of_a_content_name_is_reported_with_its_line(self):
        r = run(HERE / "fixtures/faulty")
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertEqual(r.stdout.splitlines(), [
            "boards/stars/star_board.cpp:4: Scorll_alpha",
            "boards/stars/star_board.cpp:5: Scorll_alpha",
            "boards/stars/star_board.cpp:6: Scorll_alpha",
            "boards/stars/star_board.cpp:6: currunt_obj",
            "boards/stars/star_board.cpp:7: Scorll_alpha",
            "boards/stars/star_board.cpp:12: Scorll_alpha",
            "boards/stars/star_board.cpp:13: currunt_obj",
            "shell/typing.hpp:2: type (a class named as its content type, not in class style)",
            "shell/typing.hpp:3: OpenAdInspector",
            "shell/typing.hpp:5: OpenAdInspector",
        ])
        self.assertIn("10 use(s) of 4 content name(s)", r.stderr)

    def test_only_the_table_lets_a_clean_name_be_a_member(self):
        # With an empty table, the member `songs` bound to "songs" is an offender too.
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as empty:
            r = run(HERE / "fixtures/clean", pathlib.Path(empty.name))
        self.assertEqual(r.returncode, 1)
        self.assertIn("boards/stars/star_board.cpp:8: songs", r.stdout.splitlines())

    def test_usage_errors(self):
        for args in (["/nonexistent-tree"], [str(HERE / "fixtures/clean"), "--allowed", "/nonexistent.txt"]):
            with self.subTest(args=args):
                r = subprocess.run([sys.executable, str(CHECK)] + args, capture_output=True, text=True)
                self.assertEqual(r.returncode, 2)
                self.assertTrue(r.stderr.strip())

    def test_the_game_table_holds_only_names_in_our_style(self):
        # snake_case words, or CamelCase words for a type bound to a class: no digits, no mixed
        # case, no doubled underscores (a misspelt or numbered name never gets in).
        style = re.compile(r"[a-z]+(_[a-z]+)*|([A-Z][a-z]+)+")
        for line in (HERE / "allowed_content_names.txt").read_text().splitlines():
            name = line.split("#", 1)[0].strip()
            if name:
                with self.subTest(name=name):
                    self.assertTrue(style.fullmatch(name), name)


if __name__ == "__main__":
    unittest.main()
