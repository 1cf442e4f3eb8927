// Text rules of the idiom corpus. Pure functions only: no npm package is
// imported here, so the tests run on a bare Node installation.

// --- GBK damage in the explanation texts ------------------------------------
//
// The explanations were once scraped as GBK bytes by a tool that deleted every
// byte pair A3 BA (the full-width colon "："). Where such a pair straddled two
// characters, e.g. "。后" = A1 A3 | BA F3, the deletion left one character made
// of the outer bytes, A1 F3 = "◇". The lost bytes are known, so the two
// original characters can be restored exactly. Only symbols of GBK row A1
// that never occur as themselves in these texts are treated as such remains.

const LEGIT_ROW_A1 = new Set([...'　、。·—～…‘’“”〔〕〈〉《》「」『』〖〗【】○□々']);

let gbkTables = null;

function gbk() {
    if (gbkTables === null) {
        let decoder;
        try {
            decoder = new TextDecoder('gbk', { fatal: true });
        } catch {
            throw new Error('this Node.js build cannot decode GBK (full ICU is required)');
        }
        const encode = new Map();
        for (let trail = 0xa1; trail <= 0xfe; ++trail) {
            const ch = decoder.decode(new Uint8Array([0xa1, trail]));
            if ([...ch].length === 1) encode.set(ch, trail);
        }
        gbkTables = { decoder, rowA1: encode };
    }
    return gbkTables;
}

const HAN = /^\p{Script=Han}$/u;

/**
 * The two characters a colon-loss remain stands for, or null if `ch` is none.
 * Marks the texts also use as themselves ("」") count only with `legit`.
 */
export function restoreColonLoss(ch, { legit = false } = {}) {
    if (LEGIT_ROW_A1.has(ch) && !legit) return null;
    const { decoder, rowA1 } = gbk();
    const trail = rowA1.get(ch);
    if (trail === undefined) return null;
    let pair;
    try {
        pair = decoder.decode(new Uint8Array([0xa1, 0xa3, 0xba, trail]));
    } catch {
        return null;
    }
    const [first, second, ...rest] = [...pair];
    if (rest.length !== 0 || first !== '。' || !HAN.test(second ?? '')) return null;
    return pair;
}

// A remain always stands for "。" plus a character, so a symbol right after a
// full stop is no remain: "‖" there is the dictionary's own mark before a
// note such as "‖也说家常饭".
function afterFullStop(previous) {
    return previous === '。';
}

/** Restores every colon-loss remain in `text`; returns the text and how many were restored. */
export function repairColonLoss(text) {
    let repaired = 0;
    let out = '';
    let previous = '';
    for (const ch of text) {
        const pair = afterFullStop(previous) ? null : restoreColonLoss(ch);
        previous = ch;
        if (pair === null) {
            out += ch;
        } else {
            out += pair;
            ++repaired;
        }
    }
    return { text: out, repaired };
}

// --- Broken fragments --------------------------------------------------------

const BROKEN_PATTERNS = [
    ['replacement character', /\uFFFD/u],
    ['private-use character', /[\uE000-\uF8FF\u{F0000}-\u{10FFFF}]/u],
    ['control character', /[\u0000-\u0009\u000B-\u001F\u007F]/u],
    ['hex code run', /(?<![0-9A-Za-z])(?=[0-9a-f]*[a-f])[0-9a-f]{4}(?![0-9A-Za-z])/u],
    ['box-drawing character', /[\u2500-\u257F]/u],
    ['kana', /[\u3040-\u30FF]/u],
    ['bopomofo', /[\u3100-\u312F]/u],
    ['small roman numeral', /[\u2170-\u217F]/u],
    ['enclosed number', /[\u2474-\u249B\u3220-\u3243]/u],
    ['full-width Latin letter or digit', /[\uFF10-\uFF19\uFF21-\uFF3A\uFF41-\uFF5A\uFF0A\uFF1C\uFF03]/u],
    ['lost character', /(^|["“])\?/u],
];

/**
 * Why `text` cannot be shown, or null when it is clean. Remains of the colon
 * loss count as broken here; repair them first.
 */
export function brokenReason(text) {
    for (const [reason, pattern] of BROKEN_PATTERNS) {
        if (pattern.test(text)) return reason;
    }
    const { rowA1 } = gbk();
    let previous = '';
    for (const ch of text) {
        const noteMark = ch === '‖' && afterFullStop(previous);
        if (rowA1.has(ch) && !LEGIT_ROW_A1.has(ch) && !noteMark) return 'stray GBK symbol';
        previous = ch;
    }
    return null;
}

// --- Sense numbering ---------------------------------------------------------

/**
 * Puts the senses of an explanation on one line and drops numbering that
 * carries no information: a lone "1." and trailing numbers without text.
 */
export function tidyNumbering(text) {
    let t = text.replace(/\s*\n\s*/g, ' ').trim();
    t = t.replace(/(\s+\d+\.)+$/u, '').trim();
    if (/^1\.(?!\d)/u.test(t) && !/(^|\s)2\.(?!\d)/u.test(t)) t = t.slice(2).trim();
    return t;
}

// --- Source citations ----------------------------------------------------------

const TERMINATORS = new Set([...'。！？?!']);
const CITATION_START = /语[出本]《/gu;
const FOLLOW_UP = /^(?:《[^》\n]{1,30}》|[\p{Script=Han}．·]{1,12}?(?:注|疏|笺|集解|正义|索隐|释文))(?=["“])/u;

const CLOSING_QUOTES = new Set([...'"”\'’']);

// Whether the quotation closed at `i` ended with a full sentence: a closing
// quote (possibly after inner closing quotes) right behind a terminator.
function closesSentence(text, i) {
    let j = i - 1;
    while (j >= 0 && CLOSING_QUOTES.has(text[j])) --j;
    return j >= 0 && TERMINATORS.has(text[j]);
}

// End (exclusive) of a sentence scanned from `i`, quotations being part of it.
function scanSentence(text, i, curly) {
    let ascii = false;
    for (; i < text.length; ++i) {
        const ch = text[i];
        if (ch === '\n') return i;
        if (ch === '"') {
            ascii = !ascii;
            if (!ascii && curly === 0 && closesSentence(text, i)) return i + 1;
        } else if (ch === '“') {
            ++curly;
        } else if (ch === '”') {
            if (curly > 0) --curly;
            if (curly === 0 && !ascii && closesSentence(text, i)) return i + 1;
        } else if (!ascii && curly === 0 && TERMINATORS.has(ch)) {
            return i + 1;
        }
    }
    return text.length;
}

const TITLE_CHAIN = /^《[^》\n]*》(?:[及、和与]《[^》\n]*》)*/u;
const QUOTE_MARKS = /["“”﹕：]/u;

// End (exclusive) of the citation that starts at `start` with "语出《": the
// title or titles and the quotation that follows them. The data lost most
// opening curly quotes, so text after the title that runs into "。”" is an
// implicit quotation. A title followed by plain narrative is cited alone and
// the narrative stays with the explanation.
function citationEnd(text, start) {
    const titles = TITLE_CHAIN.exec(text.slice(start + 2));
    if (titles === null) return scanSentence(text, start, 0);
    const i = start + 2 + titles[0].length;
    const next = text[i];
    if (next === undefined) return i;
    if (next === '"' || next === '“') return scanSentence(text, i, 0);
    let close = text.indexOf('”', i);
    while (close >= 0 && !closesSentence(text, close)) close = text.indexOf('”', close + 1);
    const open = text.indexOf('“', i);
    if (!'，。；、'.includes(next) && close >= 0 && (open < 0 || open > close)) return scanSentence(text, i, 1);
    if (TERMINATORS.has(next)) return i + 1;
    const end = scanSentence(text, i, 0);
    return QUOTE_MARKS.test(text.slice(i, end)) ? end : i;
}

function startsSentence(text, at) {
    const before = text.slice(0, at).trimEnd();
    return before === '' || TERMINATORS.has(before[before.length - 1]) || /[”"]$/u.test(before);
}

/**
 * Moves the source citation ("语出《…》…" or "语本《…》…", with the commentary
 * quoted right after it) out of an explanation. Texts with several numbered
 * senses are left whole, since the citation belongs to one sense only.
 */
export function splitCitation(text) {
    if (/^1\.(?!\d)/u.test(text)) return { explanation: text, derivation: '' };
    for (const match of text.matchAll(CITATION_START)) {
        if (!startsSentence(text, match.index)) continue;
        let end = citationEnd(text, match.index);
        for (;;) {
            const rest = text.slice(end);
            const lead = rest.length - rest.trimStart().length;
            const follow = FOLLOW_UP.exec(rest.slice(lead));
            if (follow === null) break;
            end = scanSentence(text, end + lead + follow[0].length, 0);
        }
        const derivation = text.slice(match.index, end).trim();
        const explanation = (text.slice(0, match.index) + text.slice(end)).replace(/\s+/gu, ' ').trim();
        return { explanation, derivation };
    }
    return { explanation: text, derivation: '' };
}

// --- Pinyin --------------------------------------------------------------------

const TONE_MARKS = /[\u0300-\u036f]/gu;

/** The initials of a pinyin text: the first letter of each syllable, lower case. */
export function initialsOf(pinyin) {
    return pinyin
        .split(/\s+/u)
        .map((syllable) => syllable.normalize('NFD').replace(TONE_MARKS, '').replace(/[^a-zA-Z]/gu, ''))
        .filter((letters) => letters !== '')
        .map((letters) => letters[0].toLowerCase())
        .join('');
}

/**
 * Joins per-character readings into the displayed pinyin: syllables separated
 * by one blank, a comma of the idiom attached to the syllable before it.
 * `items` are { text, isHan } in idiom order.
 */
export function formatPinyin(items) {
    let out = '';
    for (const { text, isHan } of items) {
        if (isHan) {
            out += (out === '' ? '' : ' ') + text;
        } else if (/^[，,、；;]$/u.test(text)) {
            out += text === '；' || text === ';' ? ';' : ',';
        }
    }
    return out;
}

/** The number of syllables of a pinyin text. */
export function syllableCount(pinyin) {
    return pinyin.split(/\s+/u).filter((s) => /[a-zA-Zü]/u.test(s.normalize('NFD'))).length;
}

/**
 * The reviewed reading of `word` when the override table has one. An override
 * must give one syllable per Chinese character of the idiom; a faulty table is
 * a build error, not something to paper over.
 */
export function applyOverride(word, generated, overrides) {
    if (!Object.hasOwn(overrides, word)) return { pinyin: generated, overridden: false };
    const pinyin = overrides[word];
    const hanCount = [...word].filter((ch) => HAN.test(ch)).length;
    if (typeof pinyin !== 'string' || syllableCount(pinyin) !== hanCount || /\s{2,}|^\s|\s$/u.test(pinyin)) {
        throw new Error(`pinyin override for ${word} does not give one syllable per character: ${pinyin}`);
    }
    return { pinyin, overridden: true };
}

const phraseTables = new WeakMap();

// The phrase table as [phrase, syllables] pairs, split once per table.
function phraseTable(phrases) {
    if (!phraseTables.has(phrases)) {
        phraseTables.set(phrases, Object.entries(phrases).map(([phrase, reading]) => [phrase, reading.split(' ')]));
    }
    return phraseTables.get(phrases);
}

/**
 * Applies the reviewed readings of words inside idioms (`phrases`: word →
 * pinyin, one syllable per character) to a generated reading: every idiom
 * that holds 磅礴 reads páng bó there. Returns the reading and whether it
 * changed. Readings whose syllables do not pair with the characters stay.
 */
export function applyPhraseReadings(word, pinyin, phrases) {
    const chars = [...word].filter((ch) => HAN.test(ch));
    const syllables = pinyin.split(' ');
    if (syllables.length !== chars.length) return { pinyin, changed: false };
    const text = chars.join('');
    for (const [phrase, readings] of phraseTable(phrases)) {
        if (!text.includes(phrase)) continue;
        for (let at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + 1)) {
            for (let k = 0; k < readings.length; ++k) {
                // A comma of the idiom stays attached to its syllable.
                const tail = syllables[at + k].replace(/^[^,;]*/u, '');
                syllables[at + k] = readings[k] + tail;
            }
        }
    }
    const result = syllables.join(' ');
    return { pinyin: result, changed: result !== pinyin };
}

/**
 * The reading shown for `word`: the generated one with the phrase table
 * applied, unless the idiom has a reviewed override of its own.
 */
export function readingOf(word, generated, phrases, overrides) {
    const phrased = applyPhraseReadings(word, generated, phrases);
    const { pinyin, overridden } = applyOverride(word, phrased.pinyin, overrides);
    return { pinyin, overridden, phrased: phrased.changed && !overridden };
}
