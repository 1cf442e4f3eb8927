#!/usr/bin/env node
// Builds the idiom corpus (JSON) from the pinned npm data packages:
//   node tools/corpus/make-corpus.mjs --out corpus.json
// The output is the same byte for byte on every run with the same packages.

import { readFileSync, writeFileSync, renameSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
    applyOverride,
    brokenReason,
    initialsOf,
    repairColonLoss,
    splitCitation,
    tidyNumbering,
} from './lib/corpus-text.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

function usage(message) {
    process.stderr.write(`${message}\nusage: node make-corpus.mjs --out <file.json>\n`);
    process.exit(2);
}

function parseArguments(argv) {
    let out = null;
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--out' && i + 1 < argv.length) out = argv[++i];
        else if (argv[i].startsWith('--out=')) out = argv[i].slice('--out='.length);
        else usage(`unknown argument: ${argv[i]}`);
    }
    if (out === null || out === '') usage('missing --out');
    return { out: path.resolve(out) };
}

function readJson(name) {
    return JSON.parse(readFileSync(path.join(here, name), 'utf8'));
}

// Progress on stderr: a percentage rewritten in place on a terminal, a few
// plain lines otherwise so that logs stay short.
class Progress {
    #total;
    #shown = -1;
    #tty = process.stderr.isTTY === true;

    constructor(total) {
        this.#total = total;
    }

    update(done) {
        const percent = Math.floor((done * 100) / this.#total);
        const step = this.#tty ? percent : Math.floor(percent / 25) * 25;
        if (step === this.#shown) return;
        this.#shown = step;
        if (this.#tty) process.stderr.write(`\rbuilding corpus: ${String(percent).padStart(3)}%`);
        else process.stderr.write(`building corpus: ${step}%\n`);
    }

    finish() {
        if (this.#tty) process.stderr.write(`\rbuilding corpus: 100%\n`);
        else if (this.#shown !== 100) process.stderr.write('building corpus: 100%\n');
    }
}

class Counter {
    #counts = new Map();

    add(key) {
        this.#counts.set(key, (this.#counts.get(key) ?? 0) + 1);
    }

    total() {
        let sum = 0;
        for (const n of this.#counts.values()) sum += n;
        return sum;
    }

    lines(indent) {
        return [...this.#counts]
            .sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : 1))
            .map(([key, n]) => `${indent}${key}: ${n}`);
    }
}

async function main() {
    const { out } = parseArguments(process.argv.slice(2));
    const started = process.hrtime.bigint();

    // The packages are loaded only now so that argument errors need no install.
    let sources;
    try {
        sources = await import('./lib/sources.mjs');
    } catch (error) {
        if (error.code === 'ERR_MODULE_NOT_FOUND') {
            process.stderr.write(
                'the data packages are not installed: run "node tools/corpus/fetch-packages.mjs"\n',
            );
            process.exit(1);
        }
        throw error;
    }

    const overrides = readJson('pinyin-overrides.json');
    const brokenIdioms = new Set(readJson('broken-idioms.json').idioms);
    const words = sources.idiomList();
    const explanations = new sources.ExplanationSource();

    const seen = new Set();
    const entries = [];
    const dropped = new Counter();
    let overridesApplied = 0;
    let colonRepairs = 0;
    let repairedTexts = 0;
    const progress = new Progress(words.length);

    for (let i = 0; i < words.length; ++i) {
        progress.update(i);
        const word = words[i];
        if (seen.has(word)) {
            dropped.add('idiom: duplicate');
            continue;
        }
        seen.add(word);
        const wordProblem = brokenIdioms.has(word) ? 'garbled headword' : brokenReason(word);
        if (wordProblem !== null) {
            dropped.add(`idiom: ${wordProblem}`);
            continue;
        }

        const { pinyin, overridden } = applyOverride(word, sources.generatedPinyin(word), overrides);
        if (overridden) ++overridesApplied;

        const repaired = repairColonLoss(explanations.explanationOf(word));
        colonRepairs += repaired.repaired;
        if (repaired.repaired > 0) ++repairedTexts;
        let { explanation, derivation } = splitCitation(tidyNumbering(repaired.text));
        const explanationProblem = brokenReason(explanation);
        if (explanationProblem !== null) {
            dropped.add(`explanation: ${explanationProblem}`);
            explanation = '';
        }
        const derivationProblem = brokenReason(derivation);
        if (derivationProblem !== null) {
            dropped.add(`derivation: ${derivationProblem}`);
            derivation = '';
        }

        entries.push({ word, pinyin, abbreviation: initialsOf(pinyin), explanation, derivation, example: '' });
    }
    progress.finish();

    for (const word of Object.keys(overrides)) {
        if (!seen.has(word)) process.stderr.write(`warning: pinyin override for ${word}, which is not in the idiom list\n`);
    }

    const json = `[\n${entries.map((entry) => JSON.stringify(entry)).join(',\n')}\n]\n`;
    const temporary = `${out}.partial`;
    writeFileSync(temporary, json, 'utf8');
    renameSync(temporary, out);

    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const summary = [
        `idioms written: ${entries.length} (of ${words.length} listed)`,
        `with explanation: ${entries.filter((e) => e.explanation !== '').length}`,
        `with derivation: ${entries.filter((e) => e.derivation !== '').length}`,
        `with example: 0 (none of the sources has example sentences)`,
        `pinyin overrides applied: ${overridesApplied} (table: ${Object.keys(overrides).length})`,
        `colon-loss remains restored: ${colonRepairs} in ${repairedTexts} explanations`,
        `fragments dropped: ${dropped.total()}`,
        ...dropped.lines('  '),
        `written to ${out} in ${seconds.toFixed(1)} s`,
    ];
    process.stderr.write(`${summary.join('\n')}\n`);
}

await main();
