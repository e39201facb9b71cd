#!/usr/bin/env python3
"""The layers of the game, checked on every build: a source may include only the layers below it.

    app -> ads, boards/<family>, shell -> platform/core

platform/sdl and platform/physics are the bindings of platform/core; only app (and the tests and
benchmarks, which this check does not cover) use them. A board family never includes another
family, SDL headers belong to platform/sdl only and Box2D headers to platform/physics only.

Inside a layer the files form modules (x.hpp with its x.cpp). A module uses another when one of
its files includes the other's header; no module may use, through any chain, a module that uses
it. Inside platform/core and shell such an include climbs back up (a subsystem reaching for the
runtime that owns it, an effect reaching for the controller that calls it); elsewhere it closes
an include circle. Both stop the build.

Usage: check_layers.py ROOT [STAMP] [--graph] [--included-by PATH]. A breach prints one line per
wrong include (file:line: what and why) and exits 1, which stops the build; on success STAMP is
touched. --graph prints a summary of the include graph; --included-by lists the files that
include PATH, directly or through other headers.
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
FOLDERS = ("platform", "shell", "boards", "ads", "app")


def layer_of(rel):
    """The layer of a project path ("" where no rule applies)."""
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2 and parts[1] in ("core", "sdl", "physics"):
        return "platform/" + parts[1]
    if parts[0] == "boards" and len(parts) > 2:
        return "boards/" + parts[1]
    if parts[0] in ("shell", "ads", "app") and len(parts) > 1:
        return parts[0]
    return ""


def may_include(src, dst):
    if src == dst or dst == "platform/core" or src == "app":
        return True
    return dst == "shell" and (src.startswith("boards/") or src == "ads")


def third_party_home(header):
    if header.startswith("box2d/"):
        return "platform/physics"
    if re.match(r"(SDL2/)?SDL[^/]*$", header) or re.match(r"emscripten(\.h$|/)", header):
        return "platform/sdl"
    return None


# Circles that are being taken apart and may stay until then, each as the exact set of modules
# it holds; a circle that grows, or any other, fails. The list only ever shrinks, and an entry
# whose circle is gone is taken off.
KNOWN_CIRCLES = []
CLIMB_LAYERS = ("platform/core", "shell")


def sources(root):
    """Every project source under the layer folders: (path, its project path)."""
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".hpp", ".cpp", ".h"):
                yield path, path.relative_to(root).as_posix()


def includes(path):
    """(line number, quoted path or None, angled path or None) for each include of a file."""
    for lineno, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield lineno, m.group(1), m.group(2)


def module_of(rel):
    return rel.rsplit(".", 1)[0]


class Graph:
    """The includes between project files, and the modules they make."""

    def __init__(self, root):
        self.files = {}  # project path -> [(line, included project path)]
        for path, rel in sources(root):
            self.files[rel] = [(n, q) for n, q, _ in includes(path) if q]
        self.uses = collections.defaultdict(dict)  # module -> {used module: (file, line, include)}
        for rel, incs in self.files.items():
            for lineno, inc in incs:
                if inc in self.files and module_of(inc) != module_of(rel):
                    self.uses[module_of(rel)].setdefault(module_of(inc), (rel, lineno, inc))
        self.modules = sorted({module_of(f) for f in self.files})

    def circles(self):
        """The strongly connected sets of two or more modules (Tarjan), in a stable order."""
        index, low, stack, on_stack, found = {}, {}, [], set(), []
        for start in self.modules:
            if start in index:
                continue
            work = [(start, iter(sorted(self.uses[start])))]
            index[start] = low[start] = len(index)
            stack.append(start)
            on_stack.add(start)
            while work:
                v, it = work[-1]
                w = next(it, None)
                if w is not None:
                    if w not in index:
                        index[w] = low[w] = len(index)
                        stack.append(w)
                        on_stack.add(w)
                        work.append((w, iter(sorted(self.uses[w]))))
                    elif w in on_stack:
                        low[v] = min(low[v], index[w])
                    continue
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[v])
                if low[v] == index[v]:
                    members = set()
                    while True:
                        w = stack.pop()
                        on_stack.discard(w)
                        members.add(w)
                        if w == v:
                            break
                    if len(members) > 1:
                        found.append(members)
        return sorted(found, key=lambda m: sorted(m))

    def path_back(self, frm, to, within):
        """The shortest chain of modules from `frm` to `to` inside `within`."""
        prev, queue = {frm: None}, collections.deque([frm])
        while queue:
            v = queue.popleft()
            if v == to:
                chain = []
                while v is not None:
                    chain.append(v)
                    v = prev[v]
                return chain[::-1]
            for w in sorted(self.uses[v]):
                if w in within and w not in prev:
                    prev[w] = v
                    queue.append(w)
        return [frm, to]

    def circle_breaches(self, known):
        for members in self.circles():
            if any(members == set(k) for k in known):
                continue
            for a in sorted(members):
                for b, (rel, lineno, inc) in sorted(self.uses[a].items()):
                    if b not in members:
                        continue
                    chain = " -> ".join([a] + self.path_back(b, a, members))
                    la, lb = layer_of(rel), layer_of(inc)
                    if la == lb and la in CLIMB_LAYERS:
                        yield f'{rel}:{lineno}: includes "{inc}": climbs back up inside {la} ({chain})'
                    else:
                        yield f'{rel}:{lineno}: includes "{inc}": include circle ({chain})'

    def included_by(self, header):
        """Every file that includes `header`, directly or through other project headers."""
        reach = {}

        def sees(f, seen=()):
            if f in reach:
                return reach[f]
            reach[f] = False  # a header circle is reported elsewhere; it sees nothing more
            reach[f] = any(inc == header or (inc in self.files and inc not in seen and sees(inc, seen + (f,)))
                           for _, inc in self.files[f])
            return reach[f]

        return sorted(f for f in self.files if sees(f))

    def summary(self, known):
        lines = [f"include graph: {len(self.files)} files, {len(self.modules)} modules, "
                 f"{sum(len(v) for v in self.files.values())} includes, "
                 f"{sum(len(v) for v in self.uses.values())} module uses"]
        pairs = collections.Counter()
        for a, used in self.uses.items():
            for b in used:
                pairs[(layer_of(a + ".x") or a.split("/")[0], layer_of(b + ".x") or b.split("/")[0])] += 1
        for (la, lb), n in sorted(pairs.items()):
            lines.append(f"  {la} -> {lb}: {n}")
        circles = self.circles()
        left = [m for m in circles if not any(m == set(k) for k in known)]
        kept = [m for m in circles if any(m == set(k) for k in known)]
        lines.append("circles: " + ("none" if not left else "; ".join(" <-> ".join(sorted(m)) for m in left)))
        if kept:
            lines.append("known circles (being taken apart): " + "; ".join(" <-> ".join(sorted(m)) for m in kept))
        return lines


def breaches(root, known=KNOWN_CIRCLES):
    for path, rel in sources(root):
            src = layer_of(rel)
            if not src:
                continue
            for lineno, quoted, angled in includes(path):
                if quoted:
                    dst = layer_of(quoted)
                    if dst and not may_include(src, dst):
                        yield f'{rel}:{lineno}: includes "{quoted}": {src} may not use {dst}'
                else:
                    home = third_party_home(angled)
                    if home and src != home:
                        yield f"{rel}:{lineno}: includes <{angled}>: only {home} may"
    yield from Graph(root).circle_breaches(known)


def main(argv):
    args, graph, included_by = [], False, None
    rest = iter(argv[1:])
    for a in rest:
        if a == "--graph":
            graph = True
        elif a == "--included-by":
            included_by = next(rest, None)
            if included_by is None:
                print("--included-by needs a project path", file=sys.stderr)
                return 2
        else:
            args.append(a)
    if not args:
        print("usage: check_layers.py ROOT [STAMP] [--graph] [--included-by PATH]", file=sys.stderr)
        return 2
    root = pathlib.Path(args[0])
    if graph or included_by:
        g = Graph(root)
        if graph:
            print("\n".join(g.summary(KNOWN_CIRCLES)))
        if included_by:
            if included_by not in g.files:
                print(f"{included_by}: no such project file", file=sys.stderr)
                return 2
            files = g.included_by(included_by)
            print(f"{included_by} is included by {len(files)} files:")
            print("\n".join("  " + f for f in files))
    found = list(breaches(root))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"layer check: {len(found)} wrong include(s)", file=sys.stderr)
        return 1
    if len(args) > 1:
        pathlib.Path(args[1]).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
