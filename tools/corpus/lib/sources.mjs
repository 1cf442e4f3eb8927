// Access to the pinned npm data packages. Kept apart from corpus-text.mjs so
// that the text rules can be tested without the packages installed.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pinyin } from 'pinyin-pro';
import { formatPinyin } from './corpus-text.mjs';

const require = createRequire(import.meta.url);

// pinyin-pro's maximum-probability segmentation (TokenizationAlgorithm 2) reads
// idioms best; tone sandhi off keeps 一 and 不 at their dictionary tones.
const PINYIN_OPTIONS = Object.freeze({ toneSandhi: false, type: 'all', segmentit: 2 });

/** The idiom list of cnchar-idiom, in its own order. */
export function idiomList() {
    const words = require('cnchar-idiom').dict.idiom;
    if (!Array.isArray(words) || words.length === 0) throw new Error('cnchar-idiom has no idiom list');
    return words;
}

/** pinyin-pro's reading of an idiom, formatted for display. */
export function generatedPinyin(word) {
    const items = pinyin(word, PINYIN_OPTIONS).map((item) => ({ text: item.isZh ? item.pinyin : item.origin, isHan: item.isZh }));
    return formatPinyin(items);
}

/** Looks explanations up in cnchar-data's explanation/<first character>.json files. */
export class ExplanationSource {
    #folder = path.join(path.dirname(require.resolve('cnchar-data/package.json')), 'explanation');
    #files = new Map();

    explanationOf(word) {
        const first = [...word][0];
        if (!this.#files.has(first)) this.#files.set(first, this.#load(first));
        const table = this.#files.get(first);
        return table !== null && Object.hasOwn(table, word) && typeof table[word] === 'string' ? table[word] : '';
    }

    #load(first) {
        let text;
        try {
            text = readFileSync(path.join(this.#folder, `${first}.json`), 'utf8');
        } catch (error) {
            if (error.code === 'ENOENT') return null;
            throw error;
        }
        return JSON.parse(text);
    }
}
