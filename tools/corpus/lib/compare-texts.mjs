// Typos found by comparing the two data sets where both quote one passage:
// the idiom texts' "伏食如枚" where cnchar-data reads the same passage with
// one character else. The reading the texts support wins: the one whose
// pairs with its two neighbours occur far more often in all the texts.
// Pure functions.

const HAN_RUN = /[^\p{Script=Han}]+/u;

// A pair of UTF-16 code units as one number: much faster as a Map key than a string.
function pairKey(a, b) {
    return a.charCodeAt(0) * 0x10000 + b.charCodeAt(0);
}

/**
 * The places where `source` holds a run of six or more Chinese characters of
 * `other` with exactly one character changed inside (not at either end),
 * where neither character belongs to the idiom and the other one is a
 * standard character (`isStandard`): { at, ours, theirs, before, after, wrong, right }.
 */
export function typoCandidates(source, other, word, isStandard) {
    if (source === '' || other === '') return [];
    const chars = [...source];
    const found = [];
    for (const piece of other.split(HAN_RUN)) {
        const p = [...piece];
        if (p.length < 6 || source.includes(piece)) continue;
        const last = p.length - 1;
        for (let i = 0; i + p.length <= chars.length; ++i) {
            // The ends must agree: test them before the run.
            if (chars[i] !== p[0] || chars[i + last] !== p[last]) continue;
            let diff = -1;
            for (let k = 1; k < last; ++k) {
                if (chars[i + k] === p[k]) continue;
                if (diff >= 0) {
                    diff = -2;
                    break;
                }
                diff = k;
            }
            if (diff <= 0) continue;
            const ours = chars[i + diff];
            const theirs = p[diff];
            if (word.includes(ours) || word.includes(theirs) || !isStandard(theirs)) continue;
            found.push({ at: i + diff, ours, theirs, before: p[diff - 1], after: p[diff + 1], wrong: chars.slice(i, i + p.length).join(''), right: piece });
        }
    }
    return found;
}

/** Counts in `texts` of the pairs of neighbouring characters `wanted` names (by pairKey). */
function pairCounts(texts, wanted) {
    const counts = new Map([...wanted].map((key) => [key, 0]));
    for (const text of texts) {
        let previous = text.charCodeAt(0);
        for (let i = 1; i < text.length; ++i) {
            const code = text.charCodeAt(i);
            const key = previous * 0x10000 + code;
            if (counts.has(key)) counts.set(key, counts.get(key) + 1);
            previous = code;
        }
    }
    return counts;
}

/**
 * Corrects every source of `items` ({ word, source, other }) by the other
 * data set's reading where the texts (`corpus`, all of them) support it: its
 * pairs with the neighbours occur at least three times as often as the
 * source's, which occur at most five times. Returns a Map from word to
 * { text, fixes } for the sources changed, fixes as [wrong, right] runs.
 */
export function typoRepairs(items, corpus, isStandard) {
    const candidates = items.map((item) => typoCandidates(item.source, item.other, item.word, isStandard));
    const wanted = new Set();
    for (const list of candidates) {
        for (const c of list) {
            for (const ch of [c.ours, c.theirs]) wanted.add(pairKey(c.before, ch)).add(pairKey(ch, c.after));
        }
    }
    const counts = wanted.size === 0 ? new Map() : pairCounts(corpus, wanted);
    const score = (c, ch) => (counts.get(pairKey(c.before, ch)) ?? 0) + (counts.get(pairKey(ch, c.after)) ?? 0);
    const repairs = new Map();
    items.forEach((item, n) => {
        const chosen = candidates[n].filter((c) => score(c, c.ours) <= 5 && score(c, c.theirs) >= 3 * score(c, c.ours) + 3);
        if (chosen.length === 0) return;
        const chars = [...item.source];
        for (const c of chosen) chars[c.at] = c.theirs;
        repairs.set(item.word, { text: chars.join(''), fixes: chosen.map((c) => [c.wrong, c.right]) });
    });
    return repairs;
}

let gb2312 = null;

/** Whether `ch` is one of the 6,763 characters of GB 2312, the standard simplified set. */
export function isGb2312(ch) {
    if (gb2312 === null) {
        const decoder = new TextDecoder('gbk');
        gb2312 = new Set();
        for (let lead = 0xb0; lead <= 0xf7; ++lead) {
            for (let trail = 0xa1; trail <= 0xfe; ++trail) gb2312.add(decoder.decode(new Uint8Array([lead, trail])));
        }
    }
    return gb2312.has(ch);
}
