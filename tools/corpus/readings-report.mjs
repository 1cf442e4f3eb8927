#!/usr/bin/env node
// Groups the readings of a built corpus by character, for review:
//   node tools/corpus/readings-report.mjs --corpus corpus.json [--top 2000] [--char 率] [--all]
// For every character read in more than one way across the idioms it lists
// each reading with the idioms that have it, most frequent idiom first. The
// majority reading is only counted unless --all is given; the minority
// readings are where misreadings cluster. --top limits the idioms to the most
// frequent ones of the idiom texts. --single adds the characters read one way
// throughout although pinyin-pro knows other readings of them (needs the
// data packages), since a misreading shared by every idiom shows no minority.

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadIdiomTexts } from './lib/idiom-texts.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const IDIOM_TEXTS_ZIP = path.join(here, '..', '..', 'third_party', 'idiom-texts', 'chinese_idiom.zip');
const HAN = /\p{Script=Han}/u;

function usage(message) {
    process.stderr.write(`${message}\nusage: node readings-report.mjs --corpus <corpus.json> [--top N] [--char C] [--all] [--single]\n`);
    process.exit(2);
}

function parseArguments(argv) {
    const options = { corpus: null, top: 0, chars: null, all: false, single: false };
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        if (arg === '--corpus' && i + 1 < argv.length) options.corpus = argv[++i];
        else if (arg === '--top' && i + 1 < argv.length) options.top = Number.parseInt(argv[++i], 10);
        else if (arg === '--char' && i + 1 < argv.length) options.chars = new Set([...argv[++i]]);
        else if (arg === '--all') options.all = true;
        else if (arg === '--single') options.single = true;
        else usage(`unknown argument: ${arg}`);
    }
    if (options.corpus === null) usage('missing --corpus');
    if (!(options.top >= 0)) usage('--top needs a number');
    return options;
}

/** Syllables of a displayed reading, without the commas attached to them. */
export function syllablesOf(pinyin) {
    return pinyin.split(' ').map((s) => s.replace(/[,;]$/u, ''));
}

/**
 * char → reading → [word], over `entries` ({ word, pinyin }); entries whose
 * syllables do not pair with their characters are skipped.
 */
export function readingsByCharacter(entries) {
    const table = new Map();
    for (const { word, pinyin } of entries) {
        const chars = [...word].filter((ch) => HAN.test(ch));
        const syllables = syllablesOf(pinyin);
        if (chars.length !== syllables.length) continue;
        chars.forEach((ch, k) => {
            if (!table.has(ch)) table.set(ch, new Map());
            const readings = table.get(ch);
            if (!readings.has(syllables[k])) readings.set(syllables[k], []);
            const words = readings.get(syllables[k]);
            if (words[words.length - 1] !== word) words.push(word);
        });
    }
    return table;
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    const entries = JSON.parse(readFileSync(path.resolve(options.corpus), 'utf8'));
    const frequency = new Map([...loadIdiomTexts(IDIOM_TEXTS_ZIP)].map(([word, texts]) => [word, texts.frequency]));
    const rank = (word) => frequency.get(word) ?? 0;
    let chosen = entries;
    if (options.top > 0) chosen = [...entries].sort((a, b) => rank(b.word) - rank(a.word)).slice(0, options.top);
    const table = readingsByCharacter(chosen);
    const lines = [];
    const chars = [...table.keys()].filter((ch) => table.get(ch).size > 1 && (options.chars === null || options.chars.has(ch)));
    chars.sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
    for (const ch of chars) {
        const readings = [...table.get(ch)].sort((a, b) => b[1].length - a[1].length || (a[0] < b[0] ? -1 : 1));
        lines.push(`${ch}  ${readings.map(([reading, words]) => `${reading} ${words.length}`).join(', ')}`);
        readings.forEach(([reading, words], k) => {
            if (k === 0 && !options.all) return;
            const sorted = [...words].sort((a, b) => rank(b) - rank(a) || (a < b ? -1 : 1));
            lines.push(`  ${reading}: ${sorted.join(' ')}`);
        });
    }
    lines.push(`${chars.length} characters with more than one reading`);
    if (options.single) {
        const { polyphonic } = await import('pinyin-pro');
        const singles = [...table.keys()].filter((ch) => table.get(ch).size === 1 && (options.chars === null || options.chars.has(ch)));
        singles.sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
        let count = 0;
        for (const ch of singles) {
            const [[reading, words]] = [...table.get(ch)];
            const others = polyphonic(ch, { type: 'array' })[0].filter((r) => r !== reading);
            if (others.length === 0) continue;
            ++count;
            const sorted = [...words].sort((a, b) => rank(b) - rank(a) || (a < b ? -1 : 1));
            const shown = options.all ? sorted : sorted.slice(0, 12);
            const more = shown.length < sorted.length ? ' …' : '';
            lines.push(`${ch}  ${reading} ${words.length} (also ${others.join(' ')}): ${shown.join(' ')}${more}`);
        }
        lines.push(`${count} characters read one way only, though pinyin-pro knows others`);
    }
    process.stdout.write(`${lines.join('\n')}\n`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main();
