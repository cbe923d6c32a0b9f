// Converts one DWG file to DXF: node dwg2dxf.mjs INPUT.dwg OUTPUT.dxf
// Run by the program in its own process, one file per process (the converter's WebAssembly
// module does not survive a second conversion). Exit status: 0 converted, 2 usage, 3 the file
// cannot be converted, 4 the converter package is missing,
// 5 Node.js is too old.
import { readFile, writeFile } from 'node:fs/promises';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write('usage: node dwg2dxf.mjs INPUT.dwg OUTPUT.dxf\n');
  process.exit(2);
}

const major = Number(process.versions.node.split('.')[0]);
if (major < 20) {
  process.stderr.write(`Node.js ${process.versions.node} is too old (20 or later is needed)\n`);
  process.exit(5);
}

let LibreDwg;
try {
  ({ LibreDwg } = await import('@mlightcad/libredwg-web'));
} catch (error) {
  process.stderr.write('the npm package @mlightcad/libredwg-web is not installed\n');
  process.exit(4);
}

// The package reports its own failures on standard output; keep them apart from ours.
console.log = (...args) => process.stderr.write(args.join(' ') + '\n');

try {
  const bytes = await readFile(input);
  const converter = await LibreDwg.create();
  const dxf = converter.dwg_write_dxf(bytes);
  if (dxf == null || dxf.length === 0) {
    process.stderr.write('the DWG file cannot be converted\n');
    process.exit(3);
  }
  await writeFile(output, dxf);
} catch (error) {
  process.stderr.write(`the DWG file cannot be converted (${error?.message ?? error})\n`);
  process.exit(3);
}
