// Converts one DWG file to DXF: node dwg2dxf.mjs INPUT.dwg OUTPUT.dxf
// Run by the program in its own process, one file per process (the converter's WebAssembly
// module does not survive a second conversion). Exit status: 0 converted, 2 usage, 3 the file
// cannot be converted, 4 the converter package is missing,
// 5 Node.js is too old.
// On success the last line of standard output tells what LibreDWG found while reading:
//   {"error":E,"objects":N,"entities":M}
// E is LibreDWG's error bits (0: read without fault; below 128: damage it read past, such as
// wrong checksums or values out of range, so that the drawing may be read only in part), N the
// objects it read and M the drawing entities among them.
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

// LibreDWG's error bits, for the message of a file it cannot read.
const errorNames = [
  [1, 'wrong checksums'], [2, 'parts not yet supported'], [4, 'unknown object classes'],
  [8, 'invalid object types'], [16, 'invalid handles'], [32, 'invalid extended data'],
  [64, 'values out of range'], [128, 'classes missing'], [256, 'sections missing'],
  [512, 'pages missing'], [1024, 'internal error'], [2048, 'not a valid DWG file or cut short'],
  [4096, 'read error'], [8192, 'out of memory'],
];
const describe = (error) =>
  errorNames.filter(([bit]) => (error & bit) !== 0).map(([, name]) => name).join(', ');

try {
  const bytes = await readFile(input);
  const converter = await LibreDwg.create();
  // First a read of its own, for what LibreDWG found in the file and how much it read.
  const wasm = converter.wasmInstance;
  let report = null;
  if (wasm?.dwg_read_file) {
    wasm.FS.writeFile('probe.dwg', new Uint8Array(bytes));
    const read = wasm.dwg_read_file('probe.dwg');
    report = { error: read.error >>> 0, objects: 0, entities: 0 };
    if (read.data) {
      report.objects = wasm.dwg_get_num_objects(read.data);
      report.entities = wasm.dwg_get_num_entities(read.data);
      wasm.dwg_free(read.data);
    }
    wasm.FS.unlink('probe.dwg');
  }
  const dxf = converter.dwg_write_dxf(bytes);
  if (dxf == null || dxf.length === 0) {
    const what = report && report.error !== 0 ? `: ${describe(report.error)}` : '';
    process.stderr.write(`the DWG file cannot be converted${what}\n`);
    process.exit(3);
  }
  await writeFile(output, dxf);
  if (report) process.stdout.write(JSON.stringify(report) + '\n');
} catch (error) {
  process.stderr.write(`the DWG file cannot be converted (${error?.message ?? error})\n`);
  process.exit(3);
}
