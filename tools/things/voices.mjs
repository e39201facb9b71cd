// Speaks every voice of things.json into content/sounds/voice/, several at a time, and removes
// clips there that things.json no longer lists.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { loadThings, CONTENT_DIR, TOOL_DIR } from './things.mjs';

const { doc } = loadThings();
const settings = doc.voice;
const outDir = path.join(CONTENT_DIR, path.relative('content', settings.dir));

function speak(v) {
  return new Promise((resolve) => {
    const args = [path.join(outDir, v.file), settings.festival_voice, String(v.tempo ?? settings.tempo),
      String(v.pitch_cents ?? 0), String(settings.gain_db), String(settings.rate), String(settings.quality)];
    const child = spawn(path.join(TOOL_DIR, 'say.sh'), args, { stdio: ['pipe', 'inherit', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (d) => { errors += d; });
    child.on('close', (code) => resolve(code === 0 ? null : `${v.sound} (${v.file}): ${errors.trim() || `exit ${code}`}`));
    child.stdin.end(`${v.text}\n`);
  });
}

fs.mkdirSync(outDir, { recursive: true });
const queue = [...doc.voices];
const failures = [];
const workers = Array.from({ length: Math.max(1, os.cpus().length) }, async () => {
  while (queue.length) {
    const failure = await speak(queue.shift());
    if (failure) failures.push(failure);
  }
});
await Promise.all(workers);
const listed = new Set(doc.voices.map((v) => v.file));
for (const file of fs.readdirSync(outDir)) {
  if (file.endsWith('.ogg') && !listed.has(file)) fs.rmSync(path.join(outDir, file));
}
if (failures.length) {
  const shown = failures.slice(0, 10).join('\n  ');
  console.error(`voices: ${failures.length} clips failed:\n  ${shown}${failures.length > 10 ? '\n  ...' : ''}`);
  process.exit(1);
}
console.log(`voices: ${doc.voices.length} clips in ${settings.dir}`);
