// Texts one data set files under the wrong idiom: 捉衿见肘 explained with
// 笔走龙蛇's "形容书法生动而有气势", 逼良为娼's source quoting 车载船装.
// Found by comparing each idiom's texts with the other data set and with the
// idioms that share them. Pure functions.

const HAN = /\p{Script=Han}/u;
// Words every explanation uses; they tell nothing about whose text it is.
const STOP = new Set(['形容', '比喻', '指的', '用来', '用于', '一个', '没有', '不能', '事物', '也作', '亦作', '同“']);

function bigrams(text) {
    const out = new Set();
    const chars = [...text];
    for (let i = 0; i + 1 < chars.length; ++i) {
        const pair = chars[i] + chars[i + 1];
        if (HAN.test(chars[i]) && HAN.test(chars[i + 1]) && !STOP.has(pair)) out.add(pair);
    }
    return out;
}

const POINTER = /^(?:1\.)?(?:见|同|参见)["“]([^"“”]{2,12})["”]。?\s*$/u;

// What the other data set says an idiom means: its text, or for a bare
// pointer (同“遵养时晦”) the text of the idiom pointed to.
function meaningOf(word, otherOf) {
    const text = otherOf(word).trim();
    const pointer = POINTER.exec(text);
    return pointer === null ? text : otherOf(pointer[1]);
}

/** Share of `text`'s word pairs found in `other` (0 when `text` has none). */
export function likeness(text, other) {
    const mine = bigrams(text);
    if (mine.size === 0) return 0;
    const theirs = bigrams(other);
    let shared = 0;
    for (const pair of mine) if (theirs.has(pair)) ++shared;
    return shared / mine.size;
}

// Characters too common to tie a text to an idiom.
const COMMON = new Set([...'不之一而以无有其于为所人大小上下中']);

/** Whether `text` holds a character of `word` that tells something. */
export function sharesCharacter(text, word) {
    return [...word].some((ch) => HAN.test(ch) && !COMMON.has(ch) && text.includes(ch));
}

// Characters of explanations that say nothing about their idiom.
const PLAIN = new Set([...'形容比喻指的了是在也和与或等很极用来着把被让使对从到这那就都还又']);

/** Share of `text`'s telling characters found in `other`. */
export function characterLikeness(text, other) {
    const mine = new Set([...text].filter((ch) => HAN.test(ch) && !PLAIN.has(ch) && !COMMON.has(ch)));
    if (mine.size === 0) return 0;
    let shared = 0;
    for (const ch of mine) if (other.includes(ch)) ++shared;
    return shared / mine.size;
}

/**
 * Idioms whose explanation in `texts` (Map word → { explanation }) is word
 * for word another idiom's, which is no variant of it (they share no
 * character): the explanation shares no telling character with the idiom,
 * and what the other data set (`otherOf(word)`) says of the idiom is less
 * like it than what it says of another idiom that has the text.
 */
export function foreignExplanations(texts, otherOf) {
    const byText = new Map();
    for (const [word, { explanation }] of texts) {
        if ([...explanation].length < 6) continue;
        if (!byText.has(explanation)) byText.set(explanation, []);
        byText.get(explanation).push(word);
    }
    const foreign = new Set();
    for (const [text, words] of byText) {
        if (words.length < 2) continue;
        const meaning = (w) => meaningOf(w, otherOf);
        const fit = new Map(words.map((w) => [w, likeness(text, meaning(w)) + characterLikeness(text, meaning(w))]));
        for (const word of words) {
            const other = meaning(word);
            if (other === '' || likeness(text, other) > 0 || sharesCharacter(text, word)) continue;
            const rivals = words.filter((w) => w !== word);
            // Variants of one idiom share characters and may share a text.
            if (rivals.some((w) => [...w].some((ch) => word.includes(ch)))) continue;
            if (rivals.some((w) => fit.get(w) > fit.get(word))) foreign.add(word);
        }
    }
    return foreign;
}

/**
 * Whether a source text quotes another idiom instead of this one: it holds
 * another idiom of the dictionary (found by `idiomsIn`), not one character
 * of `word` and no telling character of its `explanation`.
 */
export function quotesAnotherIdiom(source, word, explanation, idiomsIn) {
    if (source === '' || [...word].some((ch) => HAN.test(ch) && source.includes(ch))) return false;
    if (characterLikeness(explanation, source) > 0) return false;
    return idiomsIn(source).some((other) => other !== word);
}

/** The idioms of `words` (a Set) that `text` holds, four characters long. */
export function fourCharacterIdiomsIn(text, words) {
    const chars = [...text];
    const found = [];
    for (let i = 0; i + 4 <= chars.length; ++i) {
        const piece = chars.slice(i, i + 4).join('');
        if (words.has(piece)) found.push(piece);
    }
    return found;
}
