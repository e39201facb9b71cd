// Prints the phonemes Festival speaks for every voice into build/phonemes.txt and checks the
// letter names against the phonemes things.json expects: Festival reads a lone letter as a word
// ("a" becomes "uh"), so a spelling that drifts into a different sound is caught here.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { loadThings, TOOL_DIR } from './things.mjs';

const { doc } = loadThings();
const buildDir = path.join(TOOL_DIR, 'build');
fs.mkdirSync(buildDir, { recursive: true });

const quote = (s) => `"${s.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
const script = [
  `(${doc.voice.festival_voice})`,
  '(define (phones txt)',
  "  (let ((u (utt.synth (eval (list 'Utterance 'Text txt)))))",
  "    (format t \"%l\\n\" (mapcar item.name (utt.relation.items u 'Segment)))))",
  ...doc.voices.map((v) => `(phones ${quote(v.text)})`),
].join('\n');
const scriptFile = path.join(buildDir, 'phonemes.scm');
fs.writeFileSync(scriptFile, `${script}\n`);
const lines = execFileSync('festival', ['-b', scriptFile], { encoding: 'utf8' }).trim().split('\n');
if (lines.length !== doc.voices.length) throw new Error(`festival printed ${lines.length} lines for ${doc.voices.length} voices`);

const spoken = (line) => (line.match(/"([^"]+)"/g) ?? []).map((p) => p.slice(1, -1)).filter((p) => p !== 'pau').join(' ');
const report = [];
const wrong = [];
doc.voices.forEach((v, i) => {
  const phones = spoken(lines[i]);
  report.push(`${v.sound}\t${v.text}\t${phones}`);
  if (!phones) wrong.push(`"${v.sound}" (${v.text}) speaks nothing`);
  if (v.phonemes !== undefined && phones !== v.phonemes) wrong.push(`"${v.sound}" (${v.text}) speaks /${phones}/, wants /${v.phonemes}/`);
});
fs.writeFileSync(path.join(buildDir, 'phonemes.txt'), `${report.join('\n')}\n`);
if (wrong.length) {
  console.error(`phonemes:\n  ${wrong.join('\n  ')}`);
  process.exit(1);
}
console.log(`phonemes: ${doc.voices.length} voices, ${doc.voices.filter((v) => v.phonemes).length} checked against expected phonemes`);
