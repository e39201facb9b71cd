// Turns an iconify body into a standalone SVG that SDL2_image's rasteriser (nanosvg) draws the same
// way a browser would: nanosvg ignores <use>, clipping and masking, and only follows gradient
// references written as xlink:href.

// Elements nanosvg cannot draw faithfully; an icon that needs them must be replaced by another.
const UNSUPPORTED = new Set(['mask', 'clipPath', 'symbol', 'pattern', 'filter', 'image', 'text', 'foreignObject', 'style']);
const UNSUPPORTED_ATTRS = new Set(['clip-path', 'mask', 'filter', 'class', 'style']);
const GRADIENTS = new Set(['linearGradient', 'radialGradient']);
const MAX_USE_DEPTH = 8;

// Parses the attribute-only XML of an iconify body into {tag, attrs: [[k, v]], children} nodes.
export function parse(body) {
  const root = { tag: '#root', attrs: [], children: [] };
  const stack = [root];
  const token = /<(\/?)([A-Za-z][\w:.-]*)((?:\s+[\w:.-]+\s*=\s*"[^"]*")*)\s*(\/?)>|([^<]+)|(<)/g;
  let m;
  while ((m = token.exec(body)) !== null) {
    const [, closing, tag, attrText, selfClosing, text, stray] = m;
    if (stray) throw new Error(`unparsable markup at offset ${m.index}`);
    if (text !== undefined) {
      if (text.trim() !== '') throw new Error(`unexpected text "${text.trim().slice(0, 20)}"`);
      continue;
    }
    if (closing) {
      const open = stack.pop();
      if (!open || open.tag !== tag) throw new Error(`mismatched </${tag}>`);
      continue;
    }
    const attrs = [...attrText.matchAll(/([\w:.-]+)\s*=\s*"([^"]*)"/g)].map((a) => [a[1], a[2]]);
    const node = { tag, attrs, children: [] };
    stack[stack.length - 1].children.push(node);
    if (!selfClosing) stack.push(node);
  }
  if (stack.length !== 1) throw new Error(`unclosed <${stack[stack.length - 1].tag}>`);
  return root;
}

const attr = (node, name) => node.attrs.find(([k]) => k === name)?.[1];
const walk = (node, visit) => { visit(node); node.children.forEach((c) => walk(c, visit)); };

// Names what in the body nanosvg would draw wrongly, or returns null when the body is drawable.
export function unsupportedFeature(root) {
  let found = null;
  walk(root, (node) => {
    if (found) return;
    if (UNSUPPORTED.has(node.tag)) found = `<${node.tag}>`;
    const bad = node.attrs.find(([k, v]) => UNSUPPORTED_ATTRS.has(k) || (k !== 'id' && /url\(#[^)]*\)/.test(v) && k !== 'fill' && k !== 'stroke'));
    if (!found && bad) found = `attribute ${bad[0]}`;
  });
  return found;
}

function clone(node) {
  return { tag: node.tag, attrs: node.attrs.map(([k, v]) => [k, v]), children: node.children.map(clone) };
}

// Replaces every <use> by a group holding a copy of what it references, carrying the use's
// transform and x/y offset (SVG applies transform first, then the x/y translation inside it).
function inlineUses(node, ids, depth) {
  node.children = node.children.map((child) => {
    if (child.tag !== 'use') { inlineUses(child, ids, depth); return child; }
    if (depth >= MAX_USE_DEPTH) throw new Error('<use> nested too deeply');
    const ref = attr(child, 'href') ?? attr(child, 'xlink:href');
    if (!ref || !ref.startsWith('#') || !ids.has(ref.slice(1))) throw new Error(`<use> of unknown "${ref}"`);
    const copy = clone(ids.get(ref.slice(1)));
    walk(copy, (n) => { n.attrs = n.attrs.filter(([k]) => k !== 'id'); });
    const x = Number(attr(child, 'x') ?? 0);
    const y = Number(attr(child, 'y') ?? 0);
    const transforms = [attr(child, 'transform'), x || y ? `translate(${x} ${y})` : null].filter(Boolean);
    const kept = child.attrs.filter(([k]) => !['href', 'xlink:href', 'x', 'y', 'width', 'height', 'transform', 'id'].includes(k));
    if (transforms.length) kept.push(['transform', transforms.join(' ')]);
    const group = { tag: 'g', attrs: kept, children: [copy] };
    inlineUses(group, ids, depth + 1);
    return group;
  });
}

function serialise(node) {
  const attrs = node.attrs.map(([k, v]) => ` ${k}="${v}"`).join('');
  const inner = node.children.map(serialise).join('');
  return inner ? `<${node.tag}${attrs}>${inner}</${node.tag}>` : `<${node.tag}${attrs}/>`;
}

// Returns the standalone SVG text for a body, or throws naming why nanosvg could not draw it.
export function standaloneSvg(body, size) {
  const root = parse(body);
  const problem = unsupportedFeature(root);
  if (problem) throw new Error(`uses ${problem}, which SDL2_image cannot draw`);
  const ids = new Map();
  walk(root, (n) => { const id = attr(n, 'id'); if (id) ids.set(id, n); });
  inlineUses(root, ids, 0);
  walk(root, (n) => {
    if (GRADIENTS.has(n.tag)) n.attrs = n.attrs.map(([k, v]) => [k === 'href' ? 'xlink:href' : k, v]);
  });
  const inner = root.children.map(serialise).join('');
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `viewBox="0 0 ${size} ${size}" width="${size}" height="${size}">${inner}</svg>\n`;
}
