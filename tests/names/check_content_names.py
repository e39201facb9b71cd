#!/usr/bin/env python3
"""The content's names stay strings: no C++ identifier in shell/, boards/ or ads/ spells one.

The content names are those the registration tables give (component types, fields, operations,
read-only and shared fields, typos included):

    TypeBuilder<X>("name")   TypeBuilder<X> b("name")   describe_...<X>("name")   Template<"name">
    .field("name", ...)   .op("name", ...)   .readonly("name", ...)   .shared_field<T>("name", ...)
    .check_arg("name", ...)

Each may appear in code only inside string literals and comments (or as the member of a platform
object that the platform's headers name so: the simulated ad SDK's OpenAdInspector). A content name that is a
clean English name in our style is listed in allowed_content_names.txt beside this check and
may also be a C++ name (a member `songs` bound to the field "songs"), with one limit: classes
are in our class style (CamelCase), so a class or alias declared under a component type's name
that is not (`class type` for "type") is reported as well.

Usage: check_content_names.py ROOT [--allowed FILE]. Prints one line per offender
(file:line: name) and a count, and exits 1 when there is any; 0 when there is none; 2 on a
usage error.
"""
import argparse
import pathlib
import re
import sys

FOLDERS = ("shell", "boards", "ads")
SUFFIXES = (".hpp", ".cpp", ".h")
HERE = pathlib.Path(__file__).resolve().parent

STR = r'"((?:[^"\\\n]|\\.)*)"'
TYPE_NAME = [
    re.compile(r"\bTypeBuilder\s*<[^;{}]*?>\s*\w*\s*[({]\s*" + STR),
    re.compile(r"\bdescribe\w*\s*<\s*[\w:]+\s*>\s*\(\s*" + STR),
    re.compile(r"<\s*" + STR + r"\s*>"),
]
MEMBER_NAME = re.compile(r"\.\s*(?:field|op|readonly|check_arg|shared_field\s*<[^;{}]*?>)\s*\(\s*" + STR)
# A class (or alias) declared under a name.
DECLARED_CLASS = re.compile(r"\b(?:class|struct|using)\s+(\w+)")
IDENTIFIER = re.compile(r"(?<![\w.])[A-Za-z_]\w*|(?<=\.)[A-Za-z_]\w*")
CLASS_STYLE = re.compile(r"[A-Z][A-Za-z0-9]*$")


def sources(root):
    for folder in FOLDERS:
        base = root / folder
        if base.is_dir():
            yield from sorted(p for p in base.rglob("*") if p.suffix in SUFFIXES and p.is_file())


def code_only(text, keep_strings=False):
    """`text` with comments blanked (line breaks kept), and string and character literals too
    unless `keep_strings` (for reading the tables)."""
    out = []
    i, n = 0, len(text)

    def literal(j):
        out.append(text[i:j] if keep_strings else re.sub(r"[^\n]", " ", text[i:j]))
        return j

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^()\\ \n]{0,16})\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            close = ")" + m.group(1) + '"'
            j = text.find(close, i + m.end())
            i = literal(n if j < 0 else j + len(close))
        elif c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = literal(min(j + 1, n))
        else:
            out.append(c)
            i += 1
    return "".join(out)


def content_names(files):
    """The content names of the tables in `files` and, among them, the component type names."""
    names, types = set(), set()
    for _, text in files:
        tables = code_only(text, keep_strings=True)
        for pattern in TYPE_NAME:
            types.update(m.group(1) for m in pattern.finditer(tables))
        names.update(m.group(1) for m in MEMBER_NAME.finditer(tables))
    identifier = re.compile(r"[A-Za-z_]\w*")
    types = {n for n in types if identifier.fullmatch(n)}
    return {n for n in names if identifier.fullmatch(n)} | types, types


def read_allowed(path):
    allowed = set()
    for line in path.read_text().splitlines():
        word = line.split("#", 1)[0].strip()
        if word:
            allowed.add(word)
    return allowed


def platform_names(root):
    """Every identifier of the platform's headers: the game calls these, it does not name them."""
    names = set()
    base = root / "platform"
    if base.is_dir():
        for p in base.rglob("*.hpp"):
            names.update(m.group(0) for m in IDENTIFIER.finditer(code_only(p.read_text(errors="replace"))))
    return names


def member_access(line, start):
    before = line[:start].rstrip()
    return before.endswith(".") or before.endswith("->")


def offenders(root, allowed):
    files = [(p.relative_to(root).as_posix(), p.read_text(errors="replace")) for p in sources(root)]
    names, types = content_names(files)
    platform = platform_names(root)
    found = set()
    for rel, text in files:
        for lineno, line in enumerate(code_only(text).splitlines(), 1):
            for m in IDENTIFIER.finditer(line):
                word = m.group(0)
                if word not in names or word in allowed:
                    continue
                # A call of the platform's own member that happens to share a content name
                # (runtime().ads().OpenAdInspector(...), the simulated ad SDK's name).
                if word in platform and member_access(line, m.start()):
                    continue
                found.add((rel, lineno, word, ""))
            for m in DECLARED_CLASS.finditer(line):
                word = m.group(1)
                if word in types and word in allowed and not CLASS_STYLE.match(word):
                    found.add((rel, lineno, word, " (a class named as its content type, not in class style)"))
    return sorted(found, key=lambda f: (f[0], f[1], f[2]))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--allowed", type=pathlib.Path, default=HERE / "allowed_content_names.txt")
    args = parser.parse_args(argv[1:])
    if not all((args.root / f).is_dir() for f in FOLDERS) and not any((args.root / f).is_dir() for f in FOLDERS):
        print(f"{args.root}: none of {', '.join(FOLDERS)} is there", file=sys.stderr)
        return 2
    if not args.allowed.is_file():
        print(f"{args.allowed}: no such file", file=sys.stderr)
        return 2
    found = offenders(args.root, read_allowed(args.allowed))
    for rel, lineno, word, why in found:
        print(f"{rel}:{lineno}: {word}{why}")
    if found:
        names = len({f[2] for f in found})
        print(f"content names: {len(found)} use(s) of {names} content name(s) as C++ names "
              f"(allowed: {args.allowed.name})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
