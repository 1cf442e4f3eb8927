import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { initialsOf } from '../lib/corpus-text.mjs';
import { mergeHeadwords, ownEntries, renameTable, separatorDuplicates, withoutSeparators } from '../lib/headwords.mjs';

const readJson = (name) => JSON.parse(readFileSync(new URL(`../${name}`, import.meta.url), 'utf8'));
const headwords = readJson('headwords.json');
const own = readJson('own-idioms.json');

const entry = (word, fields = {}) => ({ word, pinyin: 'p', abbreviation: 'a', explanation: '', derivation: '', example: '', frequency: 0, ...fields });
const reread = (word) => ({ pinyin: `read ${word}`, abbreviation: 'r' });

describe('mergeHeadwords', () => {
    test('merges a variant into the listed form, which keeps its place and reading and takes only the texts it lacks', () => {
        const entries = [
            entry('挂羊头，卖狗肉', { pinyin: 'guà yáng tóu, mài gǒu ròu', explanation: 'old', derivation: 'src', frequency: 9 }),
            entry('甲'),
            entry('挂羊头卖狗肉', { pinyin: 'guà yáng tóu mài gǒu ròu', explanation: 'kept' }),
        ];
        const result = mergeHeadwords(entries, new Map([['挂羊头，卖狗肉', '挂羊头卖狗肉']]), reread);
        assert.deepEqual(result.entries.map((e) => e.word), ['甲', '挂羊头卖狗肉']);
        const merged = result.entries[1];
        assert.equal(merged.pinyin, 'guà yáng tóu mài gǒu ròu');
        assert.equal(merged.explanation, 'kept');
        assert.equal(merged.derivation, 'src');
        assert.equal(merged.frequency, 9);
        assert.deepEqual(merged.formerly, ['挂羊头，卖狗肉']);
        assert.deepEqual([result.renamed, result.merged], [0, 1]);
    });
    test('renames in place a headword whose new form is not listed, with a fresh reading', () => {
        const result = mergeHeadwords([entry('扭转干坤', { explanation: 'e' }), entry('乙')], new Map([['扭转干坤', '扭转乾坤']]), reread);
        assert.deepEqual(result.entries.map((e) => [e.word, e.pinyin, e.explanation, e.formerly]), [
            ['扭转乾坤', 'read 扭转乾坤', 'e', ['扭转干坤']],
            ['乙', 'p', '', undefined],
        ]);
        assert.deepEqual([result.renamed, result.merged], [1, 0]);
    });
    test('merges two variants renamed to the same new form', () => {
        const renames = new Map([['甲一', '甲'], ['甲二', '甲']]);
        const result = mergeHeadwords([entry('甲一', { example: 'x' }), entry('甲二', { derivation: 'y' })], renames, reread);
        assert.deepEqual(result.entries.map((e) => [e.word, e.example, e.derivation, e.formerly]), [['甲', 'x', 'y', ['甲一', '甲二']]]);
    });
});

describe('the reviewed headword table', () => {
    const renames = renameTable(headwords);
    test('is consistent: no chain, no rename of a form that stays', () => {
        assert.throws(() => renameTable({ renamed: { 甲: '乙', 乙: '丙' } }), /another rename/u);
        assert.throws(() => renameTable({ renamed: { 甲: '乙' }, keep: ['甲'] }), /renamed and kept/u);
        assert.throws(() => renameTable({ renamed: { 甲: '甲' } }), /no change/u);
    });
    test('renames change characters or separators only, never the length', () => {
        for (const [from, to] of renames) {
            const same = withoutSeparators(from) === withoutSeparators(to);
            assert.ok(same || [...from].length === [...to].length, `${from} → ${to}`);
        }
    });
    const CASES = [
        ['挂羊头，卖狗肉', '挂羊头卖狗肉'],
        ['知其一不知其二', '知其一，不知其二'],
        ['扭转干坤', '扭转乾坤'],
        ['着书立说', '著书立说'],
        ['不脩边幅', '不修边幅'],
        ['反覆无常', '反复无常'],
        ['水洩不通', '水泄不通'],
    ];
    for (const [from, to] of CASES) test(`${from} → ${to}`, () => assert.equal(renames.get(from), to));
    test('forms that must stay are not renamed', () => {
        for (const word of ['兢兢乾乾', '含商咀徵', '覆宗灭祀', '幺麽小丑']) assert.equal(renames.has(word), false, word);
    });
});

describe('separatorDuplicates', () => {
    test('finds headwords that differ only by a comma', () => {
        const entries = [entry('此一时，彼一时'), entry('此一时彼一时'), entry('一不做，二不休')];
        assert.deepEqual(separatorDuplicates(entries), [['此一时，彼一时', '此一时彼一时']]);
    });
});

describe('the idioms with our own texts', () => {
    const entries = ownEntries(own, new Set(), initialsOf);
    const byWord = new Map(entries.map((e) => [e.word, e]));
    test('hold the idioms students looked up in vain', () => {
        for (const word of ['图文并茂', '数以万计', '鲜为人知', '年久失修', '通俗易懂', '受益匪浅', '难上加难', '令人咋舌', '伤痕累累', '血肉模糊', '辞旧迎新']) {
            assert.ok(byWord.has(word), word);
        }
    });
    test('are marked as our own and found by their initials', () => {
        assert.equal(byWord.get('受益匪浅').abbreviation, 'syfq');
        assert.equal(byWord.get('宁为鸡口，不为牛后').pinyin, 'nìng wéi jī kǒu, bù wéi niú hòu');
        assert.ok(entries.every((e) => e.own === true));
    });
    test('quote a source or an example only in full sentences with Chinese punctuation', () => {
        for (const { word, derivation, example } of entries) {
            for (const text of [derivation, example]) {
                if (text === '') continue;
                assert.match(text, /[。！？”]$/u, word);
                assert.doesNotMatch(text, /[,.;:!?"()]/u, word);
            }
        }
    });
    test('a reading without one syllable per character, a missing explanation or a listed idiom stops the build', () => {
        const one = (fields) => ({ idioms: [{ word: '甲乙', pinyin: 'jiǎ yǐ', explanation: 'e', ...fields }] });
        assert.throws(() => ownEntries(one({ pinyin: 'jiǎ' }), new Set(), initialsOf), /one syllable per character/u);
        assert.throws(() => ownEntries(one({ explanation: '' }), new Set(), initialsOf), /no explanation/u);
        assert.throws(() => ownEntries(one({}), new Set(['甲乙']), initialsOf), /in the idiom list already/u);
    });
});
