// The idiom texts kept in third_party/idiom-texts: explanation, source text,
// example sentence and a frequency count per idiom. Read straight from the
// zip as it came, after checking it is the file its provenance names.

import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { readZipEntry } from './zip-entry.mjs';

export const IDIOM_TEXTS_SHA256 = '643fd412accf0e11bb21e69917fc33ad0958ae1737d0221177c9cbf0b8ab6d0d';
const ENTRY = 'chinese_idiom.txt';

/**
 * Parses the tab-separated lines: idiom, explanation, source ("无" for none),
 * example, frequency. Returns a Map from idiom to its texts; the first line of
 * an idiom listed twice wins.
 */
export function parseIdiomTexts(text) {
    const table = new Map();
    for (const line of text.split(/\r?\n/u)) {
        if (line.trim() === '') continue;
        const [word, explanation = '', source = '', example = '', frequency = '0'] = line.split('\t');
        if (table.has(word)) continue;
        table.set(word, {
            explanation: explanation.trim(),
            source: source.trim() === '无' ? '' : source.trim(),
            example: example.trim(),
            frequency: Number.parseInt(frequency, 10) || 0,
        });
    }
    return table;
}

/** Reads and checks the archive at `zipPath`; see parseIdiomTexts for the result. */
export function loadIdiomTexts(zipPath) {
    const zip = readFileSync(zipPath);
    const digest = createHash('sha256').update(zip).digest('hex');
    if (digest !== IDIOM_TEXTS_SHA256) {
        throw new Error(`${zipPath}: SHA-256 ${digest} is not the recorded ${IDIOM_TEXTS_SHA256}`);
    }
    return parseIdiomTexts(readZipEntry(zip, ENTRY).toString('utf8'));
}
