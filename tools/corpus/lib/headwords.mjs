// The idiom list's headwords: reviewed renames (traditional forms, characters
// a conversion got wrong, comma variants) and the idioms we add with texts of
// our own. Pure functions only, so the tests need no npm package.

const HAN = /\p{Script=Han}/u;
const SEPARATORS = /[，,、；;]/gu;

/** The headword with its commas and other separators taken out. */
export function withoutSeparators(word) {
    return word.replace(SEPARATORS, '');
}

/**
 * The rename table of headwords.json as a Map old → new. A rename that leads
 * to another renamed headword, or renames a form listed as one that stays, is
 * a build error.
 */
export function renameTable(table) {
    const renames = new Map(Object.entries(table.renamed ?? {}));
    const keep = new Set(table.keep ?? []);
    for (const [from, to] of renames) {
        if (typeof to !== 'string' || to === '' || to === from) throw new Error(`headword rename ${from} → ${to} is empty or no change`);
        if (renames.has(to)) throw new Error(`headword rename ${from} → ${to} leads to another rename`);
        if (keep.has(from)) throw new Error(`headword ${from} is both renamed and kept`);
    }
    return renames;
}

const TEXT_FIELDS = ['explanation', 'derivation', 'example'];

/**
 * Applies the renames to `entries` ({ word, pinyin, … } in list order). A
 * renamed headword whose new form is listed too is merged into that entry,
 * which keeps its place and reading and takes over any text it lacks; one
 * whose new form is not listed takes the new form where it stands, with the
 * reading `reread(newWord)` gives. Every entry keeps the headwords it replaced
 * in `formerly`. Returns the entries and how many were renamed and merged.
 */
export function mergeHeadwords(entries, renames, reread) {
    const byWord = new Map(entries.map((entry) => [entry.word, entry]));
    const out = [];
    let renamed = 0;
    let merged = 0;
    for (const entry of entries) {
        const to = renames.get(entry.word);
        if (to === undefined) {
            out.push(entry);
            continue;
        }
        const target = byWord.get(to);
        if (target === undefined) {
            const { pinyin, abbreviation } = reread(to);
            const moved = { ...entry, word: to, pinyin, abbreviation, formerly: [...(entry.formerly ?? []), entry.word] };
            byWord.set(to, moved);
            out.push(moved);
            ++renamed;
            continue;
        }
        for (const field of TEXT_FIELDS) {
            if ((target[field] ?? '') === '' && (entry[field] ?? '') !== '') target[field] = entry[field];
        }
        target.formerly = [...(target.formerly ?? []), entry.word];
        target.frequency = Math.max(target.frequency ?? 0, entry.frequency ?? 0);
        ++merged;
    }
    return { entries: out, renamed, merged };
}

/** Groups of headwords that differ only by commas or other separators. */
export function separatorDuplicates(entries) {
    const groups = new Map();
    for (const { word } of entries) {
        const key = withoutSeparators(word);
        if (!groups.has(key)) groups.set(key, []);
        groups.get(key).push(word);
    }
    return [...groups.values()].filter((words) => words.length > 1);
}

/**
 * The idioms of own-idioms.json as corpus entries, checked: each has a
 * reading of one syllable per character and an explanation, and none is
 * already listed. `initialsOf` turns a reading into its initials.
 */
export function ownEntries(table, listed, initialsOf) {
    const entries = [];
    for (const idiom of table.idioms) {
        const { word, pinyin, explanation, derivation = '', example = '' } = idiom;
        const hanCount = [...word].filter((ch) => HAN.test(ch)).length;
        const syllables = pinyin.split(' ').filter((s) => s !== '');
        if (syllables.length !== hanCount || /\s{2,}|^\s|\s$/u.test(pinyin)) {
            throw new Error(`own idiom ${word}: the reading does not give one syllable per character: ${pinyin}`);
        }
        if (typeof explanation !== 'string' || explanation === '') throw new Error(`own idiom ${word} has no explanation`);
        if (listed.has(word)) throw new Error(`own idiom ${word} is in the idiom list already`);
        listed.add(word);
        entries.push({ word, pinyin, abbreviation: initialsOf(pinyin), explanation, derivation, example, own: true, frequency: 0 });
    }
    return entries;
}
