// One classical passage quoted by several idioms: where the quotations agree
// on six characters either side of a character and one of them reads that
// character otherwise, the reading of the others wins (非贵跖而践尧也 →
// 而贱尧也, 却说巴山夜雨时 → 却话巴山夜雨时). Pure functions.

// Characters of agreeing context on either side.
const CONTEXT = 6;
// Numerals differ between quotations of different chapters, not by typos.
const NUMERALS = new Set([...'〇零一二三四五六七八九十百千万两']);
// CJK unified ideographs and extension A, tested by code unit for speed.
const isHan = (code) => (code >= 0x4e00 && code <= 0x9fff) || (code >= 0x3400 && code <= 0x4dbf);
const QUOTATION = /“([^“”]{13,})”/gu;

/**
 * The single-character corrections of the quotations in `texts` (one array of
 * strings per entry, `words` the entries' idioms): the reading of at least two
 * other entries, twice as many as hold any other reading, replaces one entry's
 * lone reading. A character of the entry's idiom, a numeral and a character
 * doubled with its neighbour (靡靡) stay, and so does a window holding a phrase
 * of `keep`, the reviewed readings that are right (群盗鼠窃狗盗耳).
 * Returns Map entry index → [{ window, from, to }], `window` being the
 * context with the wrong character in the middle.
 */
export function passageRepairs(texts, words, keep = []) {
    // Windows are first gathered by a small hash of both sides (a fast Map key),
    // then the few that share one by the window itself.
    const side = (q, from) => {
        let h = 0;
        for (let k = from; k < from + CONTEXT; ++k) h = (h * 31 + q.charCodeAt(k)) % 0x8000;
        return h;
    };
    const buckets = new Map();
    texts.forEach((entryTexts, entry) => {
        const word = words[entry];
        for (const text of entryTexts) {
            for (const m of text.matchAll(QUOTATION)) {
                const q = m[1];
                for (let i = CONTEXT; i + CONTEXT < q.length; ++i) {
                    const ch = q[i];
                    if (!isHan(q.charCodeAt(i)) || NUMERALS.has(ch) || word.includes(ch) || q[i - 1] === ch || q[i + 1] === ch) continue;
                    const hash = side(q, i - CONTEXT) * 0x8000 + side(q, i + 1);
                    const bucket = buckets.get(hash);
                    if (bucket === undefined) buckets.set(hash, [entry, q, i]);
                    else bucket.push(entry, q, i);
                }
            }
        }
    });
    const readings = new Map();
    for (const bucket of buckets.values()) {
        if (bucket.length < 9) continue;
        for (let k = 0; k < bucket.length; k += 3) {
            const [entry, q, i] = bucket.slice(k, k + 3);
            const masked = `${q.slice(i - CONTEXT, i)}\u0000${q.slice(i + 1, i + 1 + CONTEXT)}`;
            if (!readings.has(masked)) readings.set(masked, new Map());
            const byChar = readings.get(masked);
            if (!byChar.has(q[i])) byChar.set(q[i], new Set());
            byChar.get(q[i]).add(entry);
        }
    }
    const repairs = new Map();
    for (const [masked, byChar] of readings) {
        if (byChar.size < 2) continue;
        const ranked = [...byChar].sort((a, b) => b[1].size - a[1].size);
        const [right, holders] = ranked[0];
        if (holders.size < 2 || holders.size < 2 * ranked[1][1].size) continue;
        for (const [wrong, lone] of ranked.slice(1)) {
            if (lone.size !== 1) continue;
            const window = masked.replace('\u0000', wrong);
            if (keep.some((phrase) => window.includes(phrase))) continue;
            const [entry] = lone;
            if (!repairs.has(entry)) repairs.set(entry, []);
            repairs.get(entry).push({ window, from: wrong, to: right });
        }
    }
    return repairs;
}

/** `text` with the corrections of its entry made inside its quotations. Returns the text and how many were. */
export function repairPassages(text, fixes) {
    let changed = 0;
    const out = text.replace(QUOTATION, (quotation) => {
        let q = quotation;
        for (const { window, from, to } of fixes) {
            if (!q.includes(window)) continue;
            q = q.replaceAll(window, `${window.slice(0, CONTEXT)}${to}${window.slice(CONTEXT + from.length)}`);
            ++changed;
        }
        return q;
    });
    return { text: changed === 0 ? text : out, changed };
}
