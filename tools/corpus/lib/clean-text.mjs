// Cleaning rules for the texts a student reads: explanations, source texts
// and example sentences of both data sets. Pure functions, no npm package.
//
// Both data sets went through the same broken GBK round trip, which deleted
// every full-width colon and, in the source texts, the opening quotation mark
// after it; the rules below put back what can be put back for certain and
// drop what cannot be shown.

import { brokenReason, repairColonLoss } from './corpus-text.mjs';
import { TEXT_FIXES, TRADITIONAL } from './text-fixes.mjs';
import { applyFixes, simplify, standardXiang, tidySymbols } from './text-rules.mjs';

const HAN = /\p{Script=Han}/u;
const CJK_PUNCT = /[，。、；：？！“”‘’（）《》〈〉…—·「」『』【】]/u;
const TERMINATORS = '。！？';
const ENDINGS = new Set([...'。！？”’）》」…']);

function isChinese(ch) {
    return ch !== undefined && (HAN.test(ch) || CJK_PUNCT.test(ch));
}

// --- Punctuation ----------------------------------------------------------------

const SMALL_FORMS = new Map([
    ['﹐', '，'],
    ['﹑', '、'],
    ['﹔', '；'],
    ['﹕', '：'],
    ['﹖', '？'],
    ['﹗', '！'],
    ['﹒', '。'],
    ['﹙', '（'],
    ['﹚', '）'],
    ['︰', '：'],
    // Separates example sentences glued onto some explanations.
    ['｜', '；'],
]);

const HALF_WIDTH = new Map([
    [',', '，'],
    [';', '；'],
    [':', '：'],
    ['?', '？'],
    ['!', '！'],
    ['(', '（'],
    [')', '）'],
]);

// Curly quotes replace straight ones pair by pair; an apostrophe inside Latin
// text is no quotation mark and stays.
function curlQuotes(text) {
    let out = '';
    let doubleOpen = false;
    let singleOpen = false;
    const chars = [...text];
    for (let i = 0; i < chars.length; ++i) {
        const ch = chars[i];
        if (ch === '"') {
            out += doubleOpen ? '”' : '“';
            doubleOpen = !doubleOpen;
        } else if (ch === "'" && (isChinese(chars[i - 1]) || isChinese(chars[i + 1]) || singleOpen)) {
            out += singleOpen ? '’' : '‘';
            singleOpen = !singleOpen;
        } else {
            out += ch;
        }
    }
    return out;
}

/**
 * Chinese text gets Chinese punctuation: small forms and half-width marks
 * beside Chinese become the full-width ones, straight quotes become curly,
 * "．" between words becomes "·" (a dot after a number stays a dot).
 */
export function normalizePunctuation(text) {
    const chars = [...curlQuotes(text)];
    const out = [];
    for (let i = 0; i < chars.length; ++i) {
        const ch = chars[i];
        // What was already turned Chinese counts as Chinese: "(节选)!" gives "（节选）！".
        const before = out.at(-1);
        const after = chars[i + 1];
        if (SMALL_FORMS.has(ch)) out.push(SMALL_FORMS.get(ch));
        else if (ch === '．') out.push(/\d/u.test(before ?? '') ? '.' : '·');
        else if (HALF_WIDTH.has(ch) && (isChinese(before) || isChinese(after))) out.push(HALF_WIDTH.get(ch));
        else if (ch === '.' && isChinese(before) && (after === undefined || isChinese(after))) out.push('。');
        else out.push(ch);
    }
    return out.join('');
}

/** "～" stands for the idiom itself. */
export function expandTilde(text, word) {
    return text.replaceAll('～', word);
}

// --- Lost colons --------------------------------------------------------------------

// Openings of ordinary explanations: an idiom character that starts one of
// these is the start of a sentence, not a glossed character.
const PLAIN_OPENINGS = new Set([...'指比喻形容谓言说像如用把对使不没无有以为在是很极非太多大小原本泛旧又也']);

// Characters that continue a sentence rather than start a gloss ("进退都处于…").
const SENTENCE_GOES_ON = new Set([...'都正就也还又却已在是了着没']);
// Characters too common to show that a phrase retells the idiom.
const FUNCTION_CHARACTERS = new Set([...'不之一而以无有其于为所']);

function clauses(sentence) {
    return sentence.split('；');
}

// The longest piece of the idiom (up to four characters) at or after `from`
// in the idiom that `clause` starts with.
function idiomPiece(clause, word, from) {
    for (let length = Math.min(4, clause.length - 1); length >= 1; --length) {
        const piece = clause.slice(0, length);
        if (!HAN.test(piece[0]) || !HAN.test(piece[length - 1])) continue;
        const at = word.indexOf(piece, from);
        if (at >= 0) return { piece, at };
    }
    return null;
}

// The glossed pieces a clause starts with, several joined by "、"
// ("镂、雕雕刻" glosses 镂 and 雕), with the gloss left behind them.
function glossedPiece(clause, word, from) {
    let head = '';
    let at = from;
    for (;;) {
        // Pieces glossed together may come in any order ("贤、能" of 尊贤使能).
        const found = idiomPiece(clause.slice(head.length), word, head === '' ? from : 0);
        if (found === null) return null;
        head += found.piece;
        at = Math.max(at, found.at + found.piece.length);
        if (clause[head.length] !== '、') break;
        head += '、';
    }
    const gloss = clause.slice(head.length);
    return gloss === '' || !HAN.test(gloss[0]) ? null : { piece: head, at };
}

/**
 * Puts back the "：" lost after glossed characters of the idiom at the start of
 * an explanation: "本树根；末树梢；置放。比喻…" reads "本：树根；末：树梢；置：放。比喻…".
 * Glosses are the leading clauses (split at "；" and "。") that each start with
 * a piece of the idiom, sentence by sentence in the idiom's order. A lone clause counts only when
 * more text follows it, its first character does not open ordinary sentences
 * ("指着鹿，说是马" is no gloss of 指) and the piece does not run on into a
 * word or phrase: `isCommonPair` of its last character and the next one
 * ("家庭破产" is no gloss of 家), "的" right behind it, or a long first phrase.
 */
export function restoreGlossColons(text, word, isCommonPair = () => false) {
    const sentences = text.split(/(?<=。)/u);
    if (sentences[0].includes('：') || word.length < 2) return { text, restored: 0 };
    const glosses = [];
    let from = 0;
    let done = false;
    for (let s = 0; s < sentences.length && !done; ++s) {
        const parts = clauses(sentences[s]);
        for (let c = 0; c < parts.length; ++c) {
            // Glosses of one sentence need not follow the idiom's order ("囊口袋；探囊向袋里摸取").
            const found = glossedPiece(parts[c], word, c === 0 ? from : 0);
            if (found === null) {
                done = true;
                break;
            }
            glosses.push({ sentence: s, clause: c, piece: found.piece });
            from = Math.max(from, found.at);
        }
    }
    if (glosses.length === 0) return { text, restored: 0 };
    if (glosses.length === 1) {
        const { piece } = glosses[0];
        const rest = sentences.slice(1).join('');
        const gloss = sentences[0].slice(piece.length);
        // Strong signs of a gloss: a word of two or more characters of the idiom glossed
        // by a phrase that neither continues a sentence nor retells the idiom (not
        // "螳螂正要捉蝉"); a character glossed by a word that starts with it (稀：稀少);
        // a gloss of a few characters (盈：满).
        const phrase = gloss.split('，')[0].slice(0, 6);
        // A word from further on in the idiom glossed by a phrase of five characters
        // or more that holds a character of the idiom but none of its words is still a
        // gloss ("阡陌田间小路" of 田连阡陌); not the idiom's halves swapped back
        // ("倾囊倒箧" of 倒箧倾囊) nor a sentence going on ("救火时用油", "心肠硬得像").
        const first = gloss.split(/[，。；]/u)[0];
        const describesWord =
            piece.length > 1 &&
            !word.startsWith(piece) &&
            [...first].length >= 5 &&
            !word.includes(gloss[0]) &&
            !/^(?:时|硬|软)/u.test(gloss) &&
            ![...first].some((ch, i) => i > 0 && word.includes(first[i - 1] + ch));
        const retells =
            !describesWord &&
            [...phrase].some((ch) => word.includes(ch) && !piece.includes(ch) && !FUNCTION_CHARACTERS.has(ch));
        const strong =
            piece.length > 1 ||
            gloss[0] === piece.at(-1) ||
            /^[^，]{1,3}。?$/u.test(gloss) ||
            /^(?:比喻|泛指|借指|喻指)/u.test(gloss);
        // A doubled word or one in 然 glossed by what it describes ("栩栩活泼生动的
        // 样子", "冁然笑的样子") is a gloss even where the gloss retells the idiom.
        const describes =
            piece.length === 2 &&
            (piece[0] === piece[1] || piece[1] === '然') &&
            /^[^，。；]{1,12}(?:的样子|的声音|的意思)/u.test(gloss);
        const runsOn =
            (/^.?的/u.test(gloss) && !piece.includes('、')) ||
            (piece.length > 1 && (SENTENCE_GOES_ON.has(gloss[0]) || retells)) ||
            // A character that starts a phrase retelling the idiom is no gloss: with the
            // next one a word and three more ("掠夺土地" of 攻城掠地; but "竭：尽"), or
            // four and more that define nothing ("吹开皮上的毛", "拍桌子叫好"; but
            // "邦：泛指国家", "筌：捕鱼的竹器", "仗：倚仗、依靠").
            (piece.length === 1 &&
                retells &&
                (isCommonPair(piece + gloss[0])
                    ? [...first].length >= 3
                    : [...first].length >= 4 &&
                      !first.includes('、') &&
                      !/^(?:泛?指|古代|古时|旧时|即|一种)/u.test(gloss) &&
                      !/的\p{Script=Han}{1,3}$/u.test(first))) ||
            (!strong && (isCommonPair(piece.at(-1) + gloss[0]) || /^[^，]{7,}，/u.test(gloss)));
        // A word of the idiom ("大势事情发展的趋势"), or a character glossed in a short
        // sentence of its own ("把握住。"), is no ordinary opening although a sentence
        // could start with its character; not where the gloss goes on with the word
        // ("有才能", "不慌张"), retells the idiom ("不知好坏") or, after 不, is no
        // negation itself ("不可接近", but "不经：不合道理"), nor after 说 ("说长处").
        const ownWord =
            piece.length > 1
                ? /^(?:[不非无没未]|原?指|旧指|比喻)/u.test(gloss) || (piece[0] !== '不' && !isCommonPair(piece.at(-1) + gloss[0]))
                : piece !== '不' && /^[^，]{1,3}。$/u.test(gloss) && ![...gloss].some((ch) => word.includes(ch) && ch !== piece);
        const plain = PLAIN_OPENINGS.has(piece[0]) && (piece[0] === '说' || !ownWord);
        if (!describes && (plain || rest === '' || clauses(sentences[0]).length > 1 || runsOn)) {
            return { text, restored: 0 };
        }
    }
    for (const { sentence, clause, piece } of glosses) {
        const parts = clauses(sentences[sentence]);
        parts[clause] = `${piece}：${parts[clause].slice(piece.length)}`;
        sentences[sentence] = parts.join('；');
    }
    return { text: sentences.join(''), restored: glosses.length };
}

/**
 * Character pairs that occur at least `threshold` times inside the clauses of
 * the texts (never at a clause's start, where glosses stand): a glossed
 * character followed by such a pair's second character is more likely the
 * start of an ordinary word.
 */
const CLAUSE_START = /[。；\s]/u;

export function commonPairsOf(texts, threshold = 3) {
    // Pairs of UTF-16 code units counted as numbers: far faster than string keys.
    const counts = new Map();
    const startsClause = new Uint8Array(0x10000);
    for (let code = 0; code < 0x10000; ++code) startsClause[code] = CLAUSE_START.test(String.fromCharCode(code)) ? 1 : 0;
    for (const text of texts) {
        for (let i = 1; i + 1 < text.length; ++i) {
            // A pair that opens a sentence or a "；" clause may be a glossed character and its gloss.
            if (startsClause[text.charCodeAt(i - 1)] === 1) continue;
            const pair = text.charCodeAt(i) * 0x10000 + text.charCodeAt(i + 1);
            counts.set(pair, (counts.get(pair) ?? 0) + 1);
        }
    }
    const common = new Set();
    for (const [pair, n] of counts) if (n >= threshold) common.add(pair);
    return (pair) => pair.length === 2 && common.has(pair.charCodeAt(0) * 0x10000 + pair.charCodeAt(1));
}

// --- Quotation marks ------------------------------------------------------------

const NUMERAL = '〇零一二三四五六七八九十百千两\\d';
// A chapter or volume named after a title: 《老子》第六十九章, 《汉书》卷四十上,
// 《野叟曝言》十回, 《五代史平话》卷上, 《朱陈村》诗, 《狮子吼》楔子; a work
// quoted from inside another follows it (《太平御览》卷四十引《三秦记》). A 回 has no
// 上 or 下 (第七十四回上命差遣 quotes 上命), and 赋 after a title is the passage's own
// verb (赋诗断章, 赋敛不时).
const CHAPTER_PART =
    `第[${NUMERAL}]+(?:[章卷节折出篇则首幕场部册集段齣本](?:[上中下])?|回)|卷[${NUMERAL}]+(?:[上中下])?|卷[上中下]|[${NUMERAL}]{1,6}[回卷]|楔子|[之其](?:[一二三四五六七八九]?十[一二三四五六七八九]?|[一二三四五六七八九])(?=[\\p{Script=Han}])`;
const CHAPTER = new RegExp(`^(?:${CHAPTER_PART})*[诗词]?`, 'u');
const ATTRIBUTION = new RegExp(
    `^\\s*[^\\s，。；：！？、“”‘’《》（）]{0,16}《[^《》“”]{1,40}》(?:[、及和与]《[^《》“”]{1,40}》)*` +
        `(?:(?:${CHAPTER_PART})|[\\p{Script=Han}]{0,4}引[\\p{Script=Han}·]{0,6}《[^《》“”]{1,40}》)*(?:[诗词](?:${CHAPTER_PART})*)?`,
    'u',
);
// A commentary quoted after its commentator: 韦昭注…, 颜师古注….
const COMMENTARY = /^\s*[\p{Script=Han}·]{1,8}?(?:注|疏|笺|集解|正义|索隐)(?![引：“])/u;
const SPEECH = /[曰云]$/u;
// 云 introduces a quotation only after these (诗云, 谚云, 故云); 青云, 风云, 卿云 are words.
const SAYS = new Set([...'诗语谚又故有注书传亦人古经颂歌铭言所者笺疏记志赞序辞诏说尝常皆或']);
// 道 introduces one only in 说道, 笑道, 问道 and the like.
const SAYS_DAO = /[说笑问答叫骂喝叹念喊嚷吟]道$/u;

// Occurrences of the idiom (up to its first comma) in `text`, as [start, end) pairs.
function idiomSpans(text, word) {
    const spans = [];
    const head = word === undefined ? '' : word.split(/[，,]/u)[0];
    if ([...head].length < 2) return spans;
    for (let at = text.indexOf(head); at >= 0; at = text.indexOf(head, at + 1)) spans.push([at, at + head.length]);
    return spans;
}

// The start of the idiom occurrence `at` falls strictly inside, else `at`.
function outsideIdiom(at, spans) {
    for (const [start, end] of spans) if (start < at && at < end) return start;
    return at;
}

function insideIdiom(at, spans) {
    return outsideIdiom(at, spans) !== at;
}

// Where the quotation closed at `close` (an orphan "”") opened. A passage
// that starts with its attribution (author, title, chapter) opens right after
// it; else after the nearest colon, "曰" or "云" that introduced it, or a
// title (and chapter), searched back to the previous quotation. Never inside
// the idiom. Returns { at, colon } or null.
function openingFor(text, close, floor, namedWords, word) {
    const spans = idiomSpans(text, word);
    const named = namedWords ? quotedWordStart(text, close, floor) : null;
    if (named !== null) return { at: outsideIdiom(named, spans), colon: false };
    const segment = text.slice(floor, close);
    // A commentary follows the quotation it comments on.
    const attribution = (floor > 0 ? COMMENTARY.exec(segment) : null) ?? ATTRIBUTION.exec(segment);
    if (attribution !== null) {
        const at = outsideIdiom(floor + attribution[0].length, spans);
        // "》；" stands for "》：" in a few sources.
        if (at < close && '：；'.includes(text[at])) return { at: at + 1, colon: false, replace: text[at] === '；' };
        if (at < close && !'，。、！？'.includes(text[at]) && (namedWords || !PROSE_AFTER_TITLE.test(text[at]))) return { at, colon: true };
    }
    for (let i = close - 1; i >= floor; --i) {
        const ch = text[i];
        // "曰：‘" opens a quotation inside ours, not ours.
        if ((ch === '：' || SPEECH.test(ch) || ch === '道') && /^：?‘/u.test(text.slice(i + 1, i + 3))) continue;
        if (ch === '：') {
            if (insideIdiom(i + 1, spans)) continue;
            return { at: i + 1, colon: false };
        }
        if (ch === '》') {
            const chapter = CHAPTER.exec(text.slice(i + 1, close))[0];
            const at = outsideIdiom(i + 1 + chapter.length, spans);
            // A quotation of nothing but punctuation is none; in narrative text a title the
            // sentence goes on after (《霸王别姬》吗, 《诗经》上说的, 《湘累》，实际上) opens none.
            if (at >= close || !/[\p{Script=Han}\p{L}\d]/u.test(text.slice(at, close))) continue;
            if (!namedWords && PROSE_AFTER_TITLE.test(text[at])) continue;
            return { at, colon: text[at] !== '：' };
        }
        const speech = ch === '曰' || (ch === '云' && SAYS.has(text[i - 1])) || (ch === '道' && SAYS_DAO.test(text.slice(i - 1, i + 1)));
        if (speech && i + 1 < close && !TERMINATORS.includes(text[i + 1]) && !insideIdiom(i + 1, spans) && !insideIdiom(i, spans)) {
            return { at: i + 1, colon: true };
        }
    }
    return null;
}

// What goes on with the sentence after a title rather than open a quotation.
const PROSE_AFTER_TITLE = /^[，。、！？的吗所上时与]/u;

// Words that name a word in quotation marks: 同“X”, 亦作“X”, 通“X”, 参见“X”, 与“X”连用, 叫“X”.
const NAMING = new Set([...'同作做通见与音叫称为']);

// Where a quoted word ending at `close` opens: after the farthest naming word
// in the run of at most nine characters before it. Null when the run holds
// none.
function quotedWordStart(text, close, floor) {
    let start = close;
    while (start > floor && close - start < 9 && HAN.test(text[start - 1])) --start;
    for (let i = start; i < close - 1; ++i) {
        if (NAMING.has(text[i])) return i + 1;
    }
    return null;
}

/**
 * Balances the double quotation marks: a closing mark whose opening one was
 * lost gets it back before the word a short run names (同“X”), else after the
 * title, "曰" or colon that introduced the quotation (with the lost colon), or
 * goes when nothing introduced it; an
 * opening mark never closed is closed at the end of its sentence or dropped.
 * `namedWords` off leaves out the first rule, for narrative text such as
 * example sentences, where 同, 与 or 叫 are mostly parts of words.
 * Also puts back the colon lost between "曰" and a quotation.
 */
export function balanceQuotes(text, { namedWords = true, word } = {}) {
    let t = text.replace(/([曰云])([“‘])/gu, '$1：$2');
    let depth = 0;
    let floor = 0;
    for (let i = 0; i < t.length; ++i) {
        const ch = t[i];
        if (ch === '“') {
            ++depth;
        } else if (ch === '”') {
            if (depth > 0) {
                --depth;
            } else {
                const opening = openingFor(t, i, floor, namedWords, word);
                if (opening === null) {
                    t = t.slice(0, i) + t.slice(i + 1);
                    --i;
                } else if (opening.replace) {
                    t = `${t.slice(0, opening.at - 1)}：“${t.slice(opening.at)}`;
                    ++i;
                } else {
                    const insert = opening.colon ? '：“' : '“';
                    t = t.slice(0, opening.at) + insert + t.slice(opening.at);
                    i += insert.length;
                }
            }
            floor = i + 1;
        }
    }
    if (depth > 0) {
        const open = t.lastIndexOf('“');
        const rest = t.slice(open + 1);
        t = ENDINGS.has(rest.at(-1)) && rest !== '' ? `${t}”` : t.slice(0, open) + rest;
    }
    return t;
}

// --- Garbage and cut-off texts ------------------------------------------------

// Mis-decoded bytes that passed as characters: ASCII symbols inside Chinese
// text, a "?" standing for a lost character, and modern chemical element
// characters that never occur in the classical texts they turn up in.
const GARBAGE = /[@_\\\]\[{}^`|#$%&*<>=]|(?<=\p{Script=Han})\?(?=\p{Script=Han})|[铬钴钼钒铀镭氦氖氩氪氙氡硼硅砷碘氟氯溴钠钾钙镁铝锌锂铍钛锆铌]/u;
const FRAGMENT_END = /[。！？；，、]/u;

function isGarbage(piece) {
    return GARBAGE.test(piece) || brokenReason(piece) !== null;
}

/**
 * Drops the clauses that hold garbage rather than the whole text; inside a
 * quotation the dropped clause is marked by "…", and a sentence whose quoted
 * word was nothing but garbage goes whole. Returns the text and the number of
 * fragments dropped.
 */
export function dropGarbage(text) {
    if (!isGarbage(text)) return { text, dropped: 0 };
    // Quotation marks are pieces of their own, so a dropped piece never takes one along.
    const pieces = text.split(/(?<=[。！？；，、：“‘”’])|(?=[“‘”’])/u);
    let out = '';
    let depth = 0;
    let dropped = 0;
    for (const piece of pieces) {
        if (piece === '“' || piece === '‘') ++depth;
        else if ((piece === '”' || piece === '’') && depth > 0) --depth;
        if (!isGarbage(piece)) {
            out += piece;
            continue;
        }
        ++dropped;
        if (depth > 0) {
            if (!out.endsWith('…')) out += '…';
        } else if (FRAGMENT_END.test(piece.at(-1)) && out !== '' && !ENDINGS.has(out.at(-1))) {
            out = `${out.replace(/[，、；：]$/u, '')}。`;
        }
    }
    // A word quoted in a sentence that was nothing but garbage leaves a sentence that says nothing.
    out = out.replace(/[^。！？]*\p{Script=Han}“…”\p{Script=Han}[^。！？]*[。！？]?/gu, '').replace(/^[，、；。]+/u, '');
    return { text: out, dropped };
}

/**
 * A text never ends in the middle: whatever follows the last complete
 * sentence is dropped, and a lone phrase without a full stop gets one.
 * Returns the text and whether it was cut.
 */
export function endAtSentence(text) {
    const trimmed = text.trim();
    if (trimmed === '' || ENDINGS.has(trimmed.at(-1))) return { text: trimmed, cut: false };
    // A phrase that never had a full stop is whole unless a title is left open.
    const open = trimmed.lastIndexOf('《');
    if (![...trimmed].some((ch) => ENDINGS.has(ch)) && (open < 0 || trimmed.indexOf('》', open) > open)) {
        return { text: `${trimmed}。`, cut: false };
    }
    let end = trimmed.length - 1;
    while (end >= 0 && !ENDINGS.has(trimmed[end])) --end;
    if (end >= 0 && trimmed[end] === '》') {
        // A trailing title belongs to the cut sentence unless a full stop precedes it.
        const open = trimmed.lastIndexOf('《', end);
        if (open > 0 && !'。！？”'.includes(trimmed[open - 1])) {
            end = open - 1;
            while (end >= 0 && !ENDINGS.has(trimmed[end])) --end;
        }
    }
    return { text: trimmed.slice(0, end + 1), cut: true };
}

// --- Pointers ----------------------------------------------------------------------

const POINTER = /^(?:[见同])“([^“”]+)”。?$/u;

/** The idiom a pointer text ("见“X”。", "同“X”。") names, or null. */
export function pointerTarget(text) {
    const match = POINTER.exec(text);
    return match === null ? null : match[1];
}

// --- Whole texts ---------------------------------------------------------------------

/**
 * Every rule a text goes through, in order. `stats` (optional) counts what
 * the rules did: colons, glosses, fragments, cut texts.
 */
export function cleanText(raw, word, stats = null, { glosses = false, isCommonPair, namedWords = true } = {}) {
    const repaired = repairColonLoss(raw.replace(/\s*\n\s*/gu, ' ').trim());
    let text = expandTilde(normalizePunctuation(repaired.text), word);
    text = simplify(applyFixes(tidySymbols(text), TEXT_FIXES).text, word, TRADITIONAL).text;
    // Quotes first: a colon given back to a gloss is no place where a quotation opens.
    text = balanceQuotes(text, { namedWords, word });
    if (glosses) {
        const restored = restoreGlossColons(text, word, isCommonPair);
        text = restored.text;
        if (stats) stats.glossColons += restored.restored;
    }
    const garbage = dropGarbage(text);
    const ended = endAtSentence(garbage.text);
    ended.text = standardXiang(tidySymbols(ended.text), { modern: glosses }).text;
    if (stats) {
        stats.colonRemains += repaired.repaired;
        stats.fragments += garbage.dropped;
        if (ended.cut) ++stats.cut;
    }
    return ended.text;
}

/** Example sentences name their work after "★"; it is shown after a dash. */
export function cleanExample(raw, word, stats = null) {
    const [sentence, ...work] = raw.split('★');
    const text = cleanText(sentence, word, stats, { namedWords: false });
    const attribution = simplify(
        applyFixes(tidySymbols(balanceQuotes(normalizePunctuation(work.join('').trim()))), TEXT_FIXES).text,
        word,
        TRADITIONAL,
    ).text;
    if (text === '') return '';
    return attribution === '' || isGarbage(attribution) ? text : `${text}——${attribution}`;
}

// --- Defect classes for the quality report ----------------------------------------

/**
 * The defects a shown text still has, as a Set of class names: unbalanced
 * quotes, ASCII or half-width punctuation beside Chinese, small forms,
 * garbage, cut off. An example's work, after the dash that follows its
 * last sentence, is no part of the sentence.
 */
export function defectsOf(text, { example = false } = {}) {
    const found = new Set();
    if (text === '') return found;
    let depth = 0;
    let balanced = true;
    for (const ch of text) {
        if (ch === '“') ++depth;
        else if (ch === '”' && --depth < 0) balanced = false;
    }
    if (!balanced || depth !== 0) found.add('unbalanced quotes');
    const chars = [...text];
    for (let i = 0; i < chars.length; ++i) {
        const ch = chars[i];
        if (ch === '"' || (HALF_WIDTH.has(ch) && (isChinese(chars[i - 1]) || isChinese(chars[i + 1])))) {
            found.add('ASCII or half-width punctuation');
        }
        if (SMALL_FORMS.has(ch) || ch === '．' || ch === '｜') found.add('small-form punctuation');
    }
    if (isGarbage(text)) found.add('garbage');
    // An example's work follows the dash after its last sentence.
    const attributed = example ? text.search(/(?<=[。！？”’…])——(?!.*[。！？]——)/u) : -1;
    const sentence = attributed > 0 ? text.slice(0, attributed) : text;
    if (!ENDINGS.has(sentence.at(-1))) found.add('cut off');
    if (text.includes('～')) found.add('tilde');
    return found;
}
