import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { loadThings } from '../things.mjs';

const manifest = JSON.parse(fs.readFileSync(new URL('../things.json', import.meta.url)));
function load(change) {
  const doc = structuredClone(manifest);
  change(doc);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'things-')), 'things.json');
  fs.writeFileSync(file, JSON.stringify(doc));
  return () => loadThings(file);
}

test('the committed manifest is consistent', () => {
  const { pictures, voices } = loadThings();
  assert.ok(pictures.size > 0 && voices.size > 0);
});

test('inconsistent manifests are refused, naming the entry at fault', () => {
  const cases = [
    [(d) => { d.groups.alphabet.b.pop(); }, /alphabet b: wants 4 pictures, has 3/],
    [(d) => { d.voices = d.voices.filter((v) => v.sound !== 'Find Boat'); }, /find: unknown voice "Find Boat"/],
    [(d) => { d.pictures.find((p) => p.name === 'dog').sound = 'woof'; }, /picture "dog" says "woof", which has no voice/],
    [(d) => { d.voices[1].file = d.voices[0].file; }, /voice file "letter_a.ogg" is used twice/],
    [(d) => { d.voices[0].file = '../escape.ogg'; }, /must be a plain lower-case .ogg name/],
    [(d) => { d.pictures[0].name = 'Apple Pie'; }, /must be lower-case ASCII/],
    [(d) => { d.groups.number_pages['2'] = d.groups.number_pages['1']; }, /ten different things/],
    [(d) => { d.groups.reactions.push('cow'); }, /reactions wants 10 animals, has 11/],
    [(d) => { d.groups.menu.abc = 'nothing_here'; }, /menu abc: unknown picture "nothing_here"/],
  ];
  for (const [change, message] of cases) assert.throws(load(change), message);
});
