// Loads tools/things/things.json and checks that it is consistent before anything is generated:
// a bad entry stops the build with a message naming it, rather than leaving half-made content.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const TOOL_DIR = path.dirname(fileURLToPath(import.meta.url));
export const REPO_DIR = path.resolve(TOOL_DIR, '..', '..');
export const CONTENT_DIR = path.join(REPO_DIR, 'content');

const PICTURE_NAME = /^[a-z0-9_]+$/;
const VOICE_FILE = /^[a-z0-9_]+\.ogg$/;

// Returns the parsed manifest with lookup maps; throws an Error listing every problem found.
export function loadThings(file = path.join(TOOL_DIR, 'things.json')) {
  const doc = JSON.parse(fs.readFileSync(file, 'utf8'));
  const problems = [];
  const pictures = new Map();
  for (const p of doc.pictures) {
    if (!PICTURE_NAME.test(p.name ?? '')) problems.push(`picture name "${p.name}" must be lower-case ASCII, digits and _`);
    if (pictures.has(p.name)) problems.push(`picture "${p.name}" is listed twice`);
    const layers = p.layers ?? [];
    if (!p.icon && !layers.length) problems.push(`picture "${p.name}" has no icon and no layers`);
    if (p.icon && layers.length) problems.push(`picture "${p.name}" has both an icon and layers`);
    for (const layer of layers) {
      if (!layer.icon === !layer.drawn) problems.push(`picture "${p.name}": each layer is either an icon or a drawn file`);
      if (layer.drawn && !fs.existsSync(path.join(TOOL_DIR, 'drawn', `${layer.drawn}.svg`)))
        problems.push(`picture "${p.name}": no drawn/${layer.drawn}.svg`);
    }
    pictures.set(p.name, p);
  }
  const voices = new Map();
  const files = new Set();
  for (const v of doc.voices) {
    if (voices.has(v.sound)) problems.push(`voice "${v.sound}" is listed twice`);
    if (!VOICE_FILE.test(v.file ?? '')) problems.push(`voice "${v.sound}" file "${v.file}" must be a plain lower-case .ogg name`);
    if (files.has(v.file)) problems.push(`voice file "${v.file}" is used twice`);
    if (!v.text || !v.text.trim()) problems.push(`voice "${v.sound}" has no text`);
    voices.set(v.sound, v);
    files.add(v.file);
  }
  for (const p of pictures.values()) {
    if (p.sound !== undefined && !voices.has(p.sound)) problems.push(`picture "${p.name}" says "${p.sound}", which has no voice`);
  }
  const needPicture = (where, name) => { if (!pictures.has(name)) problems.push(`${where}: unknown picture "${name}"`); };
  const needVoice = (where, sound) => { if (!voices.has(sound)) problems.push(`${where}: unknown voice "${sound}"`); };
  const needSpoken = (where, name) => {
    needPicture(where, name);
    if (pictures.has(name) && pictures.get(name).sound === undefined) problems.push(`${where}: picture "${name}" has no sound`);
  };
  const g = doc.groups;
  g.letters.forEach((s) => needVoice('letters', s));
  g.numbers.forEach((s) => needVoice('numbers', s));
  g.praise.forEach((s) => needVoice('praise', s));
  g.first_words.forEach((n) => needSpoken('first_words', n));
  for (const [letter, names] of Object.entries(g.alphabet)) {
    if (names.length !== 4) problems.push(`alphabet ${letter}: wants 4 pictures, has ${names.length}`);
    names.forEach((n) => needSpoken(`alphabet ${letter}`, n));
  }
  if (Object.keys(g.alphabet).join('') !== 'abcdefghijklmnopqrstuvwxyz') problems.push('alphabet must list a to z in order');
  for (const group of ['number_pages', 'counting']) {
    if (Object.keys(g[group]).join(',') !== '1,2,3,4,5,6,7,8,9,10') problems.push(`${group} must list 1 to 10 in order`);
    Object.entries(g[group]).forEach(([n, name]) => needSpoken(`${group} ${n}`, name));
  }
  if (new Set(Object.values(g.number_pages)).size !== 10) problems.push('number_pages must show ten different things');
  if (g.reactions.length !== 10) problems.push(`reactions wants 10 animals, has ${g.reactions.length}`);
  g.reactions.forEach((n) => needSpoken('reactions', n));
  if (g.find.length !== 26) problems.push(`find wants 26 objects, has ${g.find.length}`);
  g.find.forEach((f) => { needVoice('find', f.prompt); needSpoken(`find "${f.prompt}"`, f.picture); });
  Object.entries(g.typing_keys).forEach(([key, sound]) => needVoice(`typing key "${key}"`, sound));
  Object.entries(g.menu).forEach(([button, name]) => needPicture(`menu ${button}`, name));
  if (problems.length) throw new Error(`things.json:\n  ${problems.join('\n  ')}`);
  return { doc, pictures, voices };
}

// JSON with every innermost object or array on one line when it fits, so that a group of entries
// reads as a table in a diff and in an editor.
export function formatJson(value, indent = '') {
  if (value === null || typeof value !== 'object') return JSON.stringify(value);
  const isArray = Array.isArray(value);
  const parts = isArray ? value.map((v) => [null, v]) : Object.entries(value);
  const [open, close] = isArray ? ['[', ']'] : ['{', '}'];
  const leaf = parts.every(([, v]) => v === null || typeof v !== 'object');
  const entry = ([k, v], inner) => (k === null ? '' : `${JSON.stringify(k)}: `) + formatJson(v, inner);
  const oneLine = `${open}${parts.map((p) => entry(p, '')).join(', ')}${close}`;
  if (leaf && indent.length + oneLine.length <= 200) return oneLine;
  const inner = `${indent}  `;
  return parts.length ? `${open}\n${parts.map((p) => inner + entry(p, inner)).join(',\n')}\n${indent}${close}` : `${open}${close}`;
}
