import { test } from 'node:test';
import assert from 'node:assert/strict';
import { standaloneSvg, parse } from '../svg.mjs';

const body = (svg) => svg.slice(svg.indexOf('>') + 1, svg.lastIndexOf('</svg>'));

test('a use becomes a copy of its target carrying the use transform and offset', () => {
  const svg = standaloneSvg(
    '<defs><path id="p" fill="red" d="M0 0h4v4z"/></defs><use href="#p" x="3" y="5" transform="scale(2)" opacity=".5"/>', 128);
  assert.equal(body(svg),
    '<defs><path id="p" fill="red" d="M0 0h4v4z"/></defs>' +
    '<g opacity=".5" transform="scale(2) translate(3 5)"><path fill="red" d="M0 0h4v4z"/></g>');
});

test('uses nested inside referenced groups are inlined too, and xlink:href works like href', () => {
  const svg = standaloneSvg(
    '<defs><circle id="c" r="1"/><g id="g"><use xlink:href="#c"/></g></defs><use href="#g"/>', 128);
  assert.doesNotMatch(body(svg), /<use/);
  assert.match(body(svg), /<\/defs><g><g><g><circle r="1"\/><\/g><\/g><\/g>$/);
});

test('gradient references are rewritten to xlink:href, the form the game rasteriser reads', () => {
  const svg = standaloneSvg('<linearGradient id="a"><stop offset="0"/></linearGradient>' +
    '<linearGradient id="b" href="#a"/><path fill="url(#b)" d="M0 0h1v1z"/>', 128);
  assert.match(svg, /<linearGradient id="b" xlink:href="#a"\/>/);
  assert.match(svg, /xmlns:xlink="http:\/\/www.w3.org\/1999\/xlink"/);
  assert.match(svg, /viewBox="0 0 128 128" width="128" height="128"/);
});

test('pictures that need clipping, masking or symbols are refused with the reason', () => {
  const cases = [
    ['<clipPath id="k"><path d="M0 0h1v1z"/></clipPath><path d="M0 0h2v2z"/>', /<clipPath>/],
    ['<mask id="m"><path d="M0 0h1v1z"/></mask>', /<mask>/],
    ['<symbol id="s" viewBox="0 0 1 1"><path d="M0 0"/></symbol><use href="#s"/>', /<symbol>/],
    ['<path clip-path="url(#k)" d="M0 0"/>', /clip-path/],
  ];
  for (const [input, reason] of cases) assert.throws(() => standaloneSvg(input, 128), reason);
});

test('broken markup and dangling references are errors, not silently dropped shapes', () => {
  assert.throws(() => parse('<g><path d="M0 0"/>'), /unclosed <g>/);
  assert.throws(() => parse('<g></path>'), /mismatched/);
  assert.throws(() => standaloneSvg('<use href="#nowhere"/>', 128), /unknown "#nowhere"/);
  assert.throws(() => standaloneSvg('<g id="a"><use href="#a"/></g>', 128), /nested too deeply/);
});
