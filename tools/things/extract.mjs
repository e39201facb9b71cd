// Writes content/pictures/things/NAME.svg for every picture of things.json from the Noto icon set
// (and our own drawings in drawn/),
// and removes pictures there that things.json no longer lists.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { loadThings, CONTENT_DIR, TOOL_DIR } from './things.mjs';
import { standaloneSvg } from './svg.mjs';

const require = createRequire(import.meta.url);
const { doc } = loadThings();
const set = require(`${doc.pictures_from.package}/icons.json`);
const outDir = path.join(CONTENT_DIR, path.relative('content', doc.pictures_from.dir));

// Follows iconify aliases to the icon that holds the body; aliases with their own transform
// (rotate/flip) would change the picture, so they are refused rather than drawn unrotated.
function iconBody(name) {
  let at = name;
  for (let hops = 0; hops < 8; hops++) {
    if (set.icons[at]) return set.icons[at].body;
    const alias = set.aliases?.[at];
    if (!alias) break;
    if (alias.rotate || alias.hFlip || alias.vFlip) throw new Error(`icon "${name}" is a transformed alias`);
    at = alias.parent;
  }
  throw new Error(`icon "${name}" is not in ${doc.pictures_from.package}`);
}

// A picture is one Noto icon, or layers from the bottom up: Noto icons placed by a transform and
// our own drawings from drawn/ (iconify-style bodies in the same 128-unit square).
function pictureBody(picture) {
  if (picture.icon) return iconBody(picture.icon);
  return picture.layers.map((layer) => {
    if (layer.icon) return `<g transform="${layer.transform ?? ''}">${iconBody(layer.icon)}</g>`;
    const drawn = fs.readFileSync(path.join(TOOL_DIR, 'drawn', `${layer.drawn}.svg`), 'utf8');
    return drawn.replace(/<!--[\s\S]*?-->/g, '');
  }).join('');
}

fs.mkdirSync(outDir, { recursive: true });
const failures = [];
const written = new Set();
for (const picture of doc.pictures) {
  try {
    const svg = standaloneSvg(pictureBody(picture), doc.pictures_from.size);
    fs.writeFileSync(path.join(outDir, `${picture.name}.svg`), svg);
    written.add(`${picture.name}.svg`);
  } catch (error) {
    failures.push(`${picture.name} (${picture.icon ?? 'layers'}): ${error.message}`);
  }
}
for (const file of fs.readdirSync(outDir)) {
  if (file.endsWith('.svg') && !written.has(file)) fs.rmSync(path.join(outDir, file));
}
if (failures.length) {
  console.error(`extract: these pictures need another icon:\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
console.log(`extract: ${written.size} pictures in ${path.relative(process.cwd(), outDir) || outDir}`);
