#!/usr/bin/env bash
# The build's layer check: a tree with one wrong include of each kind fails with a line for
# each, naming file, line and rule; the same tree without them passes.
set -euo pipefail
check=${1:?usage: check_layers.sh path/to/check_layers.py}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform/core,platform/sdl,platform/physics,shell,boards/learn,boards/scroll,ads,app}
good() { printf '#include "platform/core/scene.hpp"\n' > "$tree/$1"; }
good platform/core/a.cpp
printf '#include <SDL.h>\n#include <emscripten.h>\n#include "platform/core/a.hpp"\n' > "$tree/platform/sdl/b.cpp"
printf '#include <box2d/box2d.h>\n' > "$tree/platform/physics/c.cpp"
printf '#include "shell/Global.hpp"\n#include "boards/learn/d.hpp"\n' > "$tree/boards/learn/e.cpp"
printf '#include "shell/Global.hpp"\n' > "$tree/ads/f.cpp"
printf '#include "platform/sdl/display.hpp"\n#include "boards/scroll/x.hpp"\n' > "$tree/app/g.cpp"
# Modules that build on each other one way pass.
printf '#include "platform/core/sub.hpp"\n' > "$tree/platform/core/top.hpp"
printf '#include "platform/core/top.hpp"\n' > "$tree/platform/core/top.cpp"
printf '#include "platform/core/a.hpp"\n' > "$tree/platform/core/sub.hpp"
printf '#include "platform/core/sub.hpp"\n' > "$tree/platform/core/sub.cpp"
touch "$tree/platform/core/a.hpp"
python3 "$check" "$tree" || { echo "FAIL: a clean tree was refused"; exit 1; }
summary=$(python3 "$check" "$tree" --graph --included-by platform/core/a.hpp)
for line in 'circles: none' '  platform/core -> platform/core: 2' \
    'platform/core/a.hpp is included by 5 files:' '  platform/core/top.cpp'; do
  grep -qxF -- "$line" <<<"$summary" || { echo "FAIL: summary lacks: $line"; echo "$summary"; exit 1; }
done

# The wrong ones, each on a known line.
printf '// core\n#include "shell/Global.hpp"\n' > "$tree/platform/core/bad1.cpp"
printf '#include "boards/scroll/strip.hpp"\n' > "$tree/boards/learn/bad2.cpp"
printf '#include <vector>\n#include <SDL2/SDL.h>\n' > "$tree/shell/bad3.cpp"
printf '#include <box2d/box2d.h>\n' > "$tree/platform/core/bad4.hpp"
printf '#include "platform/sdl/display.hpp"\n' > "$tree/boards/scroll/bad5.cpp"
printf '#include "ads/x.hpp"\n' > "$tree/shell/bad6.cpp"
printf '#include <emscripten/html5.h>\n' > "$tree/app/bad7.cpp"
# A subsystem reaching for the header of what owns it; two learn boards using each other.
printf '#include <string>\n#include "platform/core/top.hpp"\n' > "$tree/platform/core/sub.cpp"
printf '#include "boards/learn/q.hpp"\n' > "$tree/boards/learn/p.cpp"
printf '#include "boards/learn/p.hpp"\n' > "$tree/boards/learn/q.cpp"
touch "$tree/boards/learn/p.hpp" "$tree/boards/learn/q.hpp"
set +e
out=$(python3 "$check" "$tree" 2>&1)
status=$?
set -e
expect=(
  'platform/core/bad1.cpp:2: includes "shell/Global.hpp": platform/core may not use shell'
  'boards/learn/bad2.cpp:1: includes "boards/scroll/strip.hpp": boards/learn may not use boards/scroll'
  'shell/bad3.cpp:2: includes <SDL2/SDL.h>: only platform/sdl may'
  'platform/core/bad4.hpp:1: includes <box2d/box2d.h>: only platform/physics may'
  'boards/scroll/bad5.cpp:1: includes "platform/sdl/display.hpp": boards/scroll may not use platform/sdl'
  'shell/bad6.cpp:1: includes "ads/x.hpp": shell may not use ads'
  'app/bad7.cpp:1: includes <emscripten/html5.h>: only platform/sdl may'
  'platform/core/sub.cpp:2: includes "platform/core/top.hpp": climbs back up inside platform/core (platform/core/sub -> platform/core/top -> platform/core/sub)'
  'platform/core/top.hpp:1: includes "platform/core/sub.hpp": climbs back up inside platform/core (platform/core/top -> platform/core/sub -> platform/core/top)'
  'boards/learn/p.cpp:1: includes "boards/learn/q.hpp": include circle (boards/learn/p -> boards/learn/q -> boards/learn/p)'
  'boards/learn/q.cpp:1: includes "boards/learn/p.hpp": include circle (boards/learn/q -> boards/learn/p -> boards/learn/q)'
)
[[ $status -eq 1 ]] || { echo "FAIL: status $status, expected 1"; echo "$out"; exit 1; }
for line in "${expect[@]}"; do
  grep -qxF "$line" <<<"$out" || { echo "FAIL: missing: $line"; echo "$out"; exit 1; }
done
n=$(grep -c ': includes ' <<<"$out")
[[ $n -eq ${#expect[@]} ]] || { echo "FAIL: $n breaches reported, expected ${#expect[@]}"; echo "$out"; exit 1; }
summary=$(python3 "$check" "$tree" --graph 2>/dev/null) || true
grep -qxF 'circles: boards/learn/p <-> boards/learn/q; platform/core/sub <-> platform/core/top' <<<"$summary" ||
  { echo "FAIL: the summary does not name the circles"; echo "$summary"; exit 1; }

# A circle inside shell climbs back up too.
printf '#include "shell/controller.hpp"\n' > "$tree/shell/effects.cpp"
printf '#include "shell/effects.hpp"\n' > "$tree/shell/controller.cpp"
touch "$tree/shell/effects.hpp" "$tree/shell/controller.hpp"
out=$(python3 "$check" "$tree" 2>&1) && { echo "FAIL: a circle in shell passed"; exit 1; }
grep -qxF 'shell/effects.cpp:1: includes "shell/controller.hpp": climbs back up inside shell (shell/effects -> shell/controller -> shell/effects)' <<<"$out" ||
  { echo "FAIL: the shell circle is not named"; echo "$out"; exit 1; }

# The real tree: its summary, and no breach.
python3 "$check" "$(dirname "$0")/../.." --graph || { echo "FAIL: the source tree breaks the layers"; exit 1; }
echo "ok"
