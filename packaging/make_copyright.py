"""Writes the package's copyright file (machine-readable, Debian's format 1.0): the stanzas of
packaging/copyright.in, then the Expat and OFL-1.1 licences in full, taken from the files the
source ships them in (LICENSE, content/fonts/OFL.txt), so the two never drift apart.

    python3 packaging/make_copyright.py SOURCE_DIR MAINTAINER_EMAIL OUT
"""

import sys


def stanza_text(text):
    # Continuation lines start with a space; an empty line is a space and a full stop.
    return "".join(" " + line.rstrip() + "\n" if line.strip() else " .\n" for line in text.strip("\n").splitlines())


def main(source_dir, email, out):
    with open(f"{source_dir}/packaging/copyright.in", encoding="utf-8") as f:
        head = f.read().replace("@TAPLAND_MAINTAINER_EMAIL@", email)
    with open(f"{source_dir}/LICENSE", encoding="utf-8") as f:
        mit = f.read()
    # The licence's terms start after its title and copyright line.
    expat = mit[mit.index("Permission is hereby granted"):]
    with open(f"{source_dir}/content/fonts/OFL.txt", encoding="utf-8") as f:
        ofl = f.read()
    ofl = ofl[ofl.index("SIL OPEN FONT LICENSE"):]
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(head.rstrip("\n") + "\n\n")
        f.write("License: Expat\n" + stanza_text(expat) + "\n")
        f.write("License: OFL-1.1\n" + stanza_text(ofl))


if __name__ == "__main__":
    main(*sys.argv[1:4])
