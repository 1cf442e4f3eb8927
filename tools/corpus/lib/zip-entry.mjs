// Reads one file out of a zip archive with Node's own zlib, so that the
// corpus step needs no unzip tool. Only what a plain archive uses is read:
// the central directory, and entries stored or deflated without encryption.

import { inflateRawSync } from 'node:zlib';

const END_OF_DIRECTORY = 0x06054b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const STORED = 0;
const DEFLATED = 8;

function findEndOfDirectory(zip) {
    // The record is 22 bytes plus a comment of at most 65,535 bytes.
    const earliest = Math.max(0, zip.length - 22 - 0xffff);
    for (let at = zip.length - 22; at >= earliest; --at) {
        if (zip.readUInt32LE(at) === END_OF_DIRECTORY) return at;
    }
    throw new Error('not a zip archive: no end of central directory');
}

/** The names of the files in the archive `zip` (a Buffer), in directory order. */
export function zipEntries(zip) {
    const end = findEndOfDirectory(zip);
    const count = zip.readUInt16LE(end + 10);
    let at = zip.readUInt32LE(end + 16);
    const entries = [];
    for (let i = 0; i < count; ++i) {
        if (zip.readUInt32LE(at) !== DIRECTORY_ENTRY) throw new Error('zip archive: damaged central directory');
        const nameLength = zip.readUInt16LE(at + 28);
        const extraLength = zip.readUInt16LE(at + 30);
        const commentLength = zip.readUInt16LE(at + 32);
        entries.push({
            name: zip.toString('utf8', at + 46, at + 46 + nameLength),
            flags: zip.readUInt16LE(at + 8),
            method: zip.readUInt16LE(at + 10),
            compressedSize: zip.readUInt32LE(at + 20),
            size: zip.readUInt32LE(at + 24),
            localHeader: zip.readUInt32LE(at + 42),
        });
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

/** The bytes of the file `name` in the archive `zip`. */
export function readZipEntry(zip, name) {
    const entry = zipEntries(zip).find((e) => e.name === name);
    if (entry === undefined) throw new Error(`zip archive: no file ${name}`);
    if ((entry.flags & 1) !== 0) throw new Error(`zip archive: ${name} is encrypted`);
    const at = entry.localHeader;
    if (zip.readUInt32LE(at) !== LOCAL_HEADER) throw new Error(`zip archive: damaged local header of ${name}`);
    const start = at + 30 + zip.readUInt16LE(at + 26) + zip.readUInt16LE(at + 28);
    const packed = zip.subarray(start, start + entry.compressedSize);
    let data;
    if (entry.method === STORED) data = Buffer.from(packed);
    else if (entry.method === DEFLATED) data = inflateRawSync(packed);
    else throw new Error(`zip archive: ${name} uses compression method ${entry.method}`);
    if (data.length !== entry.size) throw new Error(`zip archive: ${name} has ${data.length} bytes, expected ${entry.size}`);
    return data;
}
