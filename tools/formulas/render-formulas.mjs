// Typesets every formula of the calculation report from its TeX source into an SVG picture
// that QtSvg draws faithfully:
//   node render-formulas.mjs TEX_DIR SVG_DIR
// Each TEX_DIR/NAME.tex becomes SVG_DIR/NAME.svg. The glyphs are paths (no fonts needed),
// colours are plain black, sizes are given in points from the viewBox (1000 units per em at
// 10 pt), and rules and frames get an explicit stroke, since QtSvg ignores `ex` sizes, CSS
// classes and currentColor.

import fs from 'node:fs';
import path from 'node:path';
import {mathjax} from 'mathjax-full/js/mathjax.js';
import {TeX} from 'mathjax-full/js/input/tex.js';
import {SVG} from 'mathjax-full/js/output/svg.js';
import {liteAdaptor} from 'mathjax-full/js/adaptors/liteAdaptor.js';
import {RegisterHTMLHandler} from 'mathjax-full/js/handlers/html.js';
import {AllPackages} from 'mathjax-full/js/input/tex/AllPackages.js';

const [texDir, svgDir] = process.argv.slice(2);
if (!texDir || !svgDir) {
  console.error('usage: node render-formulas.mjs TEX_DIR SVG_DIR');
  process.exit(2);
}

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const tex = new TeX({packages: AllPackages});
const svg = new SVG({fontCache: 'none'});
const doc = mathjax.document('', {InputJax: tex, OutputJax: svg});

const kPointsPerEm = 10;
const kRuleWidth = 50;  // viewBox units, a thin rule

function clean(markup, name) {
  let s = markup;
  // The formula's own size from its viewBox.
  const box = /viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"/.exec(s);
  if (!box) throw new Error(`${name}: no viewBox`);
  const width = (parseFloat(box[3]) / 1000) * kPointsPerEm;
  const height = (parseFloat(box[4]) / 1000) * kPointsPerEm;
  s = s.replace(/ width="[^"]*ex"/, ` width="${width.toFixed(2)}pt"`);
  s = s.replace(/ height="[^"]*ex"/, ` height="${height.toFixed(2)}pt"`);
  s = s.replace(/ style="[^"]*"/g, '');
  s = s.replace(/currentColor/g, '#000000');
  // Array frames and rules: outlines without fill, with a visible stroke.
  s = s.replace(/<(line|polyline)\b([^>]*?)(\/?)>/g, (m, tag, attrs, close) => {
    if (!/stroke-width=/.test(attrs)) attrs += ` stroke-width="${kRuleWidth}"`;
    if (!/ stroke=/.test(attrs)) attrs += ' stroke="#000000"';
    if (!/fill=/.test(attrs)) attrs += ' fill="none"';
    return `<${tag}${attrs}${close}>`;
  });
  s = s.replace(/<rect\b([^>]*?)(\/?)>/g, (m, attrs, close) => {
    if (/data-frame="true"/.test(attrs) || /class="mjx-(solid|dashed)"/.test(attrs)) {
      attrs = attrs.replace(/ fill="[^"]*"/, '');
      attrs += ` fill="none" stroke="#000000" stroke-width="${kRuleWidth}"`;
    }
    return `<rect${attrs}${close}>`;
  });
  s = s.replace(/ class="[^"]*"/g, '');
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + s + '\n';
}

fs.mkdirSync(svgDir, {recursive: true});
const names = fs.readdirSync(texDir).filter((f) => f.endsWith('.tex')).sort();
for (const file of names) {
  const name = path.basename(file, '.tex');
  const source = fs.readFileSync(path.join(texDir, file), 'utf8');
  if (/[^\x09\x0a\x0d\x20-\x7e]/.test(source)) {
    throw new Error(`${file}: keep formula sources ASCII (Greek letters as \\alpha ...)`);
  }
  const node = doc.convert(source.trim(), {display: true});
  const markup = adaptor.innerHTML(node);
  if (/data-mjx-error|merror/.test(markup)) throw new Error(`${file}: TeX error`);
  fs.writeFileSync(path.join(svgDir, `${name}.svg`), clean(markup, name));
}
console.log(`${names.length} formulas typeset`);
