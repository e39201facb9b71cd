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
python3 "$check" "$tree" || { echo "FAIL: a clean tree was refused"; exit 1; }

# The wrong ones, each on a known line.
printf '// core\n#include "shell/Global.hpp"\n' > "$tree/platform/core/bad1.cpp"
printf '#include "boards/scroll/strip.hpp"\n' > "$tree/boards/learn/bad2.cpp"
printf '#include <vector>\n#include <SDL2/SDL.h>\n' > "$tree/shell/bad3.cpp"
printf '#include <box2d/box2d.h>\n' > "$tree/platform/core/bad4.hpp"
printf '#include "platform/sdl/display.hpp"\n' > "$tree/boards/scroll/bad5.cpp"
printf '#include "ads/x.hpp"\n' > "$tree/shell/bad6.cpp"
printf '#include <emscripten/html5.h>\n' > "$tree/app/bad7.cpp"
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
)
[[ $status -eq 1 ]] || { echo "FAIL: status $status, expected 1"; echo "$out"; exit 1; }
for line in "${expect[@]}"; do
  grep -qxF "$line" <<<"$out" || { echo "FAIL: missing: $line"; echo "$out"; exit 1; }
done
n=$(grep -c ': includes ' <<<"$out")
[[ $n -eq ${#expect[@]} ]] || { echo "FAIL: $n breaches reported, expected ${#expect[@]}"; echo "$out"; exit 1; }
echo "ok"
