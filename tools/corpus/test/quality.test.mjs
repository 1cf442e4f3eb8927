import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const corpusDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const installed = existsSync(path.join(corpusDir, 'node_modules', 'pinyin-pro'));

// The whole corpus step on the real data: every count of its quality report
// stays at or below the figure recorded in quality-limits.json.
test('the quality report stays within its limits', { skip: !installed && 'the data packages are not installed' }, () => {
    const limits = JSON.parse(readFileSync(path.join(corpusDir, 'quality-limits.json'), 'utf8'));
    const dir = mkdtempSync(path.join(tmpdir(), 'corpus-'));
    try {
        const out = path.join(dir, 'corpus.json');
        const run = spawnSync(process.execPath, [path.join(corpusDir, 'make-corpus.mjs'), '--out', out], { encoding: 'utf8' });
        assert.equal(run.status, 0, run.stderr);
        const rows = run.stderr.split('\n').filter((line) => /\s\d+\s+\d+$/u.test(line));
        assert.equal(rows.length, Object.keys(limits).length, run.stderr);
        for (const row of rows) {
            const [count, limit] = row.trim().split(/\s+/u).slice(-2).map(Number);
            assert.ok(count <= limit, row);
        }
        const entries = JSON.parse(readFileSync(out, 'utf8'));
        assert.ok(entries.filter((e) => e.derivation !== '').length >= 23000);
        assert.ok(entries.filter((e) => e.example !== '').length >= 11000);
        const entry = entries.find((e) => e.word === '本末倒置');
        assert.equal(entry.pinyin, 'běn mò dào zhì');
        assert.equal(entry.abbreviation, 'bmdz');
        const byWord = new Map(entries.map((e) => [e.word, e]));
        assert.equal(byWord.get('一盘散沙').pinyin, 'yī pán sǎn shā');
        assert.equal(byWord.get('受益匪浅').abbreviation, 'syfq');
        assert.equal(byWord.get('受益匪浅').own, true);
        // Comma variants and traditional headwords are merged into the dictionary form.
        assert.equal(byWord.has('挂羊头，卖狗肉'), false);
        assert.deepEqual(byWord.get('挂羊头卖狗肉').formerly, ['挂羊头，卖狗肉']);
        assert.equal(byWord.has('不脩边幅'), false);
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
});
