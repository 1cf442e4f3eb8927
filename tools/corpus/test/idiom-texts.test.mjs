import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { loadIdiomTexts, parseIdiomTexts } from '../lib/idiom-texts.mjs';
import { readZipEntry } from '../lib/zip-entry.mjs';

const ZIP = new URL('../../../third_party/idiom-texts/chinese_idiom.zip', import.meta.url);

test('the kept copy of the idiom texts is the recorded file and reads whole', () => {
    const texts = loadIdiomTexts(ZIP);
    assert.equal(texts.size, 30894);
    const entry = texts.get('胸有成竹');
    assert.match(entry.source, /^宋·苏轼《文与可画筼箉谷偃竹记》/u);
    assert.match(entry.example, /★陈伯钧/u);
    assert.equal(entry.frequency, 2107);
});

test('a missing source ("无") is empty and a repeated idiom keeps its first line', () => {
    const texts = parseIdiomTexts('甲乙\t释一\t无\t\t3\n甲乙\t释二\t出处\t例\t4\n');
    assert.deepEqual([...texts], [['甲乙', { explanation: '释一', source: '', example: '', frequency: 3 }]]);
});

// A one-file archive as zip tools write it, stored or deflated.
function zipOf(name, data, method) {
    const packed = method === 8 ? deflateRawSync(data) : data;
    const nameBytes = Buffer.from(name);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(method, 8);
    local.writeUInt32LE(packed.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(method, 10);
    central.writeUInt32LE(packed.length, 20);
    central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    const directoryAt = 30 + nameBytes.length + packed.length;
    const end = Buffer.alloc(22);
    end.writeUInt32LE(0x06054b50, 0);
    end.writeUInt16LE(1, 8);
    end.writeUInt16LE(1, 10);
    end.writeUInt32LE(46 + nameBytes.length, 12);
    end.writeUInt32LE(directoryAt, 16);
    return Buffer.concat([local, nameBytes, packed, central, nameBytes, end]);
}

test('readZipEntry reads stored and deflated entries and refuses what it cannot read', () => {
    const data = Buffer.from('一丁不识\t形容一个字也不认识。\n'.repeat(50));
    assert.deepEqual(readZipEntry(zipOf('a.txt', data, 0), 'a.txt'), data);
    assert.deepEqual(readZipEntry(zipOf('a.txt', data, 8), 'a.txt'), data);
    assert.throws(() => readZipEntry(zipOf('a.txt', data, 8), 'b.txt'), /no file b\.txt/u);
    assert.throws(() => readZipEntry(zipOf('a.txt', data, 12), 'a.txt'), /compression method 12/u);
    assert.throws(() => readZipEntry(Buffer.from('not a zip at all, not at all'), 'a.txt'), /not a zip archive/u);
});
